/*
 * Builds hand-written PDF fixtures with RawPdf. Each exercises one path by which a reader reaches
 * images, pages or data: nested or looping forms, inline images under several filters, patterns,
 * soft masks, annotation appearances, Type3 glyphs, XMP thumbnails, private data, attachments,
 * XFA, and malformed or oversized structures. Most fixtures add their own objects, then pass what
 * each page draws to twoPageDocument as PageExtras. twoPageDocument adds the shared skeleton of
 * two text pages, a link, bookmarks, an attachment and catalog metadata. Others build a bare page
 * tree themselves, manyObjectsPdf writes its bytes directly, and inflatingData makes small Flate
 * data that inflates to a chosen size.
 */
#include "hand_written_fixtures.h"

#include "raw_pdf.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <zlib.h>

namespace tarnwell::pdf_fixtures
{

namespace
{

// The side in pixels of the generated images. imageSamples, samplesWithEI and the image
// dictionaries all size their data from it.
constexpr int ImageSide = 8;

// RGB samples from a few mid-range values: no byte pair can read as "EI".
QByteArray imageSamples()
{
    // Each pixel takes its three channels from these levels by x % 3, y % 3 and (x + y) % 3. For
    // example, pixel (4, 1) gives 0x80, 0x80, 0xC0, and the whole image is 8 × 8 × 3 = 192 bytes.
    static const char levels[] = {'\x40', '\x80', '\xC0'};
    QByteArray samples;
    for (int y = 0; y < ImageSide; ++y) {
        for (int x = 0; x < ImageSide; ++x) {
            samples += levels[x % 3];
            samples += levels[y % 3];
            samples += levels[(x + y) % 3];
        }
    }
    return samples;
}

// One bit per pixel, a ring; no byte pair reads as "EI".
QByteArray maskSamples()
{
    // Eight bytes, one per row of eight 1-bit pixels. The explicit length keeps every byte.
    return QByteArray("\x3C\x42\x81\x81\x81\x81\x42\x3C", ImageSide);
}

QByteArray ref(int id)
{
    return QByteArray::number(id) + " 0 R";
}

// The caller's line goes through pdfString at 16 points. A fixed sentence follows 24 units lower
// at 11 points, so every page carries extractable text.
QByteArray textContent(const QByteArray& line)
{
    return "BT /F1 16 Tf 72 760 Td " + pdfString(line) +
           " Tj 0 -24 Td /F1 11 Tf (The quick brown fox jumps over the lazy dog.) Tj ET\n";
}

// What a fixture adds to one of the two pages.
struct PageExtras {
    QByteArray content;     // drawn after the text
    QByteArray resources;   // further /Resources entries
    QByteArray fonts;       // further /Font entries
    QByteArray annotations; // further annotation references
    QByteArray entries;     // further page dictionary entries
};

// Catalog, page tree, a standard font, two pages of text, a link from page 1
// to page 2, a bookmark for each page, an attachment and metadata, with the
// extras given.
QByteArray twoPageDocument(RawPdf& pdf, const PageExtras& first, const PageExtras& second = {},
                           const QByteArray& catalogEntries = {}, int xrefShift = 0,
                           const QByteArray& metadataPacket = {})
{
    // The tree node and both page ids are reserved before any page is defined, because page 1's
    // link points at page 2 and both pages name the node as /Parent.
    const int pagesId = pdf.allocate();
    const int pageIds[] = {pdf.allocate(), pdf.allocate()};
    const int fontId = pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                               "/Encoding /WinAnsiEncoding >>");
    // /Border [0 0 0] draws no border. /XYZ 0 792 0 goes to the top left of page 2, where a zoom
    // of 0 keeps the current zoom.
    const int linkId = pdf.add("<< /Type /Annot /Subtype /Link /Rect [72 750 400 780] "
                               "/Border [0 0 0] /Dest [" +
                               ref(pageIds[1]) + " /XYZ 0 792 0] >>");
    const PageExtras* extras[] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        const PageExtras& page = *extras[i];
        const int contentId = pdf.addStream(
            "", textContent("Hand-written fixture page " + QByteArray::number(i + 1) + " of 2") +
                    page.content);
        // Only the first page gets the link. Caller annotations follow it, and an empty result
        // leaves /Annots out of the page dictionary.
        const QByteArray annotations = (i == 0 ? ref(linkId) + " " : QByteArray()) +
                                       page.annotations;
        // page.fonts goes inside /Font beside /F1, and page.resources follows within /Resources.
        // page.entries goes last in the page dictionary.
        pdf.define(pageIds[i],
                   "<< /Type /Page /Parent " + ref(pagesId) +
                       " /MediaBox [0 0 612 792] /Resources << /Font << /F1 " + ref(fontId) +
                       " " + page.fonts + " >> " + page.resources + " >> /Contents " +
                       ref(contentId) +
                       (annotations.isEmpty() ? QByteArray()
                                              : " /Annots [" + annotations.trimmed() + "]") +
                       " " + page.entries + " >>");
    }
    // /Count 2 matches the two leaves listed in /Kids.
    pdf.define(pagesId, "<< /Type /Pages /Kids [" + ref(pageIds[0]) + " " + ref(pageIds[1]) +
                            "] /Count 2 >>");
    // The outline root and both bookmarks are reserved together, since the root names both
    // bookmarks and each bookmark names the root and its sibling.
    const int outlinesId = pdf.allocate();
    const int bookmarkIds[] = {pdf.allocate(), pdf.allocate()};
    pdf.define(outlinesId, "<< /Type /Outlines /First " + ref(bookmarkIds[0]) + " /Last " +
                               ref(bookmarkIds[1]) + " /Count 2 >>");
    // /Next and /Prev link the two bookmarks into one list. Each /Fit destination shows its whole
    // page.
    pdf.define(bookmarkIds[0], "<< /Title (Page one) /Parent " + ref(outlinesId) + " /Next " +
                                   ref(bookmarkIds[1]) + " /Dest [" + ref(pageIds[0]) +
                                   " /Fit] >>");
    pdf.define(bookmarkIds[1], "<< /Title (Page two) /Parent " + ref(outlinesId) + " /Prev " +
                                   ref(bookmarkIds[0]) + " /Dest [" + ref(pageIds[1]) +
                                   " /Fit] >>");
    const int attachmentId = pdf.addStream("/Type /EmbeddedFile", "Notes kept with the file.\n");
    const int fileSpecId = pdf.add("<< /Type /Filespec /F (notes.txt) /UF (notes.txt) /EF << /F " +
                                   ref(attachmentId) + " >> >>");
    // An empty metadataPacket falls back to a minimal packet whose RDF element is empty.
    const int metadataId = pdf.addStream(
        "/Type /Metadata /Subtype /XML",
        !metadataPacket.isEmpty()
            ? metadataPacket
            : "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xmpmeta xmlns:x='adobe:ns:meta/'>"
              "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'/></x:xmpmeta>"
              "<?xpacket end='w'?>");
    // catalogEntries goes after /Pages, /Outlines, /Metadata and /Names. The attachment is
    // reachable through the /EmbeddedFiles name tree.
    const int catalogId = pdf.add(
        "<< /Type /Catalog /Pages " + ref(pagesId) + " /Outlines " + ref(outlinesId) +
        " /Metadata " + ref(metadataId) + " /Names << /EmbeddedFiles << /Names [(notes.txt) " +
        ref(fileSpecId) + "] >> >> " + catalogEntries + " >>");
    // xrefShift passes to RawPdf::document unchanged. In this file only repairableXrefPdf passes a
    // non-zero value.
    return pdf.document(catalogId, xrefShift);
}

