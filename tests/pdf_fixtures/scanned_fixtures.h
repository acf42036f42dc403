#pragma once

#include <QString>

namespace tarnwell::pdf_fixtures
{

// Pages that show a picture, as scanners and OCR programs write them, and
// pages that show more than a picture.
enum class ScannedFixture {
    // A full-page picture under invisible text (3 Tr) in a glyph-less Type0
    // font whose ToUnicode map gives the words, Latin and beyond WinAnsi.
    ScannedPage,
    PictureAndText,    // a picture and visible text
    PictureAndDrawing, // a picture and a stroked vector drawing
    // Six pages: scanned; scanned, drawn from inside a scaled form; picture
    // and text; scanned over a white filled and stroked frame; picture and
    // drawing; text without a picture. Pages 1, 2 and 4 show only pictures.
    MixedScans,
};

bool writeScannedFixture(ScannedFixture fixture, const QString& path);

// One page printed from a painted text page, rendered with pdftoppm and read
// back by tesseract as a PDF: a page as a real OCR program writes it. False
// with the reason in why when a program is missing or fails.
bool writeOcrPage(const QString& path, QString* why);

} // namespace tarnwell::pdf_fixtures
