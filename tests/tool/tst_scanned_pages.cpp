// The tool on pages that showed only pictures: the line that names them, and
// the recognised text its option draws there. Judged by poppler-utils and qpdf.
#include "pdf_checks.h"
#include "pdf_fixtures.h"
#include "scanned_fixtures.h"
#include "tool_process.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using tarnwell::pdf_fixtures::ScannedFixture;

namespace
{

// The built tool, at the path the build passes in.
const QString toolPath = QStringLiteral(TARNWELL_TOOL_BUNDLE);
const QString showText = QStringLiteral("--show-scanned-text");

// Where an input comes from: the scanned fixtures, painted pages, or a real
// OCR program.
enum class Source {
    ScannedPage,
    PictureAndText,
    PictureAndDrawing,
    Mixed,
    MixedEncrypted, // AES-256 with an empty user password: new streams are encrypted too
    Painted,
    Photo,
    Ocr,
    StampOverText, // a stamp annotation showing a picture over a page of text
    StampOnBlank,  // the same stamp on a page that paints nothing itself
};

// One page whose annotation (a stamp) shows a picture; the page's own
// content draws no picture: text, or nothing.
bool writeStampPage(const QString& path, bool textUnder)
{
    // An empty content stream gives the page nothing of its own to paint. The picture then comes
    // only from the stamp.
    const QByteArray content = textUnder ? "BT /F1 12 Tf 20 100 Td (Hello) Tj ET" : "";
    // The unit image is scaled by 200 in both directions, so it fills the whole 200 by 200
    // appearance box.
    const QByteArray appearance = "q 200 0 0 200 0 0 cm /Im1 Do Q";
    // Objects are numbered from 1 in list order, which is what the "N 0 R" references inside them
    // assume: catalog 1, pages 2, page 3, font 4, content 5, stamp 6, appearance 7, image 8.
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /Font << /F1 4 0 R "
        ">> >> /Contents 5 0 R /Annots [6 0 R] >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
            "\nendstream",
        "<< /Type /Annot /Subtype /Stamp /Rect [0 0 200 200] /AP << /N 7 0 R >> >>",
        "<< /Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /XObject << /Im1 8 0 R "
        ">> >> /Length " +
            QByteArray::number(appearance.size()) + " >>\nstream\n" + appearance + "\nendstream",
        "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray "
        "/BitsPerComponent 8 /Length 1 >>\nstream\n\x80\nendstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Each object's byte offset is recorded before it is appended, for its cross-reference
        // entry.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The table has one more entry than there are objects, because entry 0 is the free head. With
    // eight objects it reads "0 9", and /Size is 9.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    QFile file(path);
    // Fails when the file cannot be opened or when fewer bytes were written than built.
    return file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size();
}

// Writes the input; false with why when it cannot be made here.
bool writeInput(Source source, const QString& path, QString* why)
{
    using namespace tarnwell::pdf_fixtures;
    switch (source) {
    case Source::ScannedPage:
        return writeScannedFixture(ScannedFixture::ScannedPage, path);
    case Source::PictureAndText:
        return writeScannedFixture(ScannedFixture::PictureAndText, path);
    case Source::PictureAndDrawing:
        return writeScannedFixture(ScannedFixture::PictureAndDrawing, path);
    case Source::Mixed:
        return writeScannedFixture(ScannedFixture::MixedScans, path);
    // The plain file goes into a scratch folder. qpdf writes the encrypted copy to path before the
    // folder is removed at return.
    case Source::MixedEncrypted: {
        QTemporaryDir scratch;
        const QString plain = scratch.filePath(QStringLiteral("plain.pdf"));
        return writeScannedFixture(ScannedFixture::MixedScans, plain) &&
               pdf_checks::runCommand(QStringLiteral("qpdf"),
                                      {"--encrypt", "", "owner-secret", "256", "--", plain, path})
                       .exitCode == 0;
    }
    case Source::Painted:
        return writeFixture(Fixture::TextOnly, path, 2);
    case Source::Photo:
        return writeFixture(Fixture::JpegImage, path, 2);
    case Source::Ocr:
        // Only this source fills why. Callers skip its row when it cannot be written and treat any
        // other failure as an error.
        return writeOcrPage(path, why);
    case Source::StampOverText:
        return writeStampPage(path, true);
    case Source::StampOnBlank:
        return writeStampPage(path, false);
    }
    // Reached only for a value outside the enum.
    return false;
}

// Words are split on any run of whitespace. An unreadable file gives a single marker word, and
// callers require at least eight input words, which rules the marker out on that side.
QStringList words(const QString& pdf)
{
    const std::optional<QByteArray> text = pdf_checks::text(pdf);
    return text ? QString::fromUtf8(*text).split(QRegularExpression(QStringLiteral("\\s+")),
                                                 Qt::SkipEmptyParts)
                : QStringList{QStringLiteral("(unreadable)")};
}

// The words of a page with their boxes, in points from the top left.
QList<QRectF> wordBoxes(const QString& pdf, int page)
{
    // pdftotext -bbox prints an HTML page with one word element per word. Only the given page is
    // listed, and "-" sends the result to standard output.
    const pdf_checks::CommandResult listed = pdf_checks::runCommand(
        QStringLiteral("pdftotext"),
        {"-f", QString::number(page), "-l", QString::number(page), "-bbox", pdf, "-"});
    // Compiled once. The coordinate groups allow a sign and decimals, and a failed run leaves
    // nothing to match, so the list comes back empty.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" "
                       "yMax=\"([-\\d.]+)\">"));
    QList<QRectF> boxes;
    for (auto match = word.globalMatch(QString::fromUtf8(listed.out)); match.hasNext();) {
        const auto m = match.next();
        boxes.append(QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
    }
    return boxes;
}

