#pragma once

class QPDF;

namespace cpdf
{

// Rewrites the embedded Type 1 fonts in the Compact Font Format (FontFile
// to FontFile3 /Type1C), which the copies of typeset documents mostly
// consist of; a font the rewrite cannot carry over exactly stays as it is.
void compactFonts(QPDF& pdf);

} // namespace cpdf
