#pragma once

#include <QByteArray>

// Pictures in the corners of a PDF that no page draws in the usual way, and
// markup crafted to cost much to read. Each document has one page of text.
namespace tarnwell::pdf_fixtures
{

enum class Corner {
    // XFA forms.
    XfaDamagedDataPacket,  // a well-formed template with a JPEG; data with a bare '&' and a PNG
    XfaCapitalContentType, // data whose contentType is "IMAGE/JPEG"
    XfaDataWithoutType,    // data holding a PNG without any contentType
    XfaRunLength,          // the form's packets compressed with RunLength
    // XMP metadata.
    XmpUtf16,              // the document's packet in UTF-16 (big-endian, with a BOM)
    XmpUtf32,              // the document's packet in UTF-32 (little-endian, with a BOM)
    XmpRunLength,          // a page's packet compressed with RunLength
    XmpWithoutType,        // a page's /Metadata stream without /Type or /Subtype
    XmpEntityThumbnail,    // the thumbnail's data in an entity of the packet's DTD
    XmpNamespaceReference, // the image namespace written with a character reference
    // Private data and thumbnails.
    DirectPieceInfo, // /PieceInfo in direct dictionaries: an annotation, page resources
    ThumbElsewhere,  // /Thumb on the page tree's inner node and an attached file's /Filespec
    // Forms and pages no page draws.
    NamedAppearance,     // a form reached only from /Names /AP, with an inline image
    TemplatePage,        // a template page (/Names /Templates) with an inline image
    ShadowedResources,   // a form of the inherited resources a page's own shadow
    ImageWithoutSubtype, // an image XObject drawn without /Subtype
    // Picture data elsewhere.
    JpegInCustomStream, // a JPEG in a stream of an application's own catalog entry
    JpegInInfoString,   // a JPEG in a custom string of the document information
    DataUriInActions,   // data:image URIs in a JavaScript action and a URI action
    // Crafted.
    XfaRepeatedStream,  // /XFA naming one stream inflating to 24 MiB 40 times
    XmpEntityExpansion, // ten XMP packets whose DTD entities expand a billionfold
};

QByteArray cornerPdf(Corner corner);

} // namespace tarnwell::pdf_fixtures
