#pragma once

#include <cstddef>
#include <memory>

class QPDF;

namespace cpdf
{

// Rewrites the embedded Type 1 fonts in the Compact Font Format (FontFile
// to FontFile3 /Type1C), which the copies of typeset documents mostly
// consist of; a font the rewrite cannot carry over exactly stays as it is.
//
// The font programs are read from the file when this is made; their rewrite
// (inflate, convert, deflate: bytes only, no library objects) runs on
// threads of their own while the pictures are removed and the copy is
// written. install() names the compact programs in the fonts before writing,
// their data comes when the writing reaches it; a font no thread has taken
// by then is rewritten by the writing itself. A font the rewrite then gives up
// on makes the copy wrong: retryNeeded() says so after writing, and
// restoreFailed() puts those fonts back as they were for writing it again.
// Destroying it unfinished stops the thread.
class FontCompaction
{
public:
    explicit FontCompaction(QPDF& pdf);
    ~FontCompaction();
    FontCompaction(const FontCompaction&) = delete;
    FontCompaction& operator=(const FontCompaction&) = delete;

    void install();
    bool retryNeeded() const;
    void restoreFailed();
    // Counts what the thread decoded against the file's decode limit.
    void countDecoding();

    struct State; // the thread's work

private:
    QPDF& m_pdf;
    std::shared_ptr<State> m_state;
};

} // namespace cpdf
