// Draws the sample PDF files shipped beside the program: pages that mix text
// with photographs, a scanned page, and a report of several pages. Built and
// run at build time, so the samples are made from this source, not kept as
// opaque files.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTransform>

#include <cmath>
#include <cstdio>
#include <random>

namespace
{

// Resolution of every PDF page, so an A4 page is about 1240 by 1754 device pixels: the size
// scannedLetter draws and the size the page-number row at 1680 is placed for.
constexpr int Dpi = 150;

// One generator for every picture, so every build draws the same files.
std::mt19937& noise()
{
    // Fixed seed, made once: the order and number of all calls to jitter decide every picture, so
    // adding or moving a call changes every picture drawn after it.
    static std::mt19937 generator(20210831);
    return generator;
}

int jitter(int amplitude)
{
    // A whole number from -amplitude to +amplitude inclusive; jitter(10) has 21 possible values.
    return std::uniform_int_distribution<int>(-amplitude, amplitude)(noise());
}

// Adds film-like grain so the picture compresses like a photograph.
void addGrain(QImage& image, int amplitude)
{
    // Each row is read as 32-bit pixels, so the image must be in a 32-bit RGB format; every caller
    // passes Format_RGB32. The same offset goes into all three channels, so the grain is grey, and
    // each channel is clamped to 0..255.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int d = jitter(amplitude);
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + d, 255), qBound(0, qGreen(c) + d, 255),
                           qBound(0, qBlue(c) + d, 255));
        }
    }
}

QImage landscapePhoto(int width, int height, QColor sky, QColor hills)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient air(0, 0, 0, height);
    // The sky goes from a darker tone at the top to a lighter one at 60 % of the height and a warm
    // haze at the bottom.
    air.setColorAt(0, sky.darker(130));
    air.setColorAt(0.6, sky.lighter(140));
    air.setColorAt(1, QColor(250, 230, 200));
    p.fillRect(image.rect(), air);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 180));
    p.drawEllipse(QPointF(width * 0.75, height * 0.28), height * 0.09, height * 0.09);
    // Three ridges, each lower than the last and painted over it: their bases sit at 55, 68 and 81
    // % of the height. Each is a closed shape from the bottom-left, along a sine wave sampled
    // every 8 pixels with up to 3 pixels of noise, to the bottom-right.
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath ridge;
        ridge.moveTo(0, height);
        const double base = height * (0.55 + 0.13 * layer);
        for (int x = 0; x <= width; x += 8)
            ridge.lineTo(x, base - height * 0.12 * std::sin(x / (60.0 + 25 * layer) + layer) -
                                jitter(3));
        ridge.lineTo(width, height);
        // darker(100) leaves the colour unchanged; layers 1 and 2 use 135 and 170, so each lower
        // ridge is darker.
        p.setBrush(hills.darker(100 + 35 * layer));
        p.drawPath(ridge);
    }
    p.end();
    addGrain(image, 10);
    return image;
}

QImage cityPhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient dusk(0, 0, 0, height);
    dusk.setColorAt(0, QColor(30, 40, 90));
    dusk.setColorAt(1, QColor(240, 140, 90));
    p.fillRect(image.rect(), dusk);
    int x = 0;
    while (x < width) {
        // Buildings are 40 to 80 pixels wide and 5/24 to 17/24 of the height tall. The loop stops
        // once a building would start at or past the right edge, so the last one may run off the
        // picture.
        const int w = 40 + jitter(20) + 20;
        const int h = height / 3 + jitter(height / 4) + height / 8;
        p.fillRect(x, height - h, w, h, QColor(25 + jitter(10) + 10, 25, 40));
        for (int wy = height - h + 10; wy < height - 10; wy += 14)
            for (int wx = x + 6; wx < x + w - 8; wx += 12)
                if (jitter(10) > 2)
                    p.fillRect(wx, wy, 6, 7, QColor(255, 210, 120));
        x += w + 4;
    }
    p.end();
    addGrain(image, 8);
    return image;
}

