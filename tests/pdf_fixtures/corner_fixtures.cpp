/*
 * Builds one-page PDF fixtures, one for each Corner value, each placing a picture where a page's
 * ordinary drawing does not reach it, or holding markup that is costly to parse. cornerPdf
 * switches on the value and assembles the bytes with a RawPdf. Small helpers supply the parts: an
 * 8 by 8 JPEG and PNG made with QImage, XFA packets, XMP packets in several encodings, and
 * RunLength data. document() then wraps whatever a case adds into a catalog, a one-node page tree
 * and a single page of Helvetica text. Objects are added before the dictionaries that name them,
 * except the page tree node, which is reserved first and defined after its page.
 */
#include "corner_fixtures.h"

#include "raw_pdf.h"

#include <QBuffer>
#include <QImage>

namespace tarnwell::pdf_fixtures
{

namespace
{

// Builds an indirect reference to generation 0 of the object; for example, ref(12) gives "12 0 R".
QByteArray ref(int id)
{
    return QByteArray::number(id) + " 0 R";
}

// An 8 by 8 gradient saved as JPEG at quality 90. x * 30 and y * 30 reach at most 210, so every
// channel stays within 0 to 255.
QByteArray jpeg()
{
    QImage image(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, qRgb(x * 30, y * 30, 90));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// An 8 by 8 PNG of one flat green, for the cases that need a picture in a format other than JPEG.
QByteArray png()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(qRgb(40, 160, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// RunLength: literal runs of up to 128 bytes, then the end marker.
QByteArray runLengthEncode(const QByteArray& data)
{
    QByteArray out;
    // Example: 300 bytes give runs of 128, 128 and 44 bytes with length bytes 127, 127 and 43, so
    // 304 bytes come out, end marker included. Empty input yields the marker alone.
    for (qsizetype at = 0; at < data.size(); at += 128) {
        const QByteArray run = data.mid(at, 128);
        // A length byte n from 0 to 127 means the next n + 1 bytes are copied as they are, so a
        // full run of 128 is written as 127.
        out += char(run.size() - 1);
        out += run;
    }
    out += char(128);
    return out;
}

// An 8 by 8 inline image, uncompressed; no byte pair reads as "EI".
QByteArray inlineImage()
{
    // The 64 bytes are exactly the 8 by 8 gray samples at 8 bits that /W 8 /H 8 /CS /G /BPC 8 asks
    // for. The cm before it scales the unit image to 100 by 100 points at (72, 400).
    return "q 100 0 0 100 72 400 cm\nBI /W 8 /H 8 /CS /G /BPC 8\nID " + QByteArray(64, '\x60') +
           "\nEI\nQ\n";
}

// Filled by position as {content, resources, entries}, so callers write {{}, {}, "..."} to set
// only further page dictionary entries.
struct Page {
    QByteArray content;   // drawn after the text
    QByteArray resources; // further /Resources entries
    QByteArray entries;   // further page dictionary entries
};

// Catalog, page tree and one page of text with what is given.
QByteArray document(RawPdf& pdf, const Page& page, const QByteArray& catalogEntries = {},
                    const QByteArray& pagesEntries = {}, const QByteArray& pageResources = {})
{
    // The page tree node is reserved first because the page names it as /Parent, while the node's
    // /Kids needs the page's id, which exists only once the page is added.
    const int pagesId = pdf.allocate();
    const int fontId = pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                               "/Encoding /WinAnsiEncoding >>");
    // The stream dictionary is left empty. page.content follows the line of text, so whatever a
    // case draws lands on the same page after the text.
    const int contentId = pdf.addStream(
        "", "BT /F1 14 Tf 72 760 Td (A page of text beside a picture in a corner) Tj ET\n" +
                page.content);
    // A non-empty pageResources replaces the whole /Resources entry, key included. Otherwise the
    // page gets font /F1 and page.resources inside one dictionary.
    const QByteArray resources =
        pageResources.isEmpty()
            ? "/Resources << /Font << /F1 " + ref(fontId) + " >> " + page.resources + " >>"
            : pageResources;
    const int pageId =
        pdf.add("<< /Type /Page /Parent " + ref(pagesId) + " /MediaBox [0 0 612 792] " + resources +
                " /Contents " + ref(contentId) + " " + page.entries + " >>");
    // Resources for the page to inherit, unless given.
    const QByteArray inherited = pagesEntries.contains("/Resources")
                                     ? QByteArray()
                                     : " /Resources << /Font << /F1 " + ref(fontId) + " >> >>";
    // When pagesEntries carries its own /Resources, that dictionary is what the page could
    // inherit, and no font is added to the node. The page's own /Resources still names /F1 and,
    // being the page's own, is the one that applies.
    pdf.define(pagesId, "<< /Type /Pages /Kids [" + ref(pageId) + "] /Count 1 " + pagesEntries +
                            inherited + " >>");
    // The catalog is added last, once the page tree node's id exists. Its id is what pdf.document
    // receives as the root.
    return pdf.document(
        pdf.add("<< /Type /Catalog /Pages " + ref(pagesId) + " " + catalogEntries + " >>"));
}

// The template draws a base64 JPEG logo held in the XML and declares an image field named Photo.
// That field's picture, if any, comes only from the data packet.
QByteArray xfaTemplate()
{
    return "<template xmlns=\"http://www.xfa.org/schema/xfa-template/3.3/\"><subform "
           "name=\"form1\"><draw name=\"Logo\"><value><image contentType=\"image/jpeg\">" +
           jpeg().toBase64() +
           "</image></value></draw><field name=\"Photo\"><ui><imageEdit/></ui></field>"
           "</subform></template>";
}

// photoElement is spliced into form1 after the Name element, so each case decides whether Photo
// carries a contentType, a PNG, or other markup such as an unescaped '&'.
QByteArray xfaData(const QByteArray& photoElement)
{
    return "<xfa:datasets xmlns:xfa=\"http://www.xfa.org/schema/xfa-data/1.0/\"><xfa:data><form1>"
           "<Name>Ada Example</Name>" +
           photoElement + "</form1></xfa:data></xfa:datasets>";
}

// An XFA form of four packets; filter: "" or "RunLength".
QByteArray xfaPdf(const QByteArray& templatePacket, const QByteArray& dataPacket,
                  bool runLength = false)
{
    RawPdf pdf;
    // Each packet goes into its own stream. /XFA lists them as name and reference pairs, so
    // packets and names must stay in step by index.
    const QList<QByteArray> packets = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xdp:xdp "
        "xmlns:xdp=\"http://ns.adobe.com/xdp/\">",
        templatePacket,
        dataPacket,
        "</xdp:xdp>\n",
    };
    const char* names[] = {"preamble", "template", "datasets", "postamble"};
    QByteArray xfa;
    for (int i = 0; i < 4; ++i) {
        // runLength switches every packet to RunLengthDecode; otherwise each packet is
        // Flate-compressed.
        const int id = runLength
                           ? pdf.addStream("/Filter /RunLengthDecode", runLengthEncode(packets[i]))
                           : pdf.addStream("/Filter /FlateDecode", flateEncode(packets[i]));
        xfa += pdfString(names[i]) + " " + ref(id) + " ";
    }
    // /Fields is empty, so the form's content is reachable only through the /XFA packets.
    // trimmed() drops the space after the last reference.
    return document(pdf, {}, "/AcroForm << /Fields [] /XFA [" + xfa.trimmed() + "] >>");
}

// imageNamespace is the URI bound to the xmpGImg prefix, and doctype is inserted between the
// xpacket header and x:xmpmeta. An empty imageData puts base64 of jpeg() into xmpGImg:image.
QByteArray xmpPacket(const QByteArray& imageNamespace = "http://ns.adobe.com/xap/1.0/g/img/",
                     const QByteArray& doctype = {}, const QByteArray& imageData = {})
{
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n" + doctype +
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
           " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
           "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
           "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:xmpGImg=\"" +
           imageNamespace +
           "\">\n"
           "   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">Corner report</rdf:li></rdf:Alt>"
           "</dc:title>\n"
           "   <xmp:Thumbnails><rdf:Alt><rdf:li rdf:parseType=\"Resource\">\n"
           "      <xmpGImg:format>JPEG</xmpGImg:format>\n"
           "      <xmpGImg:image>" +
           (imageData.isEmpty() ? jpeg().toBase64() : imageData) +
           "</xmpGImg:image>\n"
           "   </rdf:li></rdf:Alt></xmp:Thumbnails>\n"
           "  </rdf:Description>\n"
           " </rdf:RDF>\n"
           "</x:xmpmeta>\n<?xpacket end=\"w\"?>";
}

// Writes a byte order mark, then each UTF-16 code unit high byte first; for example, 'A' becomes
// 00 41. Characters beyond U+FFFF are already surrogate pairs in QString, so each half is written
// as its own unit.
QByteArray utf16BigEndian(const QByteArray& utf8)
{
    QByteArray out("\xFE\xFF", 2);
    for (const QChar c : QString::fromUtf8(utf8)) {
        out += char(c.unicode() >> 8);
        out += char(c.unicode() & 0xFF);
    }
    return out;
}

// Writes the little-endian UTF-32 byte order mark, then each code point lowest byte first. For
// example, 'A' (U+0041) becomes 41 00 00 00, four bytes for every character.
QByteArray utf32LittleEndian(const QByteArray& utf8)
{
    QByteArray out("\xFF\xFE\x00\x00", 4);
    for (const char32_t c : QString::fromUtf8(utf8).toUcs4()) {
        for (int shift = 0; shift < 32; shift += 8)
            out += char((c >> shift) & 0xFF);
    }
    return out;
}

// The document's metadata as given (entries: its dictionary's).
QByteArray metadataPdf(const QByteArray& entries, const QByteArray& data, bool onPage = false)
{
    // entries becomes the stream's own dictionary, so a case can leave out /Type and /Subtype or
    // name a filter. onPage decides whether the single page or the catalog names the stream as
    // /Metadata.
    RawPdf pdf;
    const int id = pdf.addStream(entries, data);
    if (onPage)
        return document(pdf, {{}, {}, "/Metadata " + ref(id)});
    return document(pdf, {}, "/Metadata " + ref(id));
}

// A stream of an application's private data holding a JPEG.
int privateBlock(RawPdf& pdf)
{
    // The JPEG follows a line of text inside one Flate stream, so the picture shows only after
    // inflating the stream and looking through its bytes.
    return pdf.addStream("/Filter /FlateDecode", flateEncode("%AI12_CompressedData\n" + jpeg()));
}

} // namespace

QByteArray cornerPdf(Corner corner)
{
    // Every case returns directly. The closing return {} is reached only for a value outside the
    // listed enumerators.
    switch (corner) {
    case Corner::XfaDamagedDataPacket:
        // The bare '&' in "Fish & chips" makes the data packet ill-formed XML, while the template
        // packet with its JPEG still parses on its own.
        return xfaPdf(xfaTemplate(),
                      xfaData("<Note>Fish & chips</Note><Photo xfa:contentType=\"image/png\">" +
                              png().toBase64() + "</Photo>"));
    case Corner::XfaCapitalContentType:
        // The template is an empty element, so the only picture in the form is the JPEG in the
        // data packet, under an upper-case content type.
        return xfaPdf(
            "<template xmlns=\"http://www.xfa.org/schema/xfa-template/3.3/\"/>",
            xfaData("<Photo xfa:contentType=\"IMAGE/JPEG\">" + jpeg().toBase64() + "</Photo>"));
    case Corner::XfaDataWithoutType:
        // The template is empty and Photo has no xfa:contentType, so only the base64 content
        // itself shows that it holds a PNG.
        return xfaPdf("<template xmlns=\"http://www.xfa.org/schema/xfa-template/3.3/\"/>",
                      xfaData("<Photo>" + png().toBase64() + "</Photo>"));
    case Corner::XfaRunLength:
        // The final true makes xfaPdf encode all four packets with RunLength instead of Flate.
        return xfaPdf(
            xfaTemplate(),
            xfaData("<Photo xfa:contentType=\"image/png\">" + png().toBase64() + "</Photo>"), true);
    case Corner::XmpUtf16:
        // The packet is built in UTF-8 and then converted, so its text matches the other XMP cases
        // apart from the encoding.
        return metadataPdf("/Type /Metadata /Subtype /XML", utf16BigEndian(xmpPacket()));
    case Corner::XmpUtf32:
        return metadataPdf("/Type /Metadata /Subtype /XML", utf32LittleEndian(xmpPacket()));
    case Corner::XmpRunLength:
        // true puts the RunLength-encoded stream on the page dictionary instead of the catalog.
        return metadataPdf("/Type /Metadata /Subtype /XML /Filter /RunLengthDecode",
                           runLengthEncode(xmpPacket()), true);
    case Corner::XmpWithoutType:
        // Only a Flate filter is in the stream dictionary. Nothing marks the stream as metadata
        // except the page's /Metadata key.
        return metadataPdf("/Filter /FlateDecode", flateEncode(xmpPacket()), true);
    case Corner::XmpEntityThumbnail:
        // The thumbnail element holds only the reference &thumb;, so the base64 JPEG appears there
        // only once the DTD's entity is expanded.
        return metadataPdf(
            "/Type /Metadata /Subtype /XML",
            xmpPacket("http://ns.adobe.com/xap/1.0/g/img/",
                      "<!DOCTYPE x:xmpmeta [<!ENTITY thumb \"" + jpeg().toBase64() + "\">]>\n",
                      "&thumb;"));
    case Corner::XmpNamespaceReference:
        // The namespace URI ends in the character reference for a slash. It equals the default
        // image namespace only once that reference is resolved.
        return metadataPdf("/Type /Metadata /Subtype /XML",
                           xmpPacket("http://ns.adobe.com/xap/1.0/g/img&#x2F;"));
    case Corner::DirectPieceInfo: {
        RawPdf pdf;
        // The lambda runs at once. Its call to privateBlock adds the private stream to pdf before
        // the annotation's block.
        const QByteArray pieceInfo = [&pdf] {
            return "/PieceInfo << /Illustrator << /LastModified (D:20210601100000Z) /Private << "
                   "/AIPrivateData1 " +
                   ref(privateBlock(pdf)) + " >> >> >>";
        }();
        const QByteArray annotPieceInfo =
            "/PieceInfo << /Photoshop << /Private " + ref(privateBlock(pdf)) + " >> >>";
        // One /PieceInfo sits in a direct optional content group inside the page's /Properties
        // resources, and the other in a direct annotation inside /Annots. Neither has an indirect
        // object of its own.
        return document(pdf,
                        {{},
                         "/Properties << /P1 << /Type /OCG /Name (Layer) " + pieceInfo + " >> >>",
                         "/Annots [<< /Type /Annot /Subtype /Square /Rect [72 300 172 400] " +
                             annotPieceInfo + " >>]"});
    }
    case Corner::ThumbElsewhere: {
        RawPdf pdf;
        // Two streams carry the same JPEG. One becomes the /Pages node's /Thumb, the other the
        // attached file specification's /Thumb.
        const int thumb = pdf.addStream("/Width 8 /Height 8 /ColorSpace /DeviceRGB "
                                        "/BitsPerComponent 8 /Filter /DCTDecode",
                                        jpeg());
        const int fileThumb = pdf.addStream("/Width 8 /Height 8 /ColorSpace /DeviceRGB "
                                            "/BitsPerComponent 8 /Filter /DCTDecode",
                                            jpeg());
        const int file = pdf.addStream("/Type /EmbeddedFile", "Notes.\n");
        // The fourth argument is pagesEntries, so /Thumb lands on the /Pages node. It names no
        // /Resources, so the node also gets the inherited font.
        return document(pdf,
                        {{},
                         {},
                         "/Annots [<< /Type /Annot /Subtype /FileAttachment /Rect [72 300 92 320] "
                         "/FS << /Type /Filespec /F (notes.txt) /Thumb " +
                             ref(fileThumb) + " /EF << /F " + ref(file) + " >> >> >>]"},
                        {}, "/Thumb " + ref(thumb));
    }
    case Corner::NamedAppearance: {
        RawPdf pdf;
        // The form is referenced only from the /AP name tree, and it draws an inline image, so no
        // resources are needed.
        const int form =
            pdf.addStream("/Type /XObject /Subtype /Form /BBox [0 0 612 792]", inlineImage());
        return document(pdf, {}, "/Names << /AP << /Names [(Stamp) " + ref(form) + "] >> >>");
    }
    case Corner::TemplatePage: {
        RawPdf pdf;
        const int content = pdf.addStream("", inlineImage());
        // The template's /Resources is empty because its content is an inline image that names
        // nothing.
        const int templatePage =
            pdf.add("<< /Type /Template /MediaBox [0 0 612 792] /Resources << >> /Contents " +
                    ref(content) + " >>");
        return document(pdf, {},
                        "/Names << /Templates << /Names [(Card) " + ref(templatePage) + "] >> >>");
    }
    case Corner::ShadowedResources: {
        RawPdf pdf;
        const int form =
            pdf.addStream("/Type /XObject /Subtype /Form /BBox [0 0 612 792]", inlineImage());
        // /Fm1 is named only in the /Pages node's /Resources. The page's own /Resources replaces
        // that dictionary, so the page's content never draws the form.
        return document(pdf, {}, {}, "/Resources << /XObject << /Fm1 " + ref(form) + " >> >>");
    }
    case Corner::ImageWithoutSubtype: {
        RawPdf pdf;
        // The dictionary has /Type /XObject and image parameters but no /Subtype. The page still
        // draws it as /Im1, scaled to 100 by 100 points.
        const int image = pdf.addStream("/Type /XObject /Width 8 /Height 8 /ColorSpace "
                                        "/DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode",
                                        jpeg());
        return document(
            pdf,
            {"q 100 0 0 100 72 400 cm /Im1 Do Q\n", "/XObject << /Im1 " + ref(image) + " >>", {}});
    }
    case Corner::JpegInCustomStream: {
        RawPdf pdf;
        // The JPEG is Flate-compressed in a stream with no /Type, /Subtype or image parameters. It
        // is reached only from a catalog entry of an application's own.
        const int stream = pdf.addStream("/Filter /FlateDecode", flateEncode(jpeg()));
        return document(pdf, {}, "/ExampleApp << /Preview " + ref(stream) + " >>");
    }
    case Corner::JpegInInfoString: {
        RawPdf pdf;
        // toHex writes two hex digits per JPEG byte into a string of the information dictionary.
        // That dictionary is named by the trailer, not the catalog.
        const int info = pdf.add("<< /Title (Corner report) /Preview <" + jpeg().toHex() + "> >>");
        pdf.setTrailerEntries("/Info " + ref(info));
        return document(pdf, {});
    }
    case Corner::DataUriInActions: {
        RawPdf pdf;
        const QByteArray uri = "data:image/png;base64," + png().toBase64();
        // The same data URI appears in a JavaScript stream, run by the page's open action /AA /O,
        // and in the URI action of a link annotation.
        const int script = pdf.addStream("", "var logo = \"" + uri + "\";\napp.alert('Loaded');\n");
        return document(pdf, {{},
                              {},
                              "/Annots [<< /Type /Annot /Subtype /Link /Rect [72 300 172 320] "
                              "/A << /S /URI /URI " +
                                  pdfString(uri) + " >> >>] /AA << /O << /S /JavaScript /JS " +
                                  ref(script) + " >> >>"});
    }
    case Corner::XfaRepeatedStream: {
        RawPdf pdf;
        // QByteArray(24 << 20, ' ') is 24 MiB of blanks, placed after the JPEG inside the subform.
        const QByteArray packet = "<template xmlns=\"http://www.xfa.org/schema/xfa-template/3.3/\">"
                                  "<subform><draw><value><image contentType=\"image/jpeg\">" +
                                  jpeg().toBase64() + "</image></value></draw>" +
                                  QByteArray(24 << 20, ' ') + "</subform></template>";
        const int id = pdf.addStream("/Filter /FlateDecode", flateEncode(packet));
        QByteArray xfa;
        // The same stream reference is listed 40 times. Inflating each entry separately would
        // yield 40 × 24 MiB, about 960 MiB, from one stored stream.
        for (int i = 0; i < 40; ++i)
            xfa += "(template) " + ref(id) + " ";
        return document(pdf, {}, "/AcroForm << /Fields [] /XFA [" + xfa.trimmed() + "] >>");
    }
    case Corner::XmpEntityExpansion: {
        RawPdf pdf;
        // Ninety times the packet's size (2 MiB of blanks), under the bound on
        // expansion XML readers commonly set, in an attribute held whole.
        QByteArray doctype =
            "<!DOCTYPE x:xmpmeta [<!ENTITY e0 \"" + QByteArray("thumbnail ").repeated(100) + "\">";
        // e0 holds 1,000 characters ("thumbnail " repeated 100 times). Each e1 to e4 holds ten
        // references to the one before, so e1 expands to 10,000 characters and e4 to 10,000,000.
        for (int i = 1; i <= 4; ++i)
            doctype += "<!ENTITY e" + QByteArray::number(i) + " \"" +
                       QByteArray("&e" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
        // 2 << 20 is 2 MiB of blanks after the DTD, which pads the packet before compression.
        doctype += "]>\n" + QByteArray(2 << 20, ' ') + "\n";
        QByteArray entries;
        for (int i = 0; i < 10; ++i) {
            // Every packet shares the same DTD. rdf:about is rewritten to 18 references to &e4;,
            // which expand to 180,000,000 characters per packet.
            QByteArray packet = xmpPacket("http://ns.adobe.com/xap/1.0/g/img/", doctype);
            packet.replace("rdf:about=\"\"",
                           "rdf:about=\"" + QByteArray("&e4;").repeated(18) + "\"");
            // Each packet is a separate Flate stream named /M0 to /M9 in a catalog dictionary of
            // an application's own, so ten packets carry the expansion.
            entries += "/M" + QByteArray::number(i) + " " +
                       ref(pdf.addStream("/Type /Metadata /Subtype /XML /Filter /FlateDecode",
                                         flateEncode(packet))) +
                       " ";
        }
        return document(pdf, {}, "/ExampleApp << " + entries + ">>");
    }
    }
    return {};
}

} // namespace tarnwell::pdf_fixtures
