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
    // Glyph programs, decrypted.
    std::vector<std::pair<std::string, std::string>> charStrings;

    std::size_t subrCount() const { return m_subrs.size(); }
    // A subroutine, decrypted when first asked for: most fonts carry many
    // that no glyph calls. nullptr when the font lacks it.
    const std::string* subr(std::size_t index) const;

private:
    friend std::optional<Font> parse(std::string_view program);
    struct Subr {
        std::size_t offset = 0; // in m_private; length 0: missing
        std::size_t length = 0;
        std::optional<std::string> decrypted;
    };
    std::string m_private; // the decrypted private part
    long m_lenIV = 4;
    mutable std::vector<Subr> m_subrs;
};

// The font in a program as PDF embeds it (FontFile: clear text, then the
// encrypted part, binary or hexadecimal). nullopt when the program is not
// one this reads whole.
std::optional<Font> parse(std::string_view program);

} // namespace cpdf::type1