// The page drawn in grey at 72 dots per inch: a pixel per point.
QImage render(const QString& pdf, int page, const QString& folder)
{
    const QString base = folder + QStringLiteral("/page");
    // The old picture is removed first. If pdftoppm fails, loading then gives a null image instead
    // of the previous page's picture.
    QFile::remove(base + QStringLiteral(".pgm"));
    // -singlefile keeps the name base.pgm without a page suffix. At 72 dots per inch one pixel is
    // one point, so pdftotext's word boxes index the image directly.
    pdf_checks::runCommand(QStringLiteral("pdftoppm"),
                           {"-f", QString::number(page), "-l", QString::number(page), "-r", "72",
                            "-gray", "-singlefile", pdf, base});
    return QImage(base + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

bool dark(const QImage& image, int x, int y)
{
    // Pixels below mid-grey count as ink.
    return qGray(image.pixel(x, y)) < 128;
}

int darkPixels(const QImage& image, QRect area)
{
    // The area is clipped to the image first, so boxes reaching past the edge read no pixel out of
    // range. QRect's bottom and right are inclusive, which the loops follow.
    area = area.intersected(image.rect());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += dark(image, x, y) ? 1 : 0;
    }
    return count;
}

// The decoded content of each page, as qpdf reads it.
QList<QByteArray> pageContents(const QString& pdf)
{
    // qpdf --show-pages prints a "page" line for each page, followed by indented lines naming that
    // page's content streams.
    const pdf_checks::CommandResult pages =
        pdf_checks::runCommand(QStringLiteral("qpdf"), {"--show-pages", pdf});
    QList<QByteArray> contents;
    // Matches only lines that are a bare object reference, such as "    5 0 R".
    static const QRegularExpression object(QStringLiteral("^\\s+(\\d+) (\\d+) R$"));
    for (const QString& line : QString::fromUtf8(pages.out).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("page "))) {
            contents.append(QByteArray());
            continue;
        }
        const auto m = object.match(line);
        // A reference seen before any page line has no page to belong to and is skipped.
        if (!m.hasMatch() || contents.isEmpty())
            continue;
        // Each content stream is fetched decoded and appended to its page, so a page with contents
        // in several parts gets one joined buffer.
        contents.last() +=
            pdf_checks::runCommand(QStringLiteral("qpdf"),
                                   {"--show-object=" + m.captured(1) + "," + m.captured(2),
                                    "--filtered-stream-data", pdf})
                .out;
    }
    return contents;
}

} // namespace

// Lets Source be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Source)

class TstScannedPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void namesImageOnlyPages_data();
    void namesImageOnlyPages();
    void showsScannedText_data();
    void showsScannedText();
    void takesOptionOnlyAfterDraft_data();
    void takesOptionOnlyAfterDraft();
};

