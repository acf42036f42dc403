#pragma once

class QPDF;

namespace cpdf
{

// Arranges for the next write of pdf to leave out every raster image:
// content that draws one is rewritten (lazily, while writing) and every image
// object is dropped, except those that Type3 glyphs draw, which are text.
// Throws Refusal when the file is beyond the tool's limits.
void prepareDraft(QPDF& pdf);

} // namespace cpdf