QByteArray imageDictionaryEntries()
{
    return "/Type /XObject /Subtype /Image /Width " + QByteArray::number(ImageSide) + " /Height " +
           QByteArray::number(ImageSide) + " /ColorSpace /DeviceRGB /BitsPerComponent 8";
}

// extraEntries follow the filter inside the same dictionary, as /SMask does in nestedFormImagePdf.
// The samples are Flate-compressed imageSamples.
int addImage(RawPdf& pdf, const QByteArray& extraEntries = {})
{
    return pdf.addStream(imageDictionaryEntries() + " /Filter /FlateDecode " + extraEntries,
                         flateEncode(imageSamples()));
}

// An 8 by 8 1-bit stencil mask, stored uncompressed, without a colour space, since a mask paints
// in the current fill colour.
int addImageMask(RawPdf& pdf)
{
    return pdf.addStream("/Type /XObject /Subtype /Image /Width 8 /Height 8 /ImageMask true "
                         "/BitsPerComponent 1",
                         maskSamples());
}

// A form XObject; without resources it uses those of whatever draws it.
int addForm(RawPdf& pdf, const QByteArray& resources, const QByteArray& content)
{
    // /BBox covers a whole 612 by 792 point page, so the form clips nothing that the fixtures
    // place on the page.
    return pdf.addStream("/Type /XObject /Subtype /Form /BBox [0 0 612 792]" +
                             (resources.isEmpty() ? QByteArray()
                                                  : " /Resources << " + resources + " >>"),
                         content);
}

QByteArray jpegSamples()
{
    // Blue stays at 128 while red and green rise by 30 per pixel. The JPEG is written at quality
    // 90 into the byte array through a QBuffer.
    QImage image(ImageSide, ImageSide, QImage::Format_RGB32);
    for (int y = 0; y < ImageSide; ++y) {
        for (int x = 0; x < ImageSide; ++x)
            image.setPixel(x, y, qRgb(x * 30, y * 30, 128));
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return jpeg;
}

// Samples in which "EI" stands between white space, as an end marker would.
QByteArray samplesWithEI()
{
    // 64 gray bytes in which each replace inserts as many bytes as it removes (4, 4 and 3). The
    // size stays 8 × 8, as /BPC 8 gray requires, with "EI" sitting among blanks and line feeds.
    QByteArray samples(ImageSide * ImageSide, '\x40');
    samples.replace(10, 4, " EI ");
    samples.replace(30, 4, "\nEI\n");
    samples.replace(50, 3, "EI ");
    return samples;
}

QByteArray inlineImageContent(InlineCompression compression)
{
    // Every case sets parameters and data together. NoneWithEI replaces the colour space with gray
    // because its samples are one byte per pixel.
    QByteArray parameters = " /CS /RGB /BPC 8";
    QByteArray data;
    switch (compression) {
    case InlineCompression::None:
        data = imageSamples();
        break;
    case InlineCompression::Flate:
        parameters += " /F /FlateDecode";
        data = flateEncode(imageSamples());
        // Checked only in debug builds. If the compressed bytes held "EI", a reader that scans for
        // the end marker could stop inside the data.
        Q_ASSERT(!data.contains("EI"));
        break;
    case InlineCompression::Dct:
        parameters += " /F /DCT";
        data = jpegSamples();
        break;
    case InlineCompression::HexFlate:
        parameters += " /F [/AHx /Fl]";
        // The filter array decodes hex first and then Flate. ">" is the end-of-data marker that
        // ASCIIHexDecode stops at.
        data = flateEncode(imageSamples()).toHex() + ">";
        break;
    case InlineCompression::NoneWithEI:
        parameters = " /CS /G /BPC 8";
        data = samplesWithEI();
        break;
    }
    // The image is placed 200 by 150 points at (72, 400). The "\nEI" after the data closes it, and
    // q and Q keep the scaling from the rest of the page.
    return "q 200 0 0 150 72 400 cm\nBI /W " + QByteArray::number(ImageSide) + " /H " +
           QByteArray::number(ImageSide) + parameters + "\nID " + data + "\nEI\nQ\n";
}

} // namespace

QByteArray formXObjectImagePdf()
{
    RawPdf pdf;
    const int imageId = addImage(pdf);
    const int formId = addForm(pdf, "/XObject << /Im1 " + ref(imageId) + " >>",
                               "q 200 0 0 150 72 400 cm /Im1 Do Q");
    // The page names only the form. The image is reachable only through the form's own /Resources.
    return twoPageDocument(pdf,
                           {"q /Fm1 Do Q\n", "/XObject << /Fm1 " + ref(formId) + " >>", {}, {}, {}});
}

QByteArray inlineImagePdf(InlineCompression compression)
{
    RawPdf pdf;
    // Page 1 carries the inline image after its text. Page 2 is text only.
    return twoPageDocument(pdf, {inlineImageContent(compression), {}, {}, {}, {}});
}

QByteArray repairableXrefPdf()
{
    RawPdf pdf;
    // The same two pages with nothing added, differing only by an xrefShift of 37.
    return twoPageDocument(pdf, {}, {}, {}, 37);
}

QByteArray damagedPdf()
{
    QByteArray bytes = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    // The 2048 bytes after the header follow (7i + 3) mod 251, for example 3, 10, 17. No object,
    // cross-reference or trailer follows.
    for (int i = 0; i < 2048; ++i)
        bytes += char((i * 7 + 3) % 251);
    return bytes;
}

QByteArray nestedFormImagePdf()
{
    RawPdf pdf;
    // A uniform gray soft mask of 64 bytes, stored uncompressed and attached to the image as
    // /SMask.
    const int softMaskId = pdf.addStream("/Type /XObject /Subtype /Image /Width 8 /Height 8 "
                                         "/ColorSpace /DeviceGray /BitsPerComponent 8",
                                         QByteArray(ImageSide * ImageSide, '\x80'));
    const int imageId = addImage(pdf, "/SMask " + ref(softMaskId));
    // Chain: the page draws Fm1 (outer), which draws Fm2 (middle), which draws Fm3 (deepest),
    // which draws Im1. Each form's resources name only the next step.
    const int deepest = addForm(pdf, "/XObject << /Im1 " + ref(imageId) + " >>",
                                "q 200 0 0 150 72 400 cm /Im1 Do Q");
    const int middle = addForm(pdf, "/XObject << /Fm3 " + ref(deepest) + " >>", "/Fm3 Do");
    const int outer = addForm(pdf, "/XObject << /Fm2 " + ref(middle) + " >>", "/Fm2 Do");
    return twoPageDocument(pdf,
                           {"q /Fm1 Do Q\n", "/XObject << /Fm1 " + ref(outer) + " >>", {}, {}, {}});
}

