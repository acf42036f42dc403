#pragma once

class QPDF;

namespace cpdf
{

// Arranges for the next write of pdf to leave out every raster image:
// content that draws one is rewritten (lazily, while writing) and every image
// object is dropped, except those that Type3 glyphs draw, which are text.
// Throws Refusal when the file is beyond the tool's limits.
void prepareDraft(QPDF& pdf);

// Refuses a page tree that is missing, nested beyond the limit or has a page
// that cannot be read; walked without recursion, before the library walks it.
void checkPages(QPDF& pdf);

} // namespace cpdf
