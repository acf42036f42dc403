#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class QPDF;

namespace cpdf
{

// A run of invisible text as one text-showing operator drew it, in the
// page's default user space.
struct TextRun {
    // The baseline from where the run starts to where it ends.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The height of the font's em, as a vector pointing up from the baseline.
    double upX = 0, upY = 0;
    std::u32string text;
};

struct ImageOnlyPages {
    std::size_t pageCount = 0;
    // Indexes (from 0, ascending) of the pages that drew a picture and,
    // without their pictures, paint nothing visible.
    std::vector<std::size_t> pages;
    // Their invisible text, by page index; only when asked for.
    std::map<std::size_t, std::vector<TextRun>> invisibleText;
};

// Reads every page (and the forms and annotation appearances it draws) of
// the unchanged file. Visible: text in a render mode that paints, a path
// filled or stroked in another colour than white, a shading. Throws Refusal
// when the content read goes beyond the tool's limits.
ImageOnlyPages findImageOnlyPages(QPDF& pdf, bool collectInvisibleText);

// "image-only pages: 1-3,7 of 12" (page numbers from 1, ranges ascending),
// or an empty string when there are none.
std::string imageOnlyLine(const ImageOnlyPages& found);

} // namespace cpdf