QByteArray inheritedResourcesImagePdf()
{
    RawPdf pdf;
    const int imageId = addImage(pdf);
    const int formId = addForm(pdf, {}, "q 200 0 0 150 72 400 cm /Im1 Do Q");
    // Both /Fm1 and /Im1 are in the page's XObject dictionary. The form has no /Resources, so its
    // /Im1 resolves through the page that draws it.
    return twoPageDocument(
        pdf, {"/Fm1 Do\n", "/XObject << /Fm1 " + ref(formId) + " /Im1 " + ref(imageId) + " >>",
              {}, {}, {}});
}

QByteArray sharedFormImagePdf()
{
    RawPdf pdf;
    const int imageId = addImage(pdf);
    const int maskId = addImageMask(pdf);
    const int formId = addForm(pdf,
                               "/XObject << /Im1 " + ref(imageId) + " /Mk1 " + ref(maskId) + " >>",
                               "q 200 0 0 150 72 400 cm /Im1 Do Q "
                               "q 0 0 1 rg 50 0 0 50 300 400 cm /Mk1 Do Q");
    // Both pages get the same PageExtras, so both name one form object. That form draws the image,
    // then the stencil mask filled blue by 0 0 1 rg.
    const PageExtras page{"/Fm1 Do\n", "/XObject << /Fm1 " + ref(formId) + " >>", {}, {}, {}};
    return twoPageDocument(pdf, page, page);
}

QByteArray tilingPatternImagePdf()
{
    RawPdf pdf;
    const int imageId = addImage(pdf);
    // A coloured tiling pattern whose 20 by 20 cell draws the image scaled to fill it. Filling the
    // 200 by 200 rectangle repeats the image 10 by 10 times.
    const int patternId = pdf.addStream(
        "/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] "
        "/XStep 20 /YStep 20 /Resources << /XObject << /Im1 " +
            ref(imageId) + " >> >>",
        "20 0 0 20 0 0 cm /Im1 Do");
    return twoPageDocument(pdf, {"q /Pattern cs /P1 scn 72 300 200 200 re f Q\n",
                                 "/Pattern << /P1 " + ref(patternId) + " >>", {}, {}, {}});
}

QByteArray softMaskGroupImagePdf()
{
    RawPdf pdf;
    const int imageId = addImage(pdf);
    // This group is reached only as /G of the ExtGState's luminosity /SMask, so its image shapes
    // the blue rectangle's transparency instead of being painted as visible content.
    const int groupId = pdf.addStream(
        "/Type /XObject /Subtype /Form /BBox [0 0 612 792] "
        "/Group << /S /Transparency /CS /DeviceGray >> /Resources << /XObject << /Im1 " +
            ref(imageId) + " >> >>",
        "q 200 0 0 200 72 300 cm /Im1 Do Q");
    return twoPageDocument(
        pdf, {"q /GS1 gs 0 0 1 rg 72 300 200 200 re f Q\n",
              "/ExtGState << /GS1 << /Type /ExtGState /SMask << /Type /Mask /S /Luminosity /G " +
                  ref(groupId) + " >> >> >>",
              {}, {}, {}});
}

QByteArray annotationImagePdf()
{
    RawPdf pdf;
    const int stampImage = addImage(pdf);
    const int stampAppearance = addForm(pdf, "/XObject << /Im1 " + ref(stampImage) + " >>",
                                        "q 100 0 0 100 0 0 cm /Im1 Do Q");
    // A stamp whose normal appearance is a form drawing the image at 100 by 100, within the 100 by
    // 100 /Rect.
    const int stamp = pdf.add("<< /Type /Annot /Subtype /Stamp /Rect [300 400 400 500] "
                              "/AP << /N " +
                              ref(stampAppearance) + " >> >>");
    const int onImage = addImage(pdf);
    const int onAppearance = addForm(pdf, "/XObject << /Im1 " + ref(onImage) + " >>",
                                     "q 20 0 0 20 0 0 cm /Im1 Do Q");
    // The On state's down appearance draws an inline Flate image, so it has no resources of its
    // own.
    const int downAppearance = addForm(pdf, {}, inlineImageContent(InlineCompression::Flate));
    // Without resources of its own: it draws from the form's default resources.
    const int formImage = addImage(pdf);
    // The Off appearance names /DRIm, which appears only in the /AcroForm /DR dictionary.
    const int offAppearance = addForm(pdf, {}, "q 20 0 0 20 0 0 cm /DRIm Do Q");
    // The same Off form serves both /N and /D. /AS /On selects the On appearances, so Off is drawn
    // in no current state.
    const int checkBox = pdf.add(
        "<< /Type /Annot /Subtype /Widget /FT /Btn /T (Agree) /Rect [72 200 92 220] "
        "/V /On /AS /On /AP << /N << /On " +
        ref(onAppearance) + " /Off " + ref(offAppearance) + " >> /D << /On " +
        ref(downAppearance) + " /Off " + ref(offAppearance) + " >> >> >>");
    // Page 1 gets the stamp and the check box after the link. The check box is also the only entry
    // in /AcroForm /Fields, whose /DR supplies /DRIm.
    return twoPageDocument(pdf, {{}, {}, {}, ref(stamp) + " " + ref(checkBox), {}}, {},
                           "/AcroForm << /Fields [" + ref(checkBox) +
                               "] /DR << /XObject << /DRIm " + ref(formImage) + " >> >> >>");
}

QByteArray thumbnailPdf()
{
    RawPdf pdf;
    // Two identical images. One is page 1's /Thumb, the other is referenced only from page 2's
    // /PieceInfo private data.
    const int thumbnail = addImage(pdf);
    const int kept = addImage(pdf);
    return twoPageDocument(pdf, {{}, {}, {}, {}, "/Thumb " + ref(thumbnail)},
                           {{}, {}, {}, {}, "/PieceInfo << /Editor << /Private " + ref(kept) +
                                                " >> >>"});
}

