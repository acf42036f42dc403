#pragma once

#include "type1_font.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace cpdf::type1
{

// A glyph a compact font cannot carry as it is drawn (an unknown
// subroutine of the font's own, numbers out of range, a program that does
// not end): the font then stays as it was.
class NotConvertible : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

using GlyphIndex = std::map<std::string_view, std::size_t>;

// Writes a font's glyph programs in the compact format: the same outline
// with the same hints. Subroutines are written out in place, accented glyphs
// made of their parts. The room one glyph takes stays for the next.
class GlyphConverter
{
public:
    // budget: operators the font's programs may still run, so that
    // subroutines calling each other cannot run without end.
    GlyphConverter(const Font& font, const GlyphIndex& byName, long& budget);
    ~GlyphConverter();
    GlyphConverter(const GlyphConverter&) = delete;
    GlyphConverter& operator=(const GlyphConverter&) = delete;

    // Appends the glyph's program, without its advance width (which the
    // font writes in front), to out; returns that width.
    double convert(std::size_t glyph, std::string& out);

private:
    class Work;
    std::unique_ptr<Work> m_work;
};

// An integer from -32768 to 32767 in the shortest form, which glyph programs
// and font dictionaries share.
void appendSmallInteger(std::string& out, int value);

// A number as glyph programs encode it: integers in the shortest form,
// others as 16.16 fixed point.
void appendType2Number(std::string& out, double value);

} // namespace cpdf::type1
