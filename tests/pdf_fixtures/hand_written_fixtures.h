#pragma once

#include <QByteArray>

namespace tarnwell::pdf_fixtures
{

enum class InlineCompression { None, Flate, Dct, HexFlate, NoneWithEI };

// Two pages of text, with a link on page 1 and a bookmark for each page;
// the first draws an image through a form XObject.
QByteArray formXObjectImagePdf();
// Two pages of text; the first holds an inline image.
QByteArray inlineImagePdf(InlineCompression compression);
// Two pages of text with every cross-reference offset wrong.
QByteArray repairableXrefPdf();
// A PDF header followed by bytes that hold no object.
QByteArray damagedPdf();

// Where images hide (each also draws text, a link and bookmarks).
// An image (with a soft mask) three forms deep: page, Fm1, Fm2, Fm3.
QByteArray nestedFormImagePdf();
// A form without resources of its own drawing the page's image.
QByteArray inheritedResourcesImagePdf();
// One form with an image and an image mask, drawn on both pages.
QByteArray sharedFormImagePdf();
// A tiling pattern whose cell is an image.
QByteArray tilingPatternImagePdf();
// A graphics state whose soft mask group draws an image.
QByteArray softMaskGroupImagePdf();
// A stamp and a check box whose appearances (every state) draw images.
QByteArray annotationImagePdf();
// Page 1 carries a thumbnail image; page 2 an image in its private data.
QByteArray thumbnailPdf();
enum class GlyphResources { Own, Page };
// Text in a Type3 font whose glyphs are bitmaps (inline and XObject, the
// latter from the font's resources or the page's), and an ordinary image.
QByteArray type3BitmapFontPdf(GlyphResources glyphResources);
// Two pages drawing one content stream in which /X names an image on
// page 1 and a form drawing text on page 2.
QByteArray sharedNameMeaningsPdf();
// A document without pages.
QByteArray noPagesPdf();
// A page tree that contains itself.
QByteArray pageTreeLoopPdf();

// Pictures no page draws.
// XMP thumbnails (base64 JPEG) in the document's metadata, beside a title,
// dates, PDF/A identification and a custom schema, and in a page's (older
// prefixes, compressed).
QByteArray xmpThumbnailsPdf();
// Application private data holding a JPEG on the catalog, a page and a form.
QByteArray privateDataPdf();
// A hybrid file: the trailer's /AdditionalStreams holds a ZIP with PNGs.
QByteArray hybridSourcePdf();
// An XFA form whose template draws a JPEG and whose data holds a PNG.
QByteArray xfaImagesPdf();
// A drawn image, and an attachment that is a JPEG (to be kept).
QByteArray jpegAttachmentPdf();

// Content a fuzzer found mishandled.
// "/Im1 /Im1 Do Do": a stray operand before a Do of an image.
QByteArray strayOperandDoPdf();
// /Contents of three parts, the middle one undecodable, the last with an
// inline image.
QByteArray undecodableContentPartPdf();
enum class Type3Sharing { UnusedFontDrawingPageImage, FontWithPageResources };
// A Type3 font whose glyph draws /G1 from the page's resources, the page
// drawing /Im1: either the font is never used and /G1 is the page's image,
// or the font's /Resources is the page's own dictionary.
QByteArray type3GlyphSharesPageImagePdf(Type3Sharing sharing);
// Page text "/Size 3000000" near the end of a valid file.
QByteArray sizeInTextPdf();
// pageCount pages with resources of their own that name one XObject
// dictionary of pageCount names.
QByteArray pagesTimesNamesPdf(int pageCount);

// Crafted files.
// A page under depth levels of page tree.
QByteArray deepPageTreePdf(int depth);
// Arrays and dictionaries nested 100,000 levels deep.
QByteArray deeplyNestedPdf();
// Two forms that draw each other, each with an image.
QByteArray formLoopPdf();
// objectCount objects in an object stream; the trailer declares
// declaredCount of them (0: all).
QByteArray manyObjectsPdf(int objectCount, int declaredCount);
// A page whose content inflates to gibibytes GiB of blanks.
QByteArray inflationBombPdf(int gibibytes);
// pageCount pages whose /Contents all list the same two streams, each
// inflating to partMebibytes MiB; the first draws text and an image (inline
// or an XObject of the resources the pages share).
QByteArray sharedContentPartsPdf(int pageCount, int partMebibytes, bool inlineImage);
// pageCount pages of text, each with a content stream of its own inflating
// to pageMebibytes MiB.
QByteArray inflatingPagesPdf(int pageCount, int pageMebibytes);

} // namespace tarnwell::pdf_fixtures