QByteArray type3BitmapFontPdf(GlyphResources glyphResources)
{
    RawPdf pdf;
    const int glyphImage = addImageMask(pdf);
    // d1 gives a width of 8 and a glyph box of 0 0 8 8. Glyph A draws an inline 1-bit mask from
    // the same samples as glyphImage.
    const int glyphA = pdf.addStream({}, "8 0 0 0 8 8 d1\nq 8 0 0 8 0 0 cm\n"
                                         "BI /W 8 /H 8 /IM true /BPC 1 ID " +
                                             maskSamples() + "\nEI\nQ\n");
    // Glyph B draws /G1, which must resolve through the font's /Resources or, when the font has
    // none, through the page's.
    const int glyphB = pdf.addStream({}, "8 0 0 0 8 8 d1\nq 8 0 0 8 0 0 cm /G1 Do Q\n");
    const bool own = glyphResources == GlyphResources::Own;
    // FontMatrix 0.125 turns the 8-unit glyph box into 1 text unit, so at 24 Tf each glyph is 24
    // points wide. Differences [65 /A /B] maps codes 65 and 66 to /A and /B.
    const int font = pdf.add(
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 8 8] /FontMatrix [0.125 0 0 0.125 0 0] "
        "/CharProcs << /A " +
        ref(glyphA) + " /B " + ref(glyphB) +
        " >> /Encoding << /Type /Encoding /Differences [65 /A /B] >> /FirstChar 65 "
        "/LastChar 66 /Widths [8 8]" +
        (own ? " /Resources << /XObject << /G1 " + ref(glyphImage) + " >> >>" : QByteArray()) +
        " >>");
    const int imageId = addImage(pdf);
    // Without resources of its own the font's glyphs draw from the page's.
    const QByteArray pageXObjects = "/XObject << /Im1 " + ref(imageId) +
                                    (own ? QByteArray() : " /G1 " + ref(glyphImage)) + " >>";
    // The string ABBA shows codes 65, 66, 66, 65, so both glyph procedures run twice beside a
    // separate page image.
    return twoPageDocument(pdf, {"BT /T3 24 Tf 72 500 Td (ABBA) Tj ET\n"
                                 "q 100 0 0 100 300 400 cm /Im1 Do Q\n",
                                 pageXObjects, "/T3 " + ref(font), {}, {}});
}

QByteArray noPagesPdf()
{
    RawPdf pdf;
    // A page tree with no kids and /Count 0, and no other objects besides the catalog.
    const int pagesId = pdf.add("<< /Type /Pages /Kids [] /Count 0 >>");
    return pdf.document(pdf.add("<< /Type /Catalog /Pages " + ref(pagesId) + " >>"));
}

QByteArray pageTreeLoopPdf()
{
    RawPdf pdf;
    // The root is reserved first because both the page and the inner node name it as /Parent.
    const int pagesId = pdf.allocate();
    const int fontId = pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    const int contentId = pdf.addStream({}, textContent("Page tree loop"));
    const int pageId = pdf.add("<< /Type /Page /Parent " + ref(pagesId) +
                               " /MediaBox [0 0 612 792] /Resources << /Font << /F1 " +
                               ref(fontId) + " >> >> /Contents " + ref(contentId) + " >>");
    // The inner node lists the root as its only kid, closing a cycle. The root's /Count 2 covers
    // the page and the inner node, though only one page leaf exists.
    const int innerId = pdf.add("<< /Type /Pages /Parent " + ref(pagesId) + " /Kids [" +
                                ref(pagesId) + "] /Count 1 >>");
    pdf.define(pagesId, "<< /Type /Pages /Kids [" + ref(pageId) + " " + ref(innerId) +
                            "] /Count 2 >>");
    return pdf.document(pdf.add("<< /Type /Catalog /Pages " + ref(pagesId) + " >>"));
}

QByteArray deepPageTreePdf(int depth)
{
    RawPdf pdf;
    const int fontId = pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    const int contentId = pdf.addStream({}, textContent("Deep page tree"));
    // depth must be at least 1, since nodes.last() and nodes.first() need a node.
    QList<int> nodes;
    for (int i = 0; i < depth; ++i)
        nodes.append(pdf.allocate());
    const int pageId = pdf.add("<< /Type /Page /Parent " + ref(nodes.last()) +
                               " /MediaBox [0 0 612 792] /Resources << /Font << /F1 " +
                               ref(fontId) + " >> >> /Contents " + ref(contentId) + " >>");
    // Example with depth 3: n0 → n1 → n2 → page. Every node has /Count 1, and only n0, the root,
    // lacks /Parent.
    for (int i = 0; i < depth; ++i) {
        const int kid = i + 1 < depth ? nodes[i + 1] : pageId;
        pdf.define(nodes[i], "<< /Type /Pages /Kids [" + ref(kid) + "] /Count 1" +
                                 (i > 0 ? " /Parent " + ref(nodes[i - 1]) : QByteArray()) +
                                 " >>");
    }
    return pdf.document(pdf.add("<< /Type /Catalog /Pages " + ref(nodes.first()) + " >>"));
}

QByteArray deeplyNestedPdf()
{
    constexpr int Depth = 100000;
    // 100,000 opening brackets followed by as many closing ones, 200,000 bytes in all.
    const QByteArray arrays = QByteArray(Depth, '[') + QByteArray(Depth, ']');
    // Dictionaries nested 100,000 deep through key /A, 900,000 bytes in all. The innermost reads
    // "<< /A >>".
    const QByteArray dictionaries = QByteArray("<< /A ").repeated(Depth) + QByteArray(">> ").repeated(Depth);
    RawPdf pdf;
    // Both nestings go into page 1's dictionary as entries of no standard meaning.
    return twoPageDocument(pdf, {{}, {}, {}, {}, "/Deep " + arrays + " /Deeper " + dictionaries});
}

QByteArray formLoopPdf()
{
    RawPdf pdf;
    // Both forms are reserved before either is defined, since each names the other in its
    // resources.
    const int first = pdf.allocate();
    const int second = pdf.allocate();
    const int firstImage = addImage(pdf);
    const int secondImage = addImage(pdf);
    // Fm1 draws Fm2 at half scale and then Im1. Fm2 draws Fm1 again and then Im2, so drawing never
    // ends on its own.
    pdf.defineStream(first,
                     "/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /XObject << "
                     "/Fm2 " + ref(second) + " /Im1 " + ref(firstImage) + " >> >>",
                     "q 0.5 0 0 0.5 0 0 cm /Fm2 Do Q q 200 0 0 150 72 400 cm /Im1 Do Q");
    pdf.defineStream(second,
                     "/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /XObject << "
                     "/Fm1 " + ref(first) + " /Im2 " + ref(secondImage) + " >> >>",
                     "/Fm1 Do q 50 0 0 50 300 400 cm /Im2 Do Q");
    return twoPageDocument(pdf,
                           {"/Fm1 Do\n", "/XObject << /Fm1 " + ref(first) + " >>", {}, {}, {}});
}