QImage barChart(int width, int height, const QList<int>& values)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Bars and gaps alternate, with a gap at each end, in 2n+1 equal slots: 5 values across 800
    // pixels give 72-pixel bars, the first at x 72. Each value is a percentage of the height less
    // 40, so a bar of 100 leaves 20 pixels above it and 20 below for the axis.
    const int barWidth = width / (values.size() * 2 + 1);
    QLinearGradient shade(0, 0, 0, height);
    shade.setColorAt(0, QColor(70, 130, 200));
    shade.setColorAt(1, QColor(20, 60, 120));
    for (int i = 0; i < values.size(); ++i) {
        const int h = values[i] * (height - 40) / 100;
        p.fillRect(barWidth * (2 * i + 1), height - 20 - h, barWidth, h, shade);
    }
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(10, height - 20, width - 10, height - 20);
    return image;
}

// A typed letter as a scanner would return it: grey paper, slightly turned,
// specks of dust. The page then holds nothing but this picture.
QImage scannedLetter(const QStringList& lines)
{
    const int width = 1240, height = 1754; // A4 at 150 dpi
    QImage paper(width, height, QImage::Format_RGB32);
    paper.fill(QColor(238, 236, 228));
    QPainter p(&paper);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Turns the text 0.8 degrees about the page centre, like a sheet lying askew on the scanner.
    p.translate(width / 2.0, height / 2.0);
    p.rotate(0.8);
    p.translate(-width / 2.0, -height / 2.0);
    QFont typewriter(QStringLiteral("Liberation Mono"));
    typewriter.setPixelSize(26);
    p.setFont(typewriter);
    p.setPen(QColor(40, 40, 50));
    int y = 200;
    for (const QString& line : lines) {
        p.drawText(150, y, line);
        y += 40;
    }
    // Dust is drawn after the turn is undone, so it scatters over the upright page; each speck
    // falls between 0 and the width and between 0 and the height.
    p.resetTransform();
    for (int i = 0; i < 400; ++i)
        p.fillRect(jitter(width / 2) + width / 2, jitter(height / 2) + height / 2, 2, 2,
                   QColor(90, 90, 90));
    p.end();
    addGrain(paper, 6);
    // Made grey after the grain, so the page has a single grey channel like a black-and-white
    // scan.
    return paper.convertToFormat(QImage::Format_Grayscale8);
}

class PdfPages
{
public:
    // With zero margins the painter's coordinates start at the paper's edge, so the 120-pixel
    // offsets in the helpers are the only margin. The painter begins here and ends in the
    // destructor, so the PDF is finished only when the object goes out of scope.
    explicit PdfPages(const QString& path) : m_writer(path)
    {
        m_writer.setPageSize(QPageSize(QPageSize::A4));
        m_writer.setResolution(Dpi);
        m_writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        m_writer.setCreator(QStringLiteral("Tarnwell"));
        m_painter.begin(&m_writer);
        m_painter.setRenderHint(QPainter::Antialiasing);
    }
    ~PdfPages() { m_painter.end(); }

    QPainter& painter() { return m_painter; }
    QPdfWriter& writer() { return m_writer; }
    int width() const { return m_writer.width(); }
    void newPage() { m_writer.newPage(); }

    // The box is 120 pixels in from each side and 80 pixels tall; size is in points.
    void heading(const QString& text, int y, int size = 22)
    {
        QFont font(QStringLiteral("Liberation Sans"), size, QFont::Bold);
        m_painter.setFont(font);
        m_painter.setPen(QColor(20, 50, 90));
        m_painter.drawText(QRect(120, y, width() - 240, 80), Qt::AlignLeft | Qt::AlignTop, text);
    }

