#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cpdf
{

// A Type 1 font program (as a PDF's FontFile holds it) rewritten in the
// Compact Font Format (for FontFile3 /Type1C): the same glyphs, outlines,
// hints and built-in encoding, in a form that is a third the size and, not
// being encrypted, compresses. nullopt when the program holds something the
// rewrite does not carry over exactly; the font then stays as it is.
// budget: glyph program operators the rewrite may still run.
std::optional<std::string> compactType1Font(std::string_view program, long& budget);

} // namespace cpdf