QByteArray manyObjectsPdf(int objectCount, int declaredCount)
{
    // 1 pages, 2 font, 3 content, 4 page, 5 catalog, 6 the object stream,
    // then objectCount nulls inside it, then the cross-reference stream.
    QByteArray out = "%PDF-1.5\n%\xE2\xE3\xCF\xD3\n";
    // offsets holds each object's byte position. add numbers objects by count, so the first added
    // is object 1 and the object stream is object 6.
    QList<qsizetype> offsets;
    const auto add = [&](const QByteArray& body) {
        offsets.append(out.size());
        out += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    const auto stream = [](const QByteArray& entries, const QByteArray& data) {
        return "<< " + entries + " /Length " + QByteArray::number(data.size()) + " >>\nstream\n" +
               data + "\nendstream";
    };
    add("<< /Type /Pages /Kids [4 0 R] /Count 1 >>");
    add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    add(stream({}, textContent("Many objects")));
    add("<< /Type /Page /Parent 1 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 2 0 R "
        ">> >> /Contents 3 0 R >>");
    add("<< /Type /Catalog /Pages 1 0 R >>");
    constexpr int First = 7;
    QByteArray header;
    header.reserve(qsizetype(objectCount) * 16);
    // Each pair gives an object number and its offset from /First. "null " is 5 bytes, so object i
    // starts at 5i; three objects give "7 0 8 5 9 10 ".
    for (int i = 0; i < objectCount; ++i)
        header += QByteArray::number(First + i) + ' ' + QByteArray::number(5 * qint64(i)) + ' ';
    const QByteArray objects = QByteArray("null ").repeated(objectCount);
    // /First is the header's length, the point in the decoded stream where the first object
    // starts.
    add(stream("/Type /ObjStm /N " + QByteArray::number(objectCount) + " /First " +
                   QByteArray::number(header.size()) + " /Filter /FlateDecode",
               flateEncode(header + objects, 1)));

    // The cross-reference stream takes the number after the last compressed object; objectCount 3
    // gives 10.
    const int xrefId = First + objectCount;
    QByteArray rows;
    rows.reserve(qsizetype(xrefId + 1) * 9);
    // Each row is 9 bytes, matching /W [1 4 4]: a type byte, then two 32-bit fields, most
    // significant byte first.
    const auto row = [&rows](int type, quint32 field2, quint32 field3) {
        rows += char(type);
        for (const quint32 field : {field2, field3}) {
            for (int shift = 24; shift >= 0; shift -= 8)
                rows += char((field >> shift) & 0xFF);
        }
    };
    // Row 0 is the head of the free list with generation 65535.
    row(0, 0, 65535);
    // Type 1 rows give the byte offsets of objects 1 to 6, in the order they were added.
    for (const qsizetype offset : offsets)
        row(1, quint32(offset), 0);
    // Type 2 rows place object First + i in object stream 6 at index i.
    for (int i = 0; i < objectCount; ++i)
        row(2, 6, quint32(i));
    // Taken before the xref object is written, so both its own row and startxref point at its
    // "obj" line.
    const qsizetype xrefOffset = out.size();
    row(1, quint32(xrefOffset), 0);
    const QByteArray data = flateEncode(rows, 1);
    // A positive declaredCount overrides /Size, while /Index [0 xrefId + 1] still describes
    // exactly the rows written.
    const int size = declaredCount > 0 ? declaredCount : xrefId + 1;
    out += QByteArray::number(xrefId) + " 0 obj\n<< /Type /XRef /Size " + QByteArray::number(size) +
           " /Index [0 " + QByteArray::number(xrefId + 1) +
           "] /W [1 4 4] /Root 5 0 R /Filter /FlateDecode /Length " +
           QByteArray::number(data.size()) + " >>\nstream\n" + data + "\nendstream\nendobj\n" +
           "startxref\n" + QByteArray::number(xrefOffset) + "\n%%EOF\n";
    return out;
}

// Flate data of head followed by mebibytes MiB of blanks, small whatever
// the size: deflate blocks that end in a full flush stand alone, so one
// block of a mebibyte of blanks, repeated, inflates to any size; the
// checksum is combined to match.
QByteArray inflatingData(const QByteArray& head, int mebibytes)
{
    const QByteArray blanks(1 << 20, ' ');
    z_stream zs{};
    deflateInit(&zs, 9);
    // Each output buffer is sized in advance for one deflate call. truncate then keeps only the
    // bytes written. start also receives the two-byte zlib header that deflateInit adds.
    QByteArray start(int(head.size()) + (1 << 16), '\0');
    QByteArray block(1 << 16, '\0');
    const auto deflateAll = [&zs](const QByteArray& in, QByteArray& out) {
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        zs.avail_in = uInt(in.size());
        zs.next_out = reinterpret_cast<Bytef*>(out.data());
        zs.avail_out = uInt(out.size());
        deflate(&zs, Z_FULL_FLUSH);
        out.truncate(out.size() - qsizetype(zs.avail_out));
    };
    deflateAll(head, start);
    deflateAll(blanks, block);
    // The stream is never finished, so the closing block and checksum are appended by hand below.
    deflateEnd(&zs);
    // adler32 starts from 1. Each combine appends the checksum of another 1 MiB of blanks, e.g.
    // twice for 2 MiB.
    uLong checksum = adler32(1, reinterpret_cast<const Bytef*>(head.data()), uInt(head.size()));
    const uLong blockChecksum =
        adler32(1, reinterpret_cast<const Bytef*>(blanks.data()), uInt(blanks.size()));
    for (int i = 0; i < mebibytes; ++i)
        checksum = adler32_combine(checksum, blockChecksum, blanks.size());
    // Example with 2 MiB: the head's output, the blanks block twice, the empty final block and a
    // 4-byte checksum, inflating to the head plus 2 MiB.
    QByteArray data = start + block.repeated(mebibytes);
    data += QByteArray("\x03\x00", 2); // the final, empty block
    // The Adler-32 value is written most significant byte first, as the zlib trailer requires.
    for (int shift = 24; shift >= 0; shift -= 8)
        data += char((checksum >> shift) & 0xFF);
    return data;
}

QByteArray inflationBombPdf(int gibibytes)
{
    // Each gibibyte is 1024 one-mebibyte blocks, so 1 yields 1024 copies of the same compressed
    // block after the page text.
    const QByteArray data = inflatingData(textContent("Inflation"), gibibytes * 1024);

    RawPdf pdf;
    const int pagesId = pdf.allocate();
    const int fontId = pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    const int contentId = pdf.addStream("/Filter /FlateDecode", data);
    const int pageId = pdf.add("<< /Type /Page /Parent " + ref(pagesId) +
                               " /MediaBox [0 0 612 792] /Resources << /Font << /F1 " +
                               ref(fontId) + " >> >> /Contents " + ref(contentId) + " >>");
    pdf.define(pagesId, "<< /Type /Pages /Kids [" + ref(pageId) + "] /Count 1 >>");
    return pdf.document(pdf.add("<< /Type /Catalog /Pages " + ref(pagesId) + " >>"));
}

QByteArray sharedNameMeaningsPdf()
{
    RawPdf pdf;
    const int pagesId = pdf.allocate();
    const int fontId = pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                               "/Encoding /WinAnsiEncoding >>");
    // Noise, large enough that removing it shows in the file's size.
    QByteArray noise;
    // 3072 bytes fill 32 × 32 RGB pixels. A fixed seed and the top byte of each state make the
    // noise the same on every run, and it is stored uncompressed.
    quint32 state = 1;
    for (int i = 0; i < 32 * 32 * 3; ++i) {
        state = state * 1103515245u + 12345u;
        noise += char(state >> 24);
    }
    const int imageId = pdf.addStream("/Type /XObject /Subtype /Image /Width 32 /Height 32 "
                                      "/ColorSpace /DeviceRGB /BitsPerComponent 8",
                                      noise);
    const int formId = addForm(pdf, "/Font << /F1 " + ref(fontId) + " >>",
                               "BT /F1 14 Tf 72 500 Td (Drawn by the form on page 2) Tj ET");
    // Both pages share this content stream. Its /X is the image on page 1 and the form on page 2,
    // so the name means something different on each page.
    const int contentId =
        pdf.addStream("", textContent("One content on two pages") + "q /X Do Q\n");
    QByteArray kids;
    for (const int xobject : {imageId, formId}) {
        kids += ref(pdf.add("<< /Type /Page /Parent " + ref(pagesId) +
                            " /MediaBox [0 0 612 792] /Resources << /Font << /F1 " + ref(fontId) +
                            " >> /XObject << /X " + ref(xobject) + " >> >> /Contents " +
                            ref(contentId) + " >>")) +
                " ";
    }
    pdf.define(pagesId, "<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count 2 >>");
    return pdf.document(pdf.add("<< /Type /Catalog /Pages " + ref(pagesId) + " >>"));
}

