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
// (inflate, convert, deflate: bytes only, no library objects) runs on a
// thread of its own while the pictures are removed, and install() puts the
// results in place. Destroying it unfinished stops the thread.
class FontCompaction
{
public:
    explicit FontCompaction(QPDF& pdf);
    ~FontCompaction();
    FontCompaction(const FontCompaction&) = delete;
    FontCompaction& operator=(const FontCompaction&) = delete;

    void install();

private:
    struct State;
    QPDF& m_pdf;
    std::unique_ptr<State> m_state;
};

} // namespace cpdf
