// Captions beside frames, in every language and at the desktop's font sizes:
// no frame's line or fill covers any pixel of an option's caption, and the
// "Save Option" title keeps clear of its frame's line. The screen's scale
// factor (QT_SCALE_FACTOR) comes from the suite's registration, once per
// factor.
#include "app/Form1.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSettings.h"
#include "ui_Form1.h"

#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <cmath>

namespace
{

double luminance(QRgb colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A control alone, without its children, in device pixels, on a transparent
// ground: what it paints itself.
QImage paintedAlone(QWidget* widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    QImage image(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Device pixels in the window's rendering.
QRect inWindow(QWidget* widget, const QRect& devicePixels)
{
    const qreal ratio = widget->devicePixelRatioF();
    const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
    return devicePixels.translated(qRound(at.x() * ratio), qRound(at.y() * ratio));
}

// The box around the pixels in `area` that stand out from the widget's
// background: the ink of its text there.
QRect inkIn(const QImage& image, const QRect& area, QRgb background)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 0 && contrast(pixel | 0xff000000u, background) > 1.5)
                ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

// Device-pixel area of `logical` in an image of the widget.
QRect devicePixels(QWidget* widget, const QRect& logical)
{
    const qreal ratio = widget->devicePixelRatioF();
    return QRect(qFloor(logical.x() * ratio), qFloor(logical.y() * ratio),
                 qCeil(logical.width() * ratio), qCeil(logical.height() * ratio));
}

} // namespace

class WindowCaptionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noCaptionCoveredByAFrame_data();
    void noCaptionCoveredByAFrame();

private:
    TestSettings m_settings;
    ScriptedDialogs m_dialogs;
    QTemporaryDir m_programFolder;
};

void WindowCaptionsTest::noCaptionCoveredByAFrame_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("points");
    for (const char* language : {"en", "de", "fr", "es"})
        for (const double points : {9.0, 13.5})
            QTest::addRow("%s, %g pt", language, points) << QString::fromLatin1(language) << points;
}

void WindowCaptionsTest::noCaptionCoveredByAFrame()
{
    QFETCH(QString, language);
    QFETCH(double, points);
    m_settings.clear();
    QTranslator translator;
    if (language != QLatin1String("en")) {
        QVERIFY(translator.load(QStringLiteral(":/i18n/tarnwell_%1.qm").arg(language)));
        QCoreApplication::installTranslator(&translator);
    }
    const QFont before = QApplication::font();
    const auto restore = qScopeGuard([&] {
        QCoreApplication::removeTranslator(&translator);
        QApplication::setFont(before);
    });
    QFont font = before;
    font.setPointSizeF(points);
    QApplication::setFont(font);
    Form1 window(m_dialogs, m_programFolder.path());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Ui::Form1& ui = window.controls();
    if (language != QLatin1String("en"))
        QVERIFY(ui.Option4->text() != QLatin1String("Save results in folder of original file"));

    // What each frame paints over the controls beside it: its line, and its
    // whole area when it fills its background.
    QList<QPair<QGroupBox*, QImage>> frames;
    for (QGroupBox* frame : window.findChildren<QGroupBox*>()) {
        QImage painted = paintedAlone(frame);
        if (frame->autoFillBackground())
            painted.fill(Qt::black);
        frames.append({frame, painted});
    }

    const int indicator = ui.Option3->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                          ui.Option3->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    for (QRadioButton* option : {ui.Option3, ui.Option4}) {
        const QImage image = paintedAlone(option);
        const QRgb background = option->palette().color(option->backgroundRole()).rgb();
        const QRect ink = inkIn(
            image, devicePixels(option, option->rect().adjusted(indicator, 0, 0, 0)), background);
        QVERIFY2(!ink.isEmpty(), qPrintable(option->objectName()));
        // One pixel round the ink stays clear too.
        const QRect caption = inWindow(option, ink).adjusted(-1, -1, 1, 1);
        for (const auto& [frame, painted] : frames) {
            if (frame->isAncestorOf(option))
                continue;
            const QRect area = inWindow(frame, painted.rect());
            const QRect shared = area & caption;
            for (int y = shared.top(); y <= shared.bottom(); ++y)
                for (int x = shared.left(); x <= shared.right(); ++x) {
                    const QPoint at = QPoint(x, y) - area.topLeft();
                    QVERIFY2(qAlpha(painted.pixel(at)) == 0,
                             qPrintable(
                                 QStringLiteral("%1 covers the caption of %2 \"%3\" at %4,%5")
                                     .arg(frame->objectName(), option->objectName(), option->text())
                                     .arg(x)
                                     .arg(y)));
                }
        }
    }

    // The title sits above its frame's line with room between them: the line
    // is found where no title is, at the frame's right end.
    QGroupBox* frame = ui.Frame1;
    const QImage image = paintedAlone(frame);
    const QRgb background = frame->palette().color(frame->backgroundRole()).rgb();
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.textAlignment = frame->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, frame);
    const int column = image.width() - qCeil(6 * frame->devicePixelRatioF());
    int line = -1;
    for (int y = 0; y < image.height() && line < 0; ++y)
        if (contrast(image.pixel(column, y) | 0xff000000u, background) > 1.5)
            line = y;
    QVERIFY2(line >= 0, "the frame's line is drawn");
    const QRect ink =
        inkIn(image, devicePixels(frame, title).intersected(image.rect()), background);
    QVERIFY2(!ink.isEmpty(), "the title is drawn");
    QVERIFY2(ink.bottom() + 1 < line,
             qPrintable(QStringLiteral("title \"%1\" reaches row %2, the line is at row %3")
                            .arg(frame->title())
                            .arg(ink.bottom())
                            .arg(line)));
}

QTEST_MAIN(WindowCaptionsTest)
#include "tst_window_captions.moc"