QByteArray sharedContentPartsPdf(int pageCount, int partMebibytes, bool inlineImage)
{
    RawPdf pdf;
    const int pagesId = pdf.allocate();
    const int fontId = pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    const int imageId = addImage(pdf);
    // One indirect resources dictionary serves every page, naming the font and the image.
    const int resourcesId = pdf.add("<< /Font << /F1 " + ref(fontId) + " >> /XObject << /Im1 " +
                                    ref(imageId) + " >> >>");
    const QByteArray image = inlineImage ? inlineImageContent(InlineCompression::None)
                                         : QByteArray("q 200 0 0 150 72 400 cm /Im1 Do Q\n");
    // Two Flate parts shared by all pages. The first inflates to the text and image drawing plus
    // partMebibytes MiB of blanks, the second to a line feed plus the same amount.
    const QByteArray parts =
        ref(pdf.addStream("/Filter /FlateDecode",
                          inflatingData(textContent("Shared parts") + image, partMebibytes))) +
        " " + ref(pdf.addStream("/Filter /FlateDecode", inflatingData("\n", partMebibytes)));
    QByteArray kids;
    for (int i = 0; i < pageCount; ++i) {
        kids += ref(pdf.add("<< /Type /Page /Parent " + ref(pagesId) +
                            " /MediaBox [0 0 612 792] /Resources " + ref(resourcesId) +
                            " /Contents [" + parts + "] >>")) +
                " ";
    }
    pdf.define(pagesId, "<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " +
                            QByteArray::number(pageCount) + " >>");
    return pdf.document(pdf.add("<< /Type /Catalog /Pages " + ref(pagesId) + " >>"));
}

QByteArray inflatingPagesPdf(int pageCount, int pageMebibytes)
{
    RawPdf pdf;
    const int pagesId = pdf.allocate();
    const int fontId = pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    const QByteArray data = inflatingData(textContent("Inflating page"), pageMebibytes);
    QByteArray kids;
    for (int i = 0; i < pageCount; ++i) {
        // Unlike sharedContentPartsPdf, each page gets its own stream object, though all of them
        // hold the same bytes.
        const int contentId = pdf.addStream("/Filter /FlateDecode", data);
        kids += ref(pdf.add("<< /Type /Page /Parent " + ref(pagesId) +
                            " /MediaBox [0 0 612 792] /Resources << /Font << /F1 " + ref(fontId) +
                            " >> >> /Contents " + ref(contentId) + " >>")) +
                " ";
    }
    pdf.define(pagesId, "<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " +
                            QByteArray::number(pageCount) + " >>");
    return pdf.document(pdf.add("<< /Type /Catalog /Pages " + ref(pagesId) + " >>"));
}

