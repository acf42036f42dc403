/*
 * Writes PDF fixtures whose pages look like scanner and OCR output: a page-sized picture under
 * invisible words in a font without glyphs, plus pages that also show visible text or vector
 * drawing. ScanBuilder wraps RawPdf. It reserves the Pages object first so every page can point to
 * it, and it creates the shared image and fonts once, on first use. Its document() then fills in
 * Pages and adds the catalog last. writeScannedFixture picks page recipes by fixture and saves the
 * bytes. writeOcrPage instead runs pdftoppm and tesseract to get a page from a real OCR program.
 */
#include "scanned_fixtures.h"

#include "painted_fixtures.h"
#include "raw_pdf.h"

#include <QFile>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace tarnwell::pdf_fixtures
{

namespace
{

// A recognised word: where its baseline starts, its width and font size.
struct Word {
    // Positions and sizes are in page units of the 400 by 300 media box; invisibleText can scale
    // them.
    double x, y, width, size;
    QString text;
};

// Latin words in WinAnsi, a euro sign, Greek and Cyrillic beyond it; the
// lower part and the right of the page hold none.
const QList<Word> pageWords = {
    {40, 240, 70, 16, QStringLiteral("Invoice")}, {120, 240, 40, 16, QStringLiteral("4711")},
    {175, 240, 60, 16, QStringLiteral("Müller")}, {40, 190, 60, 14, QStringLiteral("Straße")},
    {110, 190, 55, 14, QStringLiteral("12,50€")}, {180, 190, 65, 14, QStringLiteral("Ελλάδα")},
    {40, 140, 65, 14, QStringLiteral("Привет")},  {120, 140, 50, 14, QStringLiteral("world.")},
};

QByteArray num(double value)
{
    // Fixed notation with three decimals keeps every number in plain PDF syntax, with no exponent:
    // 0.5 becomes "0.500".
    return QByteArray::number(value, 'f', 3);
}

// Invisible text as OCR programs write it: each word placed with Tm and
// stretched with Tz to its width, in a font of 500-unit glyphs whose codes
// are the UTF-16 of the text.
QByteArray invisibleText(double scale = 1)
{
    QByteArray content = "BT\n3 Tr\n";
    for (const Word& word : pageWords) {
        // Each glyph is 500 units wide, half the font size. "Invoice" at 16 is 7 × 8 = 56 wide, so
        // Tz stretches it to 70 with 100 × 70 / 56 = 125.
        const double natural = word.text.size() * 0.5 * word.size;
        QByteArray codes;
        for (const QChar c : word.text)
            codes += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
        // Size and position are scaled, but Tz is not, because width and natural width grow
        // together. A scale of 2 fills a form that is drawn at half size.
        content += "/GlyphLess " + num(word.size * scale) + " Tf\n1 0 0 1 " + num(word.x * scale) +
                   ' ' + num(word.y * scale) + " Tm\n" + num(100 * word.width / natural) +
                   " Tz\n[<" + codes + ">] TJ\n";
    }
    return content + "ET\n";
}

class ScanBuilder
{
public:
    // Pages is reserved first, so it is object 1, and it is defined only in document().
    ScanBuilder() : m_pages(m_pdf.allocate()) {}

    int image()
    {
        if (m_image == 0) {
            QByteArray samples;
            // 40 × 30 grey samples, one byte each, all from 60 to 199. At x=1, y=1 the sample is
            // 60 + 12 = 72.
            for (int y = 0; y < 30; ++y) {
                for (int x = 0; x < 40; ++x)
                    samples += char(60 + (x * 7 + y * 5) % 140);
            }
            // Made once; later calls return the same object, so every page shares one image.
            m_image = m_pdf.addStream("/Type /XObject /Subtype /Image /Width 40 /Height 30 "
                                      "/ColorSpace /DeviceGray /BitsPerComponent 8 "
                                      "/Filter /FlateDecode",
                                      flateEncode(samples));
        }
        return m_image;
    }
    int glyphLessFont()
    {
        if (m_glyphLess == 0) {
            // This map takes every two-byte code to the Unicode value with the same number. Text
            // extraction therefore reads back the words that invisibleText encoded.
            const int toUnicode = m_pdf.addStream(
                "/Filter /FlateDecode",
                flateEncode("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                            "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) "
                            "/Supplement 0 >> def\n/CMapName /Adobe-Identity-UCS def\n"
                            "/CMapType 2 def\n1 begincodespacerange\n<0000> <FFFF>\n"
                            "endcodespacerange\n1 beginbfrange\n<0000> <FFFF> <0000>\n"
                            "endbfrange\nendcmap\nCMapName currentdict /CIDInit "
                            "defineresource pop\nend\nend\n"));
            const int descriptor =
                m_pdf.add("<< /Type /FontDescriptor /FontName /GlyphLessFont /Flags 5 "
                          "/FontBBox [0 -200 500 800] /ItalicAngle 0 /Ascent 800 /Descent -200 "
                          "/CapHeight 800 /StemV 80 >>");
            // /DW 500 gives each glyph the 500-unit width that invisibleText uses for its natural
            // width.
            const int cidFont = m_pdf.add(
                "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /GlyphLessFont "
                "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> "
                "/FontDescriptor " +
                ref(descriptor) + " /DW 500 /CIDToGIDMap /Identity >>");
            // The Type0 font with Identity-H reads the TJ strings as two-byte codes. It is cached
            // like the image.
            m_glyphLess = m_pdf.add("<< /Type /Font /Subtype /Type0 /BaseFont /GlyphLessFont "
                                    "/Encoding /Identity-H /DescendantFonts [" +
                                    ref(cidFont) + "] /ToUnicode " + ref(toUnicode) + " >>");
        }
        return m_glyphLess;
    }
    int helvetica()
    {
        if (m_helvetica == 0)
            m_helvetica = m_pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                                    "/Encoding /WinAnsiEncoding >>");
        return m_helvetica;
    }
    QByteArray scanResources()
    {
        // The names Im1 and GlyphLess are the ones that drawPicture and invisibleText use.
        return "<< /XObject << /Im1 " + ref(image()) + " >> /Font << /GlyphLess " +
               ref(glyphLessFont()) + " >> >>";
    }
    int addStream(const QByteArray& entries, const QByteArray& data)
    {
        // Every stream added here is Flate-compressed. Entries may be empty, as for page contents.
        return m_pdf.addStream(entries + " /Filter /FlateDecode", flateEncode(data));
    }
    void addPage(const QByteArray& content, const QByteArray& resources)
    {
        // Page ids are kept in call order, which becomes the order of Kids.
        m_pageIds.append(m_pdf.add("<< /Type /Page /Parent " + ref(m_pages) +
                                   " /MediaBox [0 0 400 300] /Resources " + resources +
                                   " /Contents " + ref(addStream("", content)) + " >>"));
    }
    QByteArray document()
    {
        QByteArray kids;
        for (const int id : m_pageIds)
            kids += ref(id) + ' ';
        // Filled in here, once all pages exist: Kids in the order added, Count their number.
        m_pdf.define(m_pages, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                                  QByteArray::number(m_pageIds.size()) + " >>");
        // The catalog is added last, and its number becomes the trailer's /Root.
        return m_pdf.document(m_pdf.add("<< /Type /Catalog /Pages " + ref(m_pages) + " >>"));
    }

    static QByteArray ref(int id) { return QByteArray::number(id) + " 0 R"; }

private:
    RawPdf m_pdf;
    int m_pages;
    QList<int> m_pageIds;
    int m_image = 0;
    int m_glyphLess = 0;
    int m_helvetica = 0;
};

