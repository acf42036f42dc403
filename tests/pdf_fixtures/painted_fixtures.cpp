/*
 * Writes PDF pages of text with QPdfWriter and QPainter, optionally with one generated image per
 * page. writePaintedPdf opens one painter on the writer and calls paintPage once per page,
 * starting a new page between them. paintPage draws three lines of text, then a noisy gradient or
 * a three-block flat-colour image built in memory, as PaintedImage selects.
 */
#include "painted_fixtures.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>

namespace tarnwell::pdf_fixtures
{

namespace
{

// Smooth gradients with noise: Qt stores such an image as JPEG.
QImage photoImage()
{
    QImage image(240, 160, QImage::Format_RGB32);
    // A fixed seed gives the same pixels on every run, so repeated runs write the same image.
    QRandomGenerator noise(20240601);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // jitter lies in 0..39 and shifts all three channels alike: x=100, y=50, jitter=10
            // gives red 110, green 85 and blue 160, while % 256 wraps larger sums, so x=239 with
            // jitter 39 gives red 22.
            const int jitter = int(noise.bounded(40));
            image.setPixel(
                x, y, qRgb((x + jitter) % 256, (y * 3 / 2 + jitter) % 256, (x + y + jitter) % 256));
        }
    }
    return image;
}

QImage flatColourImage()
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    QPainter painter(&image);
    painter.fillRect(0, 0, 60, 40, QColor(30, 30, 200));
    painter.fillRect(60, 40, 60, 40, QColor(30, 160, 30));
    return image;
}

void paintPage(QPainter& painter, int page, int pageCount, PaintedImage image)
{
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    painter.drawText(QPointF(50, 60),
                     QStringLiteral("Tarnwell fixture page %1 of %2").arg(page).arg(pageCount));
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    painter.drawText(QPointF(50, 90),
                     QStringLiteral("The quick brown fox jumps over the lazy dog."));
    painter.drawText(QPointF(50, 110), QStringLiteral("Text stays; pictures go."));
    switch (image) {
    case PaintedImage::None:
        break;
    case PaintedImage::Photo:
        // The 240×160 target matches the photo's size, so it is drawn 1:1, while the 120×80 flat
        // image is scaled 2×.
        painter.drawImage(QRectF(50, 140, 240, 160), photoImage());
        break;
    case PaintedImage::FlatColours:
        // Without this hint Qt may store any image as JPEG.
        painter.setRenderHint(QPainter::LosslessImageRendering, true);
        painter.drawImage(QRectF(50, 140, 240, 160), flatColourImage());
        break;
    }
}

} // namespace

bool writePaintedPdf(const QString& path, int pageCount, PaintedImage image)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72); // one device unit per point keeps positions readable
    writer.setCreator(QStringLiteral("Tarnwell test fixtures"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int page = 1; page <= pageCount; ++page) {
        // QPdfWriter starts with one page, so a new page is opened only before page 2 onwards.
        if (page > 1 && !writer.newPage())
            return false;
        paintPage(painter, page, pageCount, image);
    }
    // end() finishes the file, and its result is the caller's success flag.
    return painter.end();
}

} // namespace tarnwell::pdf_fixtures
