/*
 * Maps each Fixture to the bytes of its test file and to a stable text name. writeFixture sends
 * the painted kinds to writePaintedPdf with the caller's page count. It sends every other kind to
 * a builder of hand-written or corner-case bytes and hands the result to writeBytes. fixtureName,
 * fixtureFromName and allFixtures all read one table, and its order sets the listing order.
 */
#include "pdf_fixtures.h"

#include "corner_fixtures.h"
#include "hand_written_fixtures.h"
#include "painted_fixtures.h"

#include <QFile>
#include <array>
#include <utility>

namespace tarnwell::pdf_fixtures
{

namespace
{

// Each Fixture should appear once with a unique name, since both lookups return the first match.
// The size 66 must equal the entry count: an extra entry fails to compile, while a missing one
// would leave trailing pairs value-initialised as TextOnly with a null name. A Fixture absent from
// the table still writes but has an empty name and is left out of allFixtures.
const std::array<std::pair<Fixture, const char*>, 66> names = {{
    {Fixture::TextOnly, "text-only"},
    {Fixture::JpegImage, "jpeg-image"},
    {Fixture::LosslessImage, "lossless-image"},
    {Fixture::FormXObjectImage, "form-xobject-image"},
    {Fixture::InlineImage, "inline-image"},
    {Fixture::InlineFlateImage, "inline-flate-image"},
    {Fixture::RepairableXref, "repairable-xref"},
    {Fixture::Damaged, "damaged"},
    {Fixture::ZeroBytes, "zero-bytes"},
    {Fixture::NotPdf, "not-pdf"},
    {Fixture::NestedFormImage, "nested-form-image"},
    {Fixture::InheritedResourcesImage, "inherited-resources-image"},
    {Fixture::SharedFormImage, "shared-form-image"},
    {Fixture::TilingPatternImage, "tiling-pattern-image"},
    {Fixture::SoftMaskGroupImage, "soft-mask-group-image"},
    {Fixture::AnnotationImage, "annotation-image"},
    {Fixture::InlineDctImage, "inline-dct-image"},
    {Fixture::InlineHexFlateImage, "inline-hex-flate-image"},
    {Fixture::InlineImageWithEI, "inline-image-with-ei"},
    {Fixture::ThumbnailImage, "thumbnail-image"},
    {Fixture::Type3BitmapFont, "type3-bitmap-font"},
    {Fixture::Type3BitmapFontPageResources, "type3-bitmap-font-page-resources"},
    {Fixture::SharedNameMeanings, "shared-name-meanings"},
    {Fixture::XmpThumbnails, "xmp-thumbnails"},
    {Fixture::PrivateData, "private-data"},
    {Fixture::HybridSource, "hybrid-source"},
    {Fixture::JpegAttachment, "jpeg-attachment"},
    {Fixture::XfaImages, "xfa-images"},
    {Fixture::StrayOperandDo, "stray-operand-do"},
    {Fixture::UndecodableContentPart, "undecodable-content-part"},
    {Fixture::Type3UnusedFont, "type3-unused-font"},
    {Fixture::Type3PageResources, "type3-page-resources"},
    {Fixture::SizeInText, "size-in-text"},
    {Fixture::PagesTimesNames, "pages-times-names"},
    {Fixture::NoPages, "no-pages"},
    {Fixture::PageTreeLoop, "page-tree-loop"},
    {Fixture::DeeplyNested, "deeply-nested"},
    {Fixture::DeepPageTree, "deep-page-tree"},
    {Fixture::FormLoop, "form-loop"},
    {Fixture::ManyObjects, "many-objects"},
    {Fixture::ManyObjectsFewDeclared, "many-objects-few-declared"},
    {Fixture::InflationBomb, "inflation-bomb"},
    {Fixture::SharedContentParts, "shared-content-parts"},
    {Fixture::SharedContentPartsInline, "shared-content-parts-inline"},
    {Fixture::InflatingPages, "inflating-pages"},
    {Fixture::XfaDamagedDataPacket, "xfa-damaged-data-packet"},
    {Fixture::XfaCapitalContentType, "xfa-capital-content-type"},
    {Fixture::XfaDataWithoutType, "xfa-data-without-type"},
    {Fixture::XfaRunLength, "xfa-run-length"},
    {Fixture::XmpUtf16, "xmp-utf16"},
    {Fixture::XmpUtf32, "xmp-utf32"},
    {Fixture::XmpRunLength, "xmp-run-length"},
    {Fixture::XmpWithoutType, "xmp-without-type"},
    {Fixture::XmpEntityThumbnail, "xmp-entity-thumbnail"},
    {Fixture::XmpNamespaceReference, "xmp-namespace-reference"},
    {Fixture::DirectPieceInfo, "direct-piece-info"},
    {Fixture::ThumbElsewhere, "thumb-elsewhere"},
    {Fixture::NamedAppearance, "named-appearance"},
    {Fixture::TemplatePage, "template-page"},
    {Fixture::ShadowedResources, "shadowed-resources"},
    {Fixture::ImageWithoutSubtype, "image-without-subtype"},
    {Fixture::JpegInCustomStream, "jpeg-in-custom-stream"},
    {Fixture::JpegInInfoString, "jpeg-in-info-string"},
    {Fixture::DataUriInActions, "data-uri-in-actions"},
    {Fixture::XfaRepeatedStream, "xfa-repeated-stream"},
    {Fixture::XmpEntityExpansion, "xmp-entity-expansion"},
}};

// Success needs every byte written and flushed. An empty array, as for ZeroBytes, writes 0 of 0
// bytes and so yields an empty file and true.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Truncate drops the tail of an older, longer file so the result holds exactly these bytes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // QFile::write returns -1 on error or else the count written, so a short write compares
    // unequal; flush pushes QFile's buffer out so a late write error still gives false.
    return file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

// The painted kinds alone use pageCount and are written by QPdfWriter straight to path; every
// other kind is built in memory and written in one go. The sizes of the crafted kinds are fixed
// here.
bool writeFixture(Fixture fixture, const QString& path, int pageCount)
{
    // There is no default case, so a compiler warning for unhandled enumerators can flag a Fixture
    // added without a case.
    switch (fixture) {
    case Fixture::TextOnly:
        return writePaintedPdf(path, pageCount, PaintedImage::None);
    case Fixture::JpegImage:
        return writePaintedPdf(path, pageCount, PaintedImage::Photo);
    case Fixture::LosslessImage:
        return writePaintedPdf(path, pageCount, PaintedImage::FlatColours);
    case Fixture::FormXObjectImage:
        return writeBytes(path, formXObjectImagePdf());
    case Fixture::InlineImage:
        return writeBytes(path, inlineImagePdf(InlineCompression::None));
    case Fixture::InlineFlateImage:
        return writeBytes(path, inlineImagePdf(InlineCompression::Flate));
    case Fixture::RepairableXref:
        return writeBytes(path, repairableXrefPdf());
    case Fixture::Damaged:
        return writeBytes(path, damagedPdf());
    case Fixture::ZeroBytes:
        return writeBytes(path, QByteArray());
    case Fixture::NotPdf:
        // The literal converts to QByteArray without its terminating NUL, giving a short text file
        // with no PDF header.
        return writeBytes(path, "Shopping list\nbread\nmilk\n");
    case Fixture::NestedFormImage:
        return writeBytes(path, nestedFormImagePdf());
    case Fixture::InheritedResourcesImage:
        return writeBytes(path, inheritedResourcesImagePdf());
    case Fixture::SharedFormImage:
        return writeBytes(path, sharedFormImagePdf());
    case Fixture::TilingPatternImage:
        return writeBytes(path, tilingPatternImagePdf());
    case Fixture::SoftMaskGroupImage:
        return writeBytes(path, softMaskGroupImagePdf());
    case Fixture::AnnotationImage:
        return writeBytes(path, annotationImagePdf());
    case Fixture::InlineDctImage:
        // inlineImagePdf serves five kinds, one InlineCompression value each.
        return writeBytes(path, inlineImagePdf(InlineCompression::Dct));
    case Fixture::InlineHexFlateImage:
        return writeBytes(path, inlineImagePdf(InlineCompression::HexFlate));
    case Fixture::InlineImageWithEI:
        return writeBytes(path, inlineImagePdf(InlineCompression::NoneWithEI));
    case Fixture::ThumbnailImage:
        return writeBytes(path, thumbnailPdf());
    case Fixture::Type3BitmapFont:
        return writeBytes(path, type3BitmapFontPdf(GlyphResources::Own));
    case Fixture::Type3BitmapFontPageResources:
        return writeBytes(path, type3BitmapFontPdf(GlyphResources::Page));
    case Fixture::SharedNameMeanings:
        return writeBytes(path, sharedNameMeaningsPdf());
    case Fixture::XmpThumbnails:
        return writeBytes(path, xmpThumbnailsPdf());
    case Fixture::PrivateData:
        return writeBytes(path, privateDataPdf());
    case Fixture::HybridSource:
        return writeBytes(path, hybridSourcePdf());
    case Fixture::JpegAttachment:
        return writeBytes(path, jpegAttachmentPdf());
    case Fixture::XfaImages:
        return writeBytes(path, xfaImagesPdf());
    case Fixture::StrayOperandDo:
        return writeBytes(path, strayOperandDoPdf());
    case Fixture::UndecodableContentPart:
        return writeBytes(path, undecodableContentPartPdf());
    case Fixture::Type3UnusedFont:
        return writeBytes(path,
                          type3GlyphSharesPageImagePdf(Type3Sharing::UnusedFontDrawingPageImage));
    case Fixture::Type3PageResources:
        return writeBytes(path, type3GlyphSharesPageImagePdf(Type3Sharing::FontWithPageResources));
    case Fixture::SizeInText:
        return writeBytes(path, sizeInTextPdf());
    case Fixture::PagesTimesNames:
        // 8000 pages each name the same 8000-entry dictionary: scanning it once per page costs
        // 8000 × 8000 = 64,000,000 name visits, against 8000 if it is scanned once.
        return writeBytes(path, pagesTimesNamesPdf(8000));
    case Fixture::NoPages:
        return writeBytes(path, noPagesPdf());
    case Fixture::PageTreeLoop:
        return writeBytes(path, pageTreeLoopPdf());
    case Fixture::DeeplyNested:
        return writeBytes(path, deeplyNestedPdf());
    case Fixture::DeepPageTree:
        // 100000 tree levels above one page; a walk that recurses once per level goes that deep on
        // the call stack.
        return writeBytes(path, deepPageTreePdf(100000));
    case Fixture::FormLoop:
        return writeBytes(path, formLoopPdf());
    case Fixture::ManyObjects:
        // declaredCount 0 lets the trailer declare all 2,500,000 objects; the next case writes the
        // same objects but declares 10.
        return writeBytes(path, manyObjectsPdf(2'500'000, 0));
    case Fixture::ManyObjectsFewDeclared:
        return writeBytes(path, manyObjectsPdf(2'500'000, 10));
    case Fixture::InflationBomb:
        // 2 GiB is 2,147,483,648 bytes, one more than the largest signed 32-bit value.
        return writeBytes(path, inflationBombPdf(2));
    case Fixture::SharedContentParts:
        // 200 pages × 2 parts × 16 MiB is 6,400 MiB if each page inflates its parts anew, against
        // 32 MiB of distinct data; the flag picks an XObject (false) or an inline image (true).
        return writeBytes(path, sharedContentPartsPdf(200, 16, false));
    case Fixture::SharedContentPartsInline:
        return writeBytes(path, sharedContentPartsPdf(200, 16, true));
    case Fixture::InflatingPages:
        // 40 × 256 MiB is 10 GiB inflated in all, though no single stream comes near the 2 GiB of
        // InflationBomb.
        return writeBytes(path, inflatingPagesPdf(40, 256));
    case Fixture::XfaDamagedDataPacket:
        // From here on each Fixture maps to the Corner value of the same name.
        return writeBytes(path, cornerPdf(Corner::XfaDamagedDataPacket));
    case Fixture::XfaCapitalContentType:
        return writeBytes(path, cornerPdf(Corner::XfaCapitalContentType));
    case Fixture::XfaDataWithoutType:
        return writeBytes(path, cornerPdf(Corner::XfaDataWithoutType));
    case Fixture::XfaRunLength:
        return writeBytes(path, cornerPdf(Corner::XfaRunLength));
    case Fixture::XmpUtf16:
        return writeBytes(path, cornerPdf(Corner::XmpUtf16));
    case Fixture::XmpUtf32:
        return writeBytes(path, cornerPdf(Corner::XmpUtf32));
    case Fixture::XmpRunLength:
        return writeBytes(path, cornerPdf(Corner::XmpRunLength));
    case Fixture::XmpWithoutType:
        return writeBytes(path, cornerPdf(Corner::XmpWithoutType));
    case Fixture::XmpEntityThumbnail:
        return writeBytes(path, cornerPdf(Corner::XmpEntityThumbnail));
    case Fixture::XmpNamespaceReference:
        return writeBytes(path, cornerPdf(Corner::XmpNamespaceReference));
    case Fixture::DirectPieceInfo:
        return writeBytes(path, cornerPdf(Corner::DirectPieceInfo));
    case Fixture::ThumbElsewhere:
        return writeBytes(path, cornerPdf(Corner::ThumbElsewhere));
    case Fixture::NamedAppearance:
        return writeBytes(path, cornerPdf(Corner::NamedAppearance));
    case Fixture::TemplatePage:
        return writeBytes(path, cornerPdf(Corner::TemplatePage));
    case Fixture::ShadowedResources:
        return writeBytes(path, cornerPdf(Corner::ShadowedResources));
    case Fixture::ImageWithoutSubtype:
        return writeBytes(path, cornerPdf(Corner::ImageWithoutSubtype));
    case Fixture::JpegInCustomStream:
        return writeBytes(path, cornerPdf(Corner::JpegInCustomStream));
    case Fixture::JpegInInfoString:
        return writeBytes(path, cornerPdf(Corner::JpegInInfoString));
    case Fixture::DataUriInActions:
        return writeBytes(path, cornerPdf(Corner::DataUriInActions));
    case Fixture::XfaRepeatedStream:
        return writeBytes(path, cornerPdf(Corner::XfaRepeatedStream));
    case Fixture::XmpEntityExpansion:
        return writeBytes(path, cornerPdf(Corner::XmpEntityExpansion));
    }
    // Reached only for a value outside the enumerators, such as a cast integer, since every
    // enumerator returns from its case.
    return false;
}

// A linear search of the table; a kind missing from it gives an empty QString.
QString fixtureName(Fixture fixture)
{
    for (const auto& [kind, name] : names) {
        if (kind == fixture)
            return QString::fromLatin1(name);
    }
    return QString();
}

// The match is exact and case-sensitive, so "Text-Only" yields nullopt, which main turns into its
// usage text.
std::optional<Fixture> fixtureFromName(const QString& name)
{
    for (const auto& [kind, text] : names) {
        if (name == QLatin1String(text))
            return kind;
    }
    return std::nullopt;
}

// Kinds come in table order, the same order main lists them in its usage text.
QList<Fixture> allFixtures()
{
    QList<Fixture> fixtures;
    for (const auto& entry : names)
        fixtures.append(entry.first);
    return fixtures;
}

} // namespace tarnwell::pdf_fixtures
