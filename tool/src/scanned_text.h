#pragma once

#include "image_only_pages.h"

class QPDF;

namespace cpdf
{

// Gives each image-only page that has invisible text a content of its own
// that draws that text in black where it was: what the standard Helvetica
// can encode (WinAnsi) in Helvetica, the rest in an embedded subset of
// DejaVu Sans with a ToUnicode map, each run stretched to its width. The
// page's old content and resources are no longer the page's; other pages are
// left as they are. Throws Refusal when the font file is needed and cannot
// be read.
void showScannedText(QPDF& pdf, const ImageOnlyPages& found);

} // namespace cpdf