namespace
{

// Base64 as XMP writers store it: lines of 76 characters joined by the
// character reference of a line feed.
QByteArray xmpBase64(const QByteArray& data)
{
    // Example: 200 base64 characters become 76, "&#xA;", 76, "&#xA;", 48.
    const QByteArray text = data.toBase64();
    QByteArray wrapped;
    for (qsizetype at = 0; at < text.size(); at += 76)
        wrapped += (at > 0 ? "&#xA;" : "") + text.mid(at, 76);
    return wrapped;
}

QByteArray pngSamples()
{
    QImage image(ImageSide, ImageSide, QImage::Format_RGB32);
    image.fill(qRgb(200, 40, 40));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A ZIP archive whose members are stored as they are.
QByteArray storedZip(const QList<std::pair<QByteArray, QByteArray>>& members)
{
    const auto le16 = [](QByteArray& out, quint16 value) {
        out += char(value & 0xFF);
        out += char(value >> 8);
    };
    const auto le32 = [&le16](QByteArray& out, quint32 value) {
        le16(out, quint16(value & 0xFFFF));
        le16(out, quint16(value >> 16));
    };
    QByteArray out;
    QByteArray directory;
    for (const auto& [name, data] : members) {
        // crc32 starts from 0. Because members are stored, the compressed and uncompressed sizes
        // written below are both data.size().
        const auto crc = quint32(
            crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
        // The local header's offset is kept for the central directory entry that points back to
        // it.
        const auto offset = quint32(out.size());
        out += "PK\x03\x04";
        // Version needed 10, then zero flags, method, time and date.
        le16(out, 10);
        le16(out, 0);
        le16(out, 0); // stored
        le16(out, 0);
        le16(out, 0);
        le32(out, crc);
        le32(out, quint32(data.size()));
        le32(out, quint32(data.size()));
        le16(out, quint16(name.size()));
        le16(out, 0);
        out += name + data;
        directory += "PK\x01\x02";
        // Version made by 20 and needed 10, then zero flags, method, time and date.
        le16(directory, 20);
        le16(directory, 10);
        le16(directory, 0);
        le16(directory, 0);
        le16(directory, 0);
        le16(directory, 0);
        le32(directory, crc);
        le32(directory, quint32(data.size()));
        le32(directory, quint32(data.size()));
        le16(directory, quint16(name.size()));
        // Zero extra field length, comment length, starting disk and internal attributes.
        for (int i = 0; i < 4; ++i)
            le16(directory, 0);
        le32(directory, 0);
        // External attributes are zero. The offset leads back to this member's local header.
        le32(directory, offset);
        directory += name;
    }
    const auto directoryOffset = quint32(out.size());
    out += directory;
    // End of central directory: both disk numbers 0, the member count twice, the directory's size
    // and offset, and no comment.
    out += "PK\x05\x06";
    le16(out, 0);
    le16(out, 0);
    le16(out, quint16(members.size()));
    le16(out, quint16(members.size()));
    le32(out, quint32(directory.size()));
    le32(out, directoryOffset);
    le16(out, 0);
    return out;
}

} // namespace

QByteArray xmpThumbnailsPdf()
{
    // The document's packet: title, dates, PDF/A identification, a custom
    // schema, and a thumbnail of the page (the newer prefixes).
    const QByteArray documentPacket =
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
        "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
        "    xmlns:xmpGImg=\"http://ns.adobe.com/xap/1.0/g/img/\"\n"
        "    xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\"\n"
        "    xmlns:trip=\"http://example.org/ns/trip/1.0/\">\n"
        "   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">Holiday report</rdf:li></rdf:Alt>"
        "</dc:title>\n"
        "   <dc:creator><rdf:Seq><rdf:li>Ada Example</rdf:li></rdf:Seq></dc:creator>\n"
        "   <xmp:CreateDate>2021-06-01T10:00:00+02:00</xmp:CreateDate>\n"
        "   <xmp:ModifyDate>2021-06-02T11:30:00+02:00</xmp:ModifyDate>\n"
        "   <xmp:Thumbnails>\n"
        "    <rdf:Alt>\n"
        "     <rdf:li rdf:parseType=\"Resource\">\n"
        "      <xmpGImg:width>8</xmpGImg:width>\n"
        "      <xmpGImg:height>8</xmpGImg:height>\n"
        "      <xmpGImg:format>JPEG</xmpGImg:format>\n"
        "      <xmpGImg:image>" +
        xmpBase64(jpegSamples()) +
        "</xmpGImg:image>\n"
        "     </rdf:li>\n"
        "    </rdf:Alt>\n"
        "   </xmp:Thumbnails>\n"
        "   <pdfaid:part>2</pdfaid:part>\n"
        "   <pdfaid:conformance>B</pdfaid:conformance>\n"
        "   <trip:Place>Lakeside</trip:Place>\n"
        "  </rdf:Description>\n"
        " </rdf:RDF>\n"
        "</x:xmpmeta>\n" +
        QByteArray(200, ' ') + "\n<?xpacket end=\"w\"?>";
    // A page's packet, compressed, in the older prefixes.
    const QByteArray pagePacket =
        "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
        "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
        "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
        "<rdf:Description rdf:about='' xmlns:xap='http://ns.adobe.com/xap/1.0/' "
        "xmlns:xapGImg='http://ns.adobe.com/xap/1.0/g/img/'>"
        "<xap:ModifyDate>2004-03-04T05:06:07Z</xap:ModifyDate>"
        "<xap:Thumbnails><rdf:Alt><rdf:li rdf:parseType='Resource'>"
        "<xapGImg:format>JPEG</xapGImg:format><xapGImg:image>" +
        xmpBase64(jpegSamples()) +
        "</xapGImg:image></rdf:li></rdf:Alt></xap:Thumbnails>"
        "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end='r'?>";
    RawPdf pdf;
    const int pageMetadata =
        pdf.addStream("/Type /Metadata /Subtype /XML /Filter /FlateDecode", flateEncode(pagePacket));
    // The page packet goes on page 1's /Metadata. The document packet replaces the default catalog
    // metadata, with xrefShift left at 0.
    return twoPageDocument(pdf, {{}, {}, {}, {}, "/Metadata " + ref(pageMetadata)}, {}, {}, 0,
                           documentPacket);
}

QByteArray privateDataPdf()
{
    RawPdf pdf;
    // Application data as an editor keeps it: the artwork with its photo.
    const auto privateData = [&pdf](const QByteArray& application) {
        // Each call adds a new private stream, so the three calls yield three blocks. It returns
        // /PieceInfo and /LastModified entries for whatever dictionary receives them.
        const int block = pdf.addStream("/Filter /FlateDecode",
                                        flateEncode("%AI12_CompressedData\n" + jpegSamples()));
        return "/PieceInfo << /" + application + " << /LastModified (D:20210601100000Z) "
               "/Private << /AIPrivateData1 " + ref(block) + " /NumBlock 1 >> >> >> "
               "/LastModified (D:20210601100000Z)";
    };
    const int formId = pdf.addStream(
        "/Type /XObject /Subtype /Form /BBox [0 0 612 792] " + privateData("Photoshop"),
        "0 0 1 rg 72 300 100 100 re f");
    // The Illustrator data sits on page 1's dictionary, the Photoshop data on the form, and the
    // InDesign data on the catalog.
    return twoPageDocument(pdf,
                           {"/Fm1 Do\n", "/XObject << /Fm1 " + ref(formId) + " >>", {}, {},
                            privateData("Illustrator")},
                           {}, privateData("InDesign"));
}

QByteArray hybridSourcePdf()
{
    RawPdf pdf;
    // Four members stored uncompressed, mimetype first. Both PNGs are the same red image.
    const QByteArray source = storedZip({
        {"mimetype", "application/vnd.oasis.opendocument.text"},
        {"content.xml", "<office:document-content/>"},
        {"Pictures/photo.png", pngSamples()},
        {"Thumbnails/thumbnail.png", pngSamples()},
    });
    const int sourceId = pdf.addStream("/Filter /FlateDecode", flateEncode(source));
    // The ZIP is Flate-compressed and named only from the trailer, paired with a name string. No
    // page or catalog entry leads to it.
    pdf.setTrailerEntries("/AdditionalStreams [(/document.odt) " + ref(sourceId) + "]");
    return twoPageDocument(pdf, {});
}

QByteArray jpegAttachmentPdf()
{
    RawPdf pdf;
    const int imageId = addImage(pdf);
    // #2F writes a slash inside a PDF name, so the subtype reads image/jpeg. The JPEG is
    // Flate-compressed within the embedded file.
    const int fileId = pdf.addStream("/Type /EmbeddedFile /Subtype /image#2Fjpeg /Filter /FlateDecode",
                                     flateEncode(jpegSamples()));
    const int annotation =
        pdf.add("<< /Type /Annot /Subtype /FileAttachment /Rect [400 700 420 720] "
                "/Contents (Photo) /FS << /Type /Filespec /F (photo.jpg) /UF (photo.jpg) "
                "/EF << /F " + ref(fileId) + " >> >> >>");
    // The page draws its own image as well. The JPEG itself is reached only through the attachment
    // annotation.
    return twoPageDocument(pdf, {"q 200 0 0 150 72 400 cm /Im1 Do Q\n",
                                 "/XObject << /Im1 " + ref(imageId) + " >>", {}, ref(annotation),
                                 {}});
}

QByteArray xfaImagesPdf()
{
    RawPdf pdf;
    // The form's XML in four packets, as form designers write it.
    const QList<QByteArray> packets = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xdp:xdp xmlns:xdp=\"http://ns.adobe.com/xdp/\">",
        "<template xmlns=\"http://www.xfa.org/schema/xfa-template/3.3/\"><subform name=\"form1\">"
        "<draw name=\"Logo\"><value><image contentType=\"image/jpeg\">" +
            jpegSamples().toBase64() +
            "</image></value></draw><field name=\"Name\"><ui><textEdit/></ui></field>"
            "<field name=\"Photo\"><ui><imageEdit/></ui></field></subform></template>",
        "<xfa:datasets xmlns:xfa=\"http://www.xfa.org/schema/xfa-data/1.0/\"><xfa:data><form1>"
        "<Name>Ada Example</Name><Photo xfa:contentType=\"image/png\" href=\"\">" +
            pngSamples().toBase64() + "</Photo></form1></xfa:data></xfa:datasets>",
        "</xdp:xdp>\n",
    };
    // Packets and names pair by index, each packet Flate-compressed in its own stream.
    const char* names[] = {"preamble", "template", "datasets", "postamble"};
    QByteArray xfa;
    for (int i = 0; i < 4; ++i)
        xfa += pdfString(names[i]) + " " +
               ref(pdf.addStream("/Filter /FlateDecode", flateEncode(packets[i]))) + " ";
    return twoPageDocument(pdf, {}, {}, "/AcroForm << /Fields [] /XFA [" + xfa.trimmed() + "] >>");
}

QByteArray strayOperandDoPdf()
{
    RawPdf pdf;
    const int imageId = addImage(pdf);
    // The first Do receives two /Im1 operands and the second receives none.
    return twoPageDocument(pdf, {"q 200 0 0 150 72 400 cm /Im1 /Im1 Do Do Q\n",
                                 "/XObject << /Im1 " + ref(imageId) + " >>", {}, {}, {}});
}

QByteArray undecodableContentPartPdf()
{
    RawPdf pdf;
    const int pagesId = pdf.allocate();
    const int fontId = pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                               "/Encoding /WinAnsiEncoding >>");
    const int text = pdf.addStream({}, textContent("Contents in three parts"));
    // /NoSuchDecode names no filter, so the middle part of three cannot be decoded.
    const int unreadable = pdf.addStream("/Filter /NoSuchDecode", "q Q\n");
    // The third part is Flate-compressed content whose inline image is itself Flate-compressed.
    const int image = pdf.addStream("/Filter /FlateDecode",
                                    flateEncode(inlineImageContent(InlineCompression::Flate)));
    const int pageId = pdf.add("<< /Type /Page /Parent " + ref(pagesId) +
                               " /MediaBox [0 0 612 792] /Resources << /Font << /F1 " +
                               ref(fontId) + " >> >> /Contents [" + ref(text) + " " +
                               ref(unreadable) + " " + ref(image) + "] >>");
    pdf.define(pagesId, "<< /Type /Pages /Kids [" + ref(pageId) + "] /Count 1 >>");
    return pdf.document(pdf.add("<< /Type /Catalog /Pages " + ref(pagesId) + " >>"));
}

