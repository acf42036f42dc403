#include "hand_written_fixtures.h"

#include "raw_pdf.h"

namespace tarnwell::pdf_fixtures
{

namespace
{

constexpr int ImageSide = 8;

// RGB samples from a few mid-range values: no byte pair can read as "EI".
QByteArray imageSamples()
{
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

QByteArray textContent(const QByteArray& line)
{
    return "BT /F1 16 Tf 72 760 Td " + pdfString(line) +
           " Tj 0 -24 Td /F1 11 Tf (The quick brown fox jumps over the lazy dog.) Tj ET\n";
}

// Catalog, page tree, a standard font and two pages; the first page gets the
// extra content and XObject resources given.
QByteArray twoPageDocument(RawPdf& pdf, const QByteArray& firstExtraContent,
                           const QByteArray& firstXObjects, int xrefShift = 0)
{
    const int pagesId = pdf.allocate();
    const int fontId = pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                               "/Encoding /WinAnsiEncoding >>");
    const QByteArray fontResource = "/Font << /F1 " + QByteArray::number(fontId) + " 0 R >>";
    const QByteArray xobjects =
        firstXObjects.isEmpty() ? QByteArray() : " /XObject << " + firstXObjects + " >>";

    const int firstContentId =
        pdf.addStream("", textContent("Hand-written fixture page 1 of 2") + firstExtraContent);
    const int firstPageId =
        pdf.add("<< /Type /Page /Parent " + QByteArray::number(pagesId) +
                " 0 R /MediaBox [0 0 612 792] /Resources << " + fontResource + xobjects +
                " >> /Contents " + QByteArray::number(firstContentId) + " 0 R >>");
    const int secondContentId = pdf.addStream("", textContent("Hand-written fixture page 2 of 2"));
    const int secondPageId =
        pdf.add("<< /Type /Page /Parent " + QByteArray::number(pagesId) +
                " 0 R /MediaBox [0 0 612 792] /Resources << " + fontResource + " >> /Contents " +
                QByteArray::number(secondContentId) + " 0 R >>");
    pdf.define(pagesId, "<< /Type /Pages /Kids [" + QByteArray::number(firstPageId) + " 0 R " +
                            QByteArray::number(secondPageId) + " 0 R] /Count 2 >>");
    const int catalogId =
        pdf.add("<< /Type /Catalog /Pages " + QByteArray::number(pagesId) + " 0 R >>");
    return pdf.document(catalogId, xrefShift);
}

QByteArray imageDictionaryEntries()
{
    return "/Type /XObject /Subtype /Image /Width " + QByteArray::number(ImageSide) + " /Height " +
           QByteArray::number(ImageSide) + " /ColorSpace /DeviceRGB /BitsPerComponent 8";
}

} // namespace

QByteArray formXObjectImagePdf()
{
    RawPdf pdf;
    const int imageId = pdf.addStream(imageDictionaryEntries() + " /Filter /FlateDecode",
                                      flateEncode(imageSamples()));
    const int formId =
        pdf.addStream("/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << "
                      "/XObject << /Im1 " +
                          QByteArray::number(imageId) + " 0 R >> >>",
                      "q 200 0 0 150 72 400 cm /Im1 Do Q");
    return twoPageDocument(pdf, "q /Fm1 Do Q\n", "/Fm1 " + QByteArray::number(formId) + " 0 R");
}

QByteArray inlineImagePdf(InlineCompression compression)
{
    const QByteArray samples = imageSamples();
    const bool flate = compression == InlineCompression::Flate;
    const QByteArray data = flate ? flateEncode(samples) : samples;
    Q_ASSERT(!data.contains("EI"));
    const QByteArray content = "q 200 0 0 150 72 400 cm\nBI /W " + QByteArray::number(ImageSide) +
                               " /H " + QByteArray::number(ImageSide) + " /CS /RGB /BPC 8" +
                               (flate ? " /F /FlateDecode" : "") + "\nID " + data + "\nEI\nQ\n";
    RawPdf pdf;
    return twoPageDocument(pdf, content, QByteArray());
}

QByteArray repairableXrefPdf()
{
    RawPdf pdf;
    return twoPageDocument(pdf, QByteArray(), QByteArray(), 37);
}

QByteArray damagedPdf()
{
    QByteArray bytes = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    for (int i = 0; i < 2048; ++i)
        bytes += char((i * 7 + 3) % 251);
    return bytes;
}

} // namespace tarnwell::pdf_fixtures