// Scales the 1 × 1 image space to the whole 400 × 300 media box. q and Q keep that matrix from
// reaching the text drawn after it.
const QByteArray drawPicture = "q 400 0 0 300 0 0 cm /Im1 Do Q\n";

void addScannedPage(ScanBuilder& pdf)
{
    pdf.addPage(drawPicture + invisibleText(), pdf.scanResources());
}

void addPictureAndText(ScanBuilder& pdf)
{
    // The picture fills only the lower-left 200 × 150, and a visible Helvetica line is drawn
    // beside it.
    pdf.addPage("q 200 0 0 150 0 0 cm /Im1 Do Q\nBT /F1 14 Tf 40 240 Td (Visible words) Tj ET\n",
                "<< /XObject << /Im1 " + ScanBuilder::ref(pdf.image()) + " >> /Font << /F1 " +
                    ScanBuilder::ref(pdf.helvetica()) + " >> >>");
}

void addPictureAndDrawing(ScanBuilder& pdf)
{
    // The picture plus a blue rectangle, stroked 4 wide, at 220,160 and 150 × 100.
    pdf.addPage("q 200 0 0 150 0 0 cm /Im1 Do Q\n0 0 1 RG 4 w 220 160 150 100 re S\n",
                "<< /XObject << /Im1 " + ScanBuilder::ref(pdf.image()) + " >> >>");
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // False when opening fails, fewer bytes are written, or the flush fails; && stops at the first
    // failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

bool writeScannedFixture(ScannedFixture fixture, const QString& path)
{
    ScanBuilder pdf;
    switch (fixture) {
    case ScannedFixture::ScannedPage:
        addScannedPage(pdf);
        break;
    case ScannedFixture::PictureAndText:
        addPictureAndText(pdf);
        break;
    case ScannedFixture::PictureAndDrawing:
        addPictureAndDrawing(pdf);
        break;
    case ScannedFixture::MixedScans: {
        addScannedPage(pdf);
        // The picture and the words inside a form drawn at half its size.
        const int form = pdf.addStream(
            "/Type /XObject /Subtype /Form /BBox [0 0 800 600] /Matrix [0.5 0 0 0.5 0 0] "
            "/Resources " +
                pdf.scanResources(),
            "q 800 0 0 600 0 0 cm /Im1 Do Q\n" + invisibleText(2));
        pdf.addPage("q /Fm1 Do Q\n", "<< /XObject << /Fm1 " + ScanBuilder::ref(form) + " >> >>");
        addPictureAndText(pdf);
        // White paints nothing on paper: a frame filled and stroked in white.
        pdf.addPage("1 g 1 G 2 w 10 10 380 280 re B\n1 1 1 rg 20 20 50 50 re f\n" + drawPicture +
                        invisibleText(),
                    pdf.scanResources());
        addPictureAndDrawing(pdf);
        // The sixth page has text and no picture.
        pdf.addPage("BT /F1 14 Tf 40 240 Td (Text without a picture) Tj ET\n",
                    "<< /Font << /F1 " + ScanBuilder::ref(pdf.helvetica()) + " >> >>");
        break;
    }
    }
    return writeBytes(path, pdf.document());
}

bool writeOcrPage(const QString& path, QString* why)
{
    const auto fail = [why](const QString& reason) {
        if (why != nullptr)
            *why = reason;
        return false;
    };
    // Both programs are looked up first, so the failure names the one not found on the path.
    for (const char* program : {"pdftoppm", "tesseract"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            return fail(QStringLiteral("%1 is not installed").arg(QLatin1String(program)));
    }
    // The scratch folder and its files vanish on return, which is why the result is copied out.
    QTemporaryDir scratch;
    const QString printed = scratch.filePath(QStringLiteral("printed.pdf"));
    if (!writePaintedPdf(printed, 1, PaintedImage::None))
        return fail(QStringLiteral("the printed page could not be written"));
    const auto run = [&](const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        // Waits up to 120 s. A timeout, a crash or a nonzero exit yields the program name with its
        // error output; an empty string means success.
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0)
            return program + QStringLiteral(" failed: ") +
                   QString::fromLocal8Bit(process.readAllStandardError());
        return QString();
    };
    const QString scanned = scratch.filePath(QStringLiteral("scanned"));
    // -singlefile writes "scanned.png" with no page suffix, the name tesseract is given. Both use
    // 150 dpi so the page size stays the same.
    QString failed = run(QStringLiteral("pdftoppm"),
                         {"-r", "150", "-gray", "-png", "-singlefile", printed, scanned});
    if (failed.isEmpty())
        failed = run(QStringLiteral("tesseract"),
                     {scanned + ".png", scratch.filePath(QStringLiteral("ocr")), "--dpi", "150",
                      "-l", "eng", "pdf"});
    if (!failed.isEmpty())
        return fail(failed);
    // QFile::copy does not overwrite an existing file, so any old file is removed first.
    QFile::remove(path);
    if (!QFile::copy(scratch.filePath(QStringLiteral("ocr.pdf")), path))
        return fail(QStringLiteral("tesseract wrote no PDF"));
    return true;
}

} // namespace tarnwell::pdf_fixtures
