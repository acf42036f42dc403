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

// Where a glyph's name and program stand in the font's text.
struct GlyphPlace {
    std::size_t name = 0;
    std::size_t nameLength = 0;
    std::size_t program = 0;
    std::size_t length = 0;
};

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

    // The glyphs in the font's order: name and program, decrypted.
    std::size_t glyphCount() const { return m_glyphs.size(); }
    std::string_view glyphName(std::size_t glyph) const
    {
        return std::string_view(m_private).substr(m_glyphs[glyph].name, m_glyphs[glyph].nameLength);
    }
    std::string_view glyphProgram(std::size_t glyph) const
    {
        return std::string_view(m_plain).substr(m_glyphs[glyph].program, m_glyphs[glyph].length);
    }

    // The decrypted glyph programs' bytes, all glyphs together.
    std::size_t glyphProgramBytes() const { return m_plain.size(); }

    std::size_t subrCount() const { return m_subrs.size(); }
    // A subroutine, decrypted when first asked for: most fonts carry many
    // that no glyph calls. False when the font lacks it.
    bool subr(std::size_t index, std::string_view& program) const;

private:
    friend std::optional<Font> parse(std::string_view program);
    struct Subr {
        std::size_t offset = 0; // encrypted, in m_private; length 0: missing
        std::size_t length = 0;
        std::size_t plain = 0; // its place in m_subrPlain
        bool decrypted = false;
    };
    std::string m_private;            // the decrypted private part
    std::string m_plain;              // the glyph programs decrypted, one after another
    std::vector<GlyphPlace> m_glyphs; // names in m_private, programs in m_plain
    long m_lenIV = 4;
    mutable std::vector<Subr> m_subrs;
    mutable std::string m_subrPlain; // room for every subroutine, decrypted
};

// The font in a program as PDF embeds it (FontFile: clear text, then the
// encrypted part, binary or hexadecimal). nullopt when the program is not
// one this reads whole.
std::optional<Font> parse(std::string_view program);

} // namespace cpdf::type1
