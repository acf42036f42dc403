#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace tarnwell::pdf_fixtures
{

// Test files for the PDF tool. Painted kinds need a QGuiApplication (fonts).
enum class Fixture {
    TextOnly,         // pages of text, no image
    JpegImage,        // text and a photo-like image on every page, stored as JPEG
    LosslessImage,    // text and a flat-colour image on every page, stored lossless
    FormXObjectImage, // an image drawn only from inside a form XObject
    InlineImage,      // an uncompressed inline image (BI ... ID ... EI)
    InlineFlateImage, // an inline image compressed with Flate
    RepairableXref,   // every cross-reference offset wrong; readable after repair
    Damaged,          // a PDF header, then a body nothing can be rebuilt from
    ZeroBytes,        // an empty file
    NotPdf,           // plain text
};

// Writes the fixture to path. pageCount applies to the painted kinds
// (TextOnly, JpegImage, LosslessImage); the hand-written ones have two pages.
// Returns false when the file could not be written.
bool writeFixture(Fixture fixture, const QString& path, int pageCount = 3);

// Stable names, for test data tables and the command-line maker.
QString fixtureName(Fixture fixture);
std::optional<Fixture> fixtureFromName(const QString& name);
QList<Fixture> allFixtures();

} // namespace tarnwell::pdf_fixtures