void TstScannedPages::initTestCase()
{
    // Every check below shells out to these programs. A missing one fails here, once, instead of
    // in every row.
    for (const char* program : {"qpdf", "pdftotext", "pdftoppm"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty(), program);
}

void TstScannedPages::namesImageOnlyPages_data()
{
    QTest::addColumn<Source>("source");
    QTest::addColumn<bool>("withOption");
    QTest::addColumn<QByteArray>("line");

    // The column holds the exact standard output expected. An empty array means the tool prints
    // nothing.
    QTest::newRow("scanned page") << Source::ScannedPage << false
                                  << QByteArray("image-only pages: 1 of 1\n");
    QTest::newRow("scanned page, text shown")
        << Source::ScannedPage << true << QByteArray("image-only pages: 1 of 1\n");
    QTest::newRow("picture and visible text") << Source::PictureAndText << false << QByteArray();
    QTest::newRow("picture and vector drawing")
        << Source::PictureAndDrawing << false << QByteArray();
    QTest::newRow("picture and vector drawing, text shown")
        << Source::PictureAndDrawing << true << QByteArray();
    // Image-only pages 1, 2 and 4 of six: consecutive pages 1 and 2 are joined into a range, and
    // page 4 stands alone.
    QTest::newRow("mixed file") << Source::Mixed << false
                                << QByteArray("image-only pages: 1-2,4 of 6\n");
    QTest::newRow("mixed file, text shown")
        << Source::Mixed << true << QByteArray("image-only pages: 1-2,4 of 6\n");
    QTest::newRow("text without pictures") << Source::Painted << false << QByteArray();
    QTest::newRow("text and a photo") << Source::Photo << false << QByteArray();
    QTest::newRow("page read by tesseract")
        << Source::Ocr << false << QByteArray("image-only pages: 1 of 1\n");
    // The picture comes from an annotation; whether the page showed anything
    // else depends on its own content, which draws no picture.
    QTest::newRow("stamp picture over text") << Source::StampOverText << false << QByteArray();
    QTest::newRow("stamp picture on a blank page")
        << Source::StampOnBlank << false << QByteArray("image-only pages: 1 of 1\n");
}

void TstScannedPages::namesImageOnlyPages()
{
    QFETCH(Source, source);
    QFETCH(bool, withOption);
    QFETCH(QByteArray, line);
    QTemporaryDir work;
    const QString input = work.filePath(QStringLiteral("in.pdf"));
    const QString output = work.filePath(QStringLiteral("out.pdf"));
    QString why;
    if (!writeInput(source, input, &why)) {
        // Only the OCR source may be missing here, since it needs an outside program. For any
        // other source a failed write is an error.
        QVERIFY2(source == Source::Ocr, "fixture not written");
        QSKIP(qPrintable(why));
    }
    QStringList arguments{"-draft", input, "-o", output};
    // Inserted right after -draft, the only position the option is accepted in (see
    // takesOptionOnlyAfterDraft).
    if (withOption)
        arguments.insert(1, showText);

    const tool_process::Result result = tool_process::run(toolPath, arguments);

    QVERIFY(result.started);
    QVERIFY(!result.crashed);
    QVERIFY2(result.exitCode == 0, result.err.constData());
    // A successful run writes nothing to standard error.
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.out, line);
    QVERIFY(QFile::exists(output));
}

void TstScannedPages::showsScannedText_data()
{
    QTest::addColumn<Source>("source");
    QTest::addColumn<QList<int>>("imageOnly");

    QTest::newRow("scanned page") << Source::ScannedPage << QList<int>{1};
    QTest::newRow("mixed file") << Source::Mixed << QList<int>{1, 2, 4};
    QTest::newRow("mixed file, encrypted") << Source::MixedEncrypted << QList<int>{1, 2, 4};
    QTest::newRow("page read by tesseract") << Source::Ocr << QList<int>{1};
}

