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
    // Where images hide; each of these also has a link and two bookmarks.
    NestedFormImage,         // an image (with a soft mask) in a form three forms deep
    InheritedResourcesImage, // a form without resources drawing the page's image
    SharedFormImage,         // one form with an image and an image mask on two pages
    TilingPatternImage,      // a tiling pattern whose cell is an image
    SoftMaskGroupImage,      // a soft mask group of a graphics state drawing an image
    AnnotationImage,         // appearances of a stamp and a check box (every state)
    InlineDctImage,          // an inline JPEG image
    InlineHexFlateImage,     // an inline image in ASCIIHex over Flate
    InlineImageWithEI,       // an inline image whose data holds the bytes "EI"
    ThumbnailImage,          // a page thumbnail, and an image in private data
    Type3BitmapFont,         // text in a bitmap Type3 font (kept) beside an image
    Type3BitmapFontPageResources, // the same, the font drawing from the page's resources
    SharedNameMeanings,      // one content on two pages, /X an image on one, a form on the other
    XmpThumbnails,           // thumbnails in the document's and a page's XMP metadata
    PrivateData,             // /PieceInfo holding a JPEG on the catalog, a page and a form
    HybridSource,            // /AdditionalStreams holding a ZIP with PNGs
    JpegAttachment,          // an image, and an attachment that is a JPEG (kept)
    XfaImages,               // an XFA form with a JPEG in its template and a PNG in its data
    StrayOperandDo,          // "/Im1 /Im1 Do Do"
    UndecodableContentPart,  // /Contents [text, undecodable, inline image]
    Type3UnusedFont,         // an unused Type3 font whose glyph draws the page's image
    Type3PageResources,      // a Type3 font whose /Resources is the page's dictionary
    SizeInText,              // page text "/Size 3000000" near the end of the file
    PagesTimesNames,         // 8,000 pages naming one XObject dictionary of 8,000 names
    NoPages,                 // a document without pages
    PageTreeLoop,            // a page tree that contains itself
    // Crafted to exhaust time or memory.
    DeeplyNested,             // arrays and dictionaries 100,000 levels deep
    DeepPageTree,             // a page under a page tree 100,000 levels deep
    FormLoop,                 // two forms that draw each other
    ManyObjects,              // 2,500,000 objects
    ManyObjectsFewDeclared,   // 2,500,000 objects, the trailer claiming 10
    InflationBomb,            // a page whose content inflates to 2 GiB
    SharedContentParts,       // 200 pages listing the same two 16 MiB parts, an image drawn
    SharedContentPartsInline, // the same, the image inline
    InflatingPages,           // 40 pages, each content inflating to 256 MiB
    // Pictures in corners, and markup costly to read: see corner_fixtures.h.
    XfaDamagedDataPacket,
    XfaCapitalContentType,
    XfaDataWithoutType,
    XfaRunLength,
    XmpUtf16,
    XmpUtf32,
    XmpRunLength,
    XmpWithoutType,
    XmpEntityThumbnail,
    XmpNamespaceReference,
    DirectPieceInfo,
    ThumbElsewhere,
    NamedAppearance,
    TemplatePage,
    ShadowedResources,
    ImageWithoutSubtype,
    JpegInCustomStream,
    JpegInInfoString,
    DataUriInActions,
    XfaRepeatedStream,
    XmpEntityExpansion,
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