    // Returns the bottom of the box whatever the text's length, so callers lay out the page by the
    // heights they pass, not by how much text there is.
    int paragraph(const QString& text, int y, int height = 220)
    {
        QFont font(QStringLiteral("Liberation Serif"), 11);
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
        const QRect area(120, y, width() - 240, height);
        m_painter.drawText(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        return y + height;
    }

    void caption(const QString& text, const QRect& under)
    {
        QFont font(QStringLiteral("Liberation Sans"), 9);
        font.setItalic(true);
        m_painter.setFont(font);
        m_painter.setPen(QColor(80, 80, 80));
        // Sits 8 pixels below the picture's rectangle, with the same left edge and width.
        m_painter.drawText(QRect(under.left(), under.bottom() + 8, under.width(), 40),
                           Qt::AlignLeft, text);
    }

    void pageNumber(int number)
    {
        QFont font(QStringLiteral("Liberation Sans"), 9);
        m_painter.setFont(font);
        m_painter.setPen(QColor(100, 100, 100));
        // A fixed row near the foot of the page; the caller passes the number, nothing counts
        // pages.
        m_painter.drawText(QRect(0, 1680, width(), 40), Qt::AlignHCenter,
                           QStringLiteral("Page %1").arg(number));
    }

private:
    QPdfWriter m_writer;
    QPainter m_painter;
};

const QString Filler = QStringLiteral(
    "This page mixes text with pictures. Tarnwell makes a copy of the file without its "
    "pictures, named with _NoImg before the extension, so that it can be printed without "
    "using much ink, read on a slow connection, or sent by mail at a fraction of the size. "
    "The text, the headings and the lines drawn on the page stay exactly where they were.");

void brochure(const QString& path)
{
    PdfPages pdf(path);
    QPainter& p = pdf.painter();
    pdf.heading(QStringLiteral("Hill Walks of the Northern Valleys"), 110, 24);
    int y = pdf.paragraph(Filler, 220, 200);
    // Layout runs down the page: each block starts at the y the previous paragraph returned, or at
    // a rectangle's bottom plus a gap.
    const QRect first(120, y, pdf.width() - 240, 520);
    p.drawImage(first, landscapePhoto(960, 520, QColor(90, 150, 220), QColor(70, 130, 60)));
    pdf.caption(QStringLiteral("Photo: the ridge above the lake at first light."), first);
    y = first.bottom() + 80;
    y = pdf.paragraph(QStringLiteral("Every walk in this guide starts from a car park or a "
                                     "bus stop and takes between two and five hours. The "
                                     "maps show the paths; the photographs show what you "
                                     "will see. Remove the photographs to print the "
                                     "guide on one sheet of paper per walk."),
                      y, 160);
    // Two pictures side by side, with 120 pixels at each side and 30 between them: on a page 1240
    // wide each is 485 wide, and the right one starts at x 635 and ends 120 from the edge.
    const int half = (pdf.width() - 270) / 2;
    const QRect left(120, y + 20, half, 380), right(150 + half, y + 20, half, 380);
    p.drawImage(left, landscapePhoto(600, 380, QColor(200, 120, 90), QColor(60, 90, 50)));
    p.drawImage(right, cityPhoto(600, 380));
    pdf.caption(QStringLiteral("Evening in the hills."), left);
    pdf.caption(QStringLiteral("The town below at dusk."), right);
}

void scan(const QString& path)
{
    PdfPages pdf(path);
    const QStringList letter = {
        QStringLiteral("Northfield Parish Council"),
        QStringLiteral("12 Mill Lane, Northfield"),
        QString(),
        QStringLiteral("Dear resident,"),
        QString(),
        QStringLiteral("The footbridge over the brook will be closed from"),
        QStringLiteral("the first to the fifteenth of next month while its"),
        QStringLiteral("timbers are replaced. Please use the ford path,"),
        QStringLiteral("which will be signposted from both ends."),
        QString(),
        QStringLiteral("This letter was scanned: the whole page is one"),
        QStringLiteral("picture, so its copy without pictures is blank."),
        QString(),
        QStringLiteral("Yours faithfully,"),
        QString(),
        QStringLiteral("The Clerk"),
    };
    // The picture is stretched over the whole page, so the page holds no text of its own.
    pdf.painter().drawImage(QRect(0, 0, pdf.width(), pdf.writer().height()), scannedLetter(letter));
}

void report(const QString& path)
{
    PdfPages pdf(path);
    QPainter& p = pdf.painter();
    pdf.heading(QStringLiteral("Quarterly Report"), 200, 30);
    pdf.heading(QStringLiteral("Northern Valleys Walking Club"), 290, 16);
    const QRect cover(120, 420, pdf.width() - 240, 700);
    p.drawImage(cover, landscapePhoto(1000, 700, QColor(120, 170, 230), QColor(90, 140, 70)));
    pdf.caption(QStringLiteral("Members on the summit, spring outing."), cover);
    pdf.pageNumber(1);

    // Four pages share one painter; newPage moves it to a fresh sheet, and each page's number is
    // passed by hand.
    pdf.newPage();
    pdf.heading(QStringLiteral("1. Membership"), 110);
    int y = pdf.paragraph(QStringLiteral("Membership grew in every month of the quarter. The "
                                         "chart below shows new members per month; the table "
                                         "after it gives the figures. ") +
                              Filler,
                          200, 260);
    const QRect chart(220, y, pdf.width() - 440, 420);
    p.drawImage(chart, barChart(800, 420, {35, 52, 61, 78, 90}));
    pdf.caption(QStringLiteral("New members per month (picture)."), chart);
    y = chart.bottom() + 90;
    QFont cell(QStringLiteral("Liberation Sans"), 11);
    p.setFont(cell);
    p.setPen(QPen(Qt::black, 2));
    const QStringList months = {QStringLiteral("Month"), QStringLiteral("January"),
                                QStringLiteral("February"), QStringLiteral("March")};
    const QStringList counts = {QStringLiteral("New members"), QStringLiteral("35"),
                                QStringLiteral("52"), QStringLiteral("61")};
    // The header row, then three month rows, each 50 pixels tall: the first column is 400 wide
    // from x 220, the second 300 wide from x 620, and text is inset 12 pixels.
    for (int row = 0; row < months.size(); ++row) {
        const QRect a(220, y + row * 50, 400, 50), b(620, y + row * 50, 300, 50);
        p.drawRect(a);
        p.drawRect(b);
        p.drawText(a.adjusted(12, 0, 0, 0), Qt::AlignVCenter, months[row]);
        p.drawText(b.adjusted(12, 0, 0, 0), Qt::AlignVCenter, counts[row]);
    }
    pdf.pageNumber(2);

    pdf.newPage();
    pdf.heading(QStringLiteral("2. Outings"), 110);
    y = pdf.paragraph(QStringLiteral("Eleven outings took place. Two photographs from them "
                                     "follow; the text around them stays in the copy "
                                     "without pictures."),
                      200, 120);
    const QRect photo1(120, y, pdf.width() - 240, 480);
    p.drawImage(photo1, landscapePhoto(900, 480, QColor(160, 190, 230), QColor(110, 120, 60)));
    pdf.caption(QStringLiteral("Crossing the moor."), photo1);
    const QRect photo2(120, photo1.bottom() + 90, pdf.width() - 240, 480);
    p.drawImage(photo2, cityPhoto(900, 480));
    pdf.caption(QStringLiteral("Supper in town after the long walk."), photo2);
    pdf.pageNumber(3);

    pdf.newPage();
    pdf.heading(QStringLiteral("3. Accounts"), 110);
    y = pdf.paragraph(QStringLiteral("Subscriptions covered the cost of the minibus and the "
                                     "hut bookings. A small surplus was carried forward. ") +
                          Filler,
                      200, 300);
    pdf.paragraph(QStringLiteral("Next quarter: the long-distance path in four stages, a "
                                 "map-reading evening, and the annual meeting."),
                  y, 160);
    pdf.pageNumber(4);
}

} // namespace

int main(int argc, char* argv[])
{
    // Made before anything is drawn, since drawing text into images and PDFs needs the GUI
    // application's font support.
    QGuiApplication application(argc, argv);
    // Exit code 2 for wrong usage and 1 when the folder cannot be made; mkpath also succeeds when
    // the folder already exists.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // All three files draw from the one generator, so their order here fixes what each picture
    // looks like.
    brochure(out.filePath(QStringLiteral("Hill walks brochure.pdf")));
    scan(out.filePath(QStringLiteral("Scanned letter.pdf")));
    report(out.filePath(QStringLiteral("Quarterly report.pdf")));
    return 0;
}
