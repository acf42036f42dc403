#pragma once

#include "type1_font.h"

#include <map>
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

// A glyph program in the compact format, drawing the same outline with the
// same hints; without its advance width, which the font writes in front.
struct Type2Glyph {
    std::string program;
    double width = 0;
};

using GlyphIndex = std::map<std::string_view, std::size_t>;

// Subroutines are written out in place, accented glyphs made of their parts.
// budget: operators the font's programs may still run, so that subroutines
// calling each other cannot run without end.
Type2Glyph toType2(const Font& font, std::size_t glyph, const GlyphIndex& byName, long& budget);

// An integer from -32768 to 32767 in the shortest form, which glyph programs
// and font dictionaries share.
void appendSmallInteger(std::string& out, int value);

// A number as glyph programs encode it: integers in the shortest form,
// others as 16.16 fixed point.
void appendType2Number(std::string& out, double value);

} // namespace cpdf::type1