void TstScannedPages::showsScannedText()
{
    QFETCH(Source, source);
    QFETCH(QList<int>, imageOnly);
    QTemporaryDir work;
    const QString input = work.filePath(QStringLiteral("in.pdf"));
    const QString plain = work.filePath(QStringLiteral("plain.pdf"));
    const QString shown = work.filePath(QStringLiteral("shown.pdf"));
    QString why;
    if (!writeInput(source, input, &why)) {
        QVERIFY2(source == Source::Ocr, "fixture not written");
        QSKIP(qPrintable(why));
    }

    // The same input is run without and with the option, so each page can be compared between the
    // two copies.
    const tool_process::Result plainRun =
        tool_process::run(toolPath, {"-draft", input, "-o", plain});
    const tool_process::Result shownRun =
        tool_process::run(toolPath, {"-draft", showText, input, "-o", shown});

    QVERIFY2(plainRun.exitCode == 0, plainRun.err.constData());
    QVERIFY2(shownRun.exitCode == 0, shownRun.err.constData());
    QCOMPARE(shownRun.err, QByteArray());
    // The option changes the drawing only, not the line that names the pages.
    QCOMPARE(shownRun.out, plainRun.out);
    QVERIFY(!plainRun.out.isEmpty());
    QCOMPARE(pdf_checks::imageCount(shown), std::optional<int>(0));
    QVERIFY(pdf_checks::qpdfCheckPasses(shown));
    // Searchable as before: the same words, the ones beyond WinAnsi too.
    const QStringList inputWords = words(input);
    // Enough words that the comparison below means something. This also rules out the single
    // marker word of an unreadable file.
    QVERIFY(inputWords.size() >= 8);
    QCOMPARE(words(shown), inputWords);
    QCOMPARE(pdf_checks::pageCount(shown), pdf_checks::pageCount(input));

    const QList<QByteArray> plainContents = pageContents(plain);
    const QList<QByteArray> shownContents = pageContents(shown);
    // value_or(-1) turns a failed page count into a mismatch instead of a comparison with nothing.
    QCOMPARE(shownContents.size(), pdf_checks::pageCount(input).value_or(-1));
    QCOMPARE(plainContents.size(), shownContents.size());
    for (int page = 1; page <= shownContents.size(); ++page) {
        const QString where = QStringLiteral("page %1").arg(page);
        if (!imageOnly.contains(page)) {
            // Pages that show more than pictures are left as the copy has them.
            QVERIFY2(shownContents[page - 1] == plainContents[page - 1], qPrintable(where));
            continue;
        }
        // The boxes come from the input's text. With no boxes, the ink checks below would pass on
        // any page.
        const QList<QRectF> boxes = wordBoxes(input, page);
        QVERIFY2(!boxes.isEmpty(), qPrintable(where));
        // Without the option the page is blank.
        const QImage blank = render(plain, page, work.path());
        QVERIFY2(!blank.isNull(), qPrintable(where));
        // On image-only pages the plain copy has no ink at all: its pictures are gone and its text
        // is not drawn.
        QVERIFY2(darkPixels(blank, blank.rect()) == 0, qPrintable(where));
        // With it, ink inside every word's box and nowhere else.
        const QImage drawn = render(shown, page, work.path());
        QVERIFY2(!drawn.isNull(), qPrintable(where));
        QList<QRect> allowed;
        for (const QRectF& box : boxes) {
            const QRect inside = box.toAlignedRect();
            const int ink = darkPixels(drawn, inside);
            // At least one pixel in twenty inside each box must be dark. A 40 by 12 box of 480
            // pixels needs 24.
            QVERIFY2(ink * 20 >= inside.width() * inside.height(),
                     qPrintable(QStringLiteral("%1: %2 dark pixels in %3x%4 at %5,%6")
                                    .arg(where)
                                    .arg(ink)
                                    .arg(inside.width())
                                    .arg(inside.height())
                                    .arg(inside.x())
                                    .arg(inside.y())));
            // Ink may spill a little past the box: 30 % of its height plus 2 pixels on every side.
            // A 12-point box gets int(3.6) + 2 = 5 pixels.
            const int margin = int(box.height() * 0.3) + 2;
            allowed.append(inside.adjusted(-margin, -margin, margin, margin));
        }
        int stray = 0;
        // Counts every dark pixel outside all widened boxes. Any such pixel means text was drawn
        // where no word is.
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (!dark(drawn, x, y))
                    continue;
                bool inBox = false;
                for (const QRect& box : allowed)
                    inBox = inBox || box.contains(x, y);
                stray += inBox ? 0 : 1;
            }
        }
        QVERIFY2(stray == 0, qPrintable(where + QStringLiteral(": %1 dark pixels outside the "
                                                               "words")
                                                    .arg(stray)));
    }
}

void TstScannedPages::takesOptionOnlyAfterDraft_data()
{
    QTest::addColumn<QStringList>("arguments");

    // Every row is a usage error: the option out of place, given twice, misspelt, or with the
    // output name missing.
    QTest::newRow("before -draft") << QStringList{showText, "-draft", "in.pdf", "-o", "out.pdf"};
    QTest::newRow("after IN") << QStringList{"-draft", "in.pdf", showText, "-o", "out.pdf"};
    QTest::newRow("at the end") << QStringList{"-draft", "in.pdf", "-o", "out.pdf", showText};
    QTest::newRow("twice") << QStringList{"-draft", showText, showText, "in.pdf", "-o", "out.pdf"};
    QTest::newRow("misspelt") << QStringList{"-draft", "--show-scan-text", "in.pdf", "-o",
                                             "out.pdf"};
    QTest::newRow("no output") << QStringList{"-draft", showText, "in.pdf", "-o"};
}

void TstScannedPages::takesOptionOnlyAfterDraft()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir work;
    // The input exists, so the refusal can only come from reading the arguments, not from a
    // missing file.
    QVERIFY(tarnwell::pdf_fixtures::writeScannedFixture(ScannedFixture::ScannedPage,
                                                        work.filePath(QStringLiteral("in.pdf"))));
    tool_process::Options options;
    // The relative names in the rows resolve inside the test's own folder.
    options.workingDirectory = work.path();

    const tool_process::Result result = tool_process::run(toolPath, arguments, options);

    QVERIFY(result.started);
    // Usage errors exit with 2.
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.err.startsWith("usage: cpdf -draft IN -o OUT"));
    QCOMPARE(result.out, QByteArray());
    // A refused command leaves no output behind.
    QVERIFY(!QFile::exists(work.filePath(QStringLiteral("out.pdf"))));
}

// Supplies main, which creates the application and runs every slot with its data rows.
QTEST_MAIN(TstScannedPages)
#include "tst_scanned_pages.moc"