QByteArray type3GlyphSharesPageImagePdf(Type3Sharing sharing)
{
    RawPdf pdf;
    const int glyphImage = addImageMask(pdf);
    const int pageImage = addImage(pdf);
    const int glyph = pdf.addStream({}, "8 0 0 0 8 8 d1\nq 8 0 0 8 0 0 cm /G1 Do Q\n");
    // The font and the resources dictionary are reserved together because each refers to the
    // other.
    const int fontId = pdf.allocate();
    const int resourcesId = pdf.allocate();
    const int helvetica = pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                                  "/Encoding /WinAnsiEncoding >>");
    const bool unused = sharing == Type3Sharing::UnusedFontDrawingPageImage;
    // Unused: the glyph draws the very image the page draws; otherwise the
    // font's resources are the page's own dictionary.
    pdf.define(fontId,
               "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 8 8] "
               "/FontMatrix [0.125 0 0 0.125 0 0] /CharProcs << /A " +
                   ref(glyph) +
                   " >> /Encoding << /Type /Encoding /Differences [65 /A] >> /FirstChar 65 "
                   "/LastChar 65 /Widths [8]" +
                   (unused ? QByteArray() : " /Resources " + ref(resourcesId)) + " >>");
    // When shared, /G1 is the glyph mask and the font's /Resources is this same dictionary. When
    // unused, /G1 and /Im1 both name the page image.
    pdf.define(resourcesId, "<< /Font << /F1 " + ref(helvetica) + " /T3 " + ref(fontId) +
                                " >> /XObject << /G1 " + ref(unused ? pageImage : glyphImage) +
                                " /Im1 " + ref(pageImage) + " >> >>");
    const int pagesId = pdf.allocate();
    const QByteArray drawing = unused ? QByteArray("BT /F1 16 Tf 72 700 Td (No Type3 text) Tj ET\n")
                                      : QByteArray("BT /T3 24 Tf 72 500 Td (AAA) Tj ET\n");
    const int content =
        pdf.addStream({}, drawing + "q 100 0 0 100 300 400 cm /Im1 Do Q\n");
    const int pageId = pdf.add("<< /Type /Page /Parent " + ref(pagesId) +
                               " /MediaBox [0 0 612 792] /Resources " + ref(resourcesId) +
                               " /Contents " + ref(content) + " >>");
    pdf.define(pagesId, "<< /Type /Pages /Kids [" + ref(pageId) + "] /Count 1 >>");
    return pdf.document(pdf.add("<< /Type /Catalog /Pages " + ref(pagesId) + " >>"));
}

QByteArray sizeInTextPdf()
{
    RawPdf pdf;
    // Page 1 draws the image. Page 2 shows, as plain text, a string that looks like trailer keys.
    const int imageId = addImage(pdf);
    // Near the end of the file, where the cross-reference data is.
    return twoPageDocument(
        pdf, {"q 200 0 0 150 72 400 cm /Im1 Do Q\n", "/XObject << /Im1 " + ref(imageId) + " >>",
              {}, {}, {}},
        {"BT /F1 11 Tf 72 600 Td (/Size 3000000 /Root 1 0 R) Tj ET\n", {}, {}, {}, {}});
}

QByteArray pagesTimesNamesPdf(int pageCount)
{
    RawPdf pdf;
    const int pagesId = pdf.allocate();
    const int fontId = pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    const int imageId = addImage(pdf);
    QByteArray names;
    // Names /Im0 to /Im{pageCount - 1} all refer to one image; with 3 pages that gives /Im0, /Im1
    // and /Im2. Each page sees every name in the shared dictionary and draws only its own.
    for (int i = 0; i < pageCount; ++i)
        names += "/Im" + QByteArray::number(i) + " " + ref(imageId) + " ";
    const int xobjectsId = pdf.add("<< " + names + ">>");
    QByteArray kids;
    for (int i = 0; i < pageCount; ++i) {
        const int content = pdf.addStream(
            {}, "BT /F1 9 Tf 72 700 Td (Page " + QByteArray::number(i + 1) +
                    ") Tj ET q 50 0 0 50 72 400 cm /Im" + QByteArray::number(i) + " Do Q");
        // Resources of the page's own, naming the shared dictionary.
        kids += ref(pdf.add("<< /Type /Page /Parent " + ref(pagesId) +
                            " /MediaBox [0 0 612 792] /Resources << /Font << /F1 " +
                            ref(fontId) + " >> /XObject " + ref(xobjectsId) +
                            " >> /Contents " + ref(content) + " >>")) +
                " ";
    }
    pdf.define(pagesId, "<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " +
                            QByteArray::number(pageCount) + " >>");
    return pdf.document(pdf.add("<< /Type /Catalog /Pages " + ref(pagesId) + " >>"));
}

} // namespace tarnwell::pdf_fixtures
