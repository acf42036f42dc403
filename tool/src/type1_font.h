#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cpdf::type1
{

// What a Type 1 font program holds that a compact copy of it needs: the
// glyph programs decrypted, the dictionary entries that shape the glyphs.
struct Font {
    std::string name;
    std::array<double, 6> matrix{0.001, 0, 0, 0.001, 0, 0};
    std::array<double, 4> bbox{0, 0, 0, 0};
    int paintType = 0;
    // The built-in encoding: code and glyph name; standardEncoding instead
    // when the font names the standard one.
    bool standardEncoding = false;
    std::vector<std::pair<int, std::string>> encoding;
    // Entries of the Private dictionary that hint the glyphs, by name without
    // the slash; true and false as 1 and 0.
    std::vector<std::pair<std::string, std::vector<double>>> hints;
    // Subroutines and glyph programs, decrypted; a missing subroutine is
    // absent (nullopt).
    std::vector<std::optional<std::string>> subrs;
    std::vector<std::pair<std::string, std::string>> charStrings;
};

// The font in a program as PDF embeds it (FontFile: clear text, then the
// encrypted part, binary or hexadecimal). nullopt when the program is not
// one this reads whole.
std::optional<Font> parse(std::string_view program);

} // namespace cpdf::type1
