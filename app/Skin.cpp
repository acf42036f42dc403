#include "app/Skin.h"

#include "core/PlatformError.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace
{

enum class Backdrop { Design, ButtonFace };

// White is the design's colour for a light theme. A dark theme's text is
// light, and white behind it would make it vanish: there the window follows
// the theme like every other window on that desktop.
QColor backdropColour(Backdrop backdrop)
{
    const QPalette theme = QApplication::palette();
    if (backdrop == Backdrop::ButtonFace)
        return theme.color(QPalette::Button);
    const QColor window = theme.color(QPalette::Window);
    const QColor text = theme.color(QPalette::WindowText);
    return text.lightnessF() > window.lightnessF() ? window : QColor(Qt::white);
}

// WCAG 2 relative luminance and contrast ratio.
double luminance(const QColor& colour)
{
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The selection colour, darkened or lightened in its own hue until the
// selected text on it reads at 4.5:1 or more. Styles shade a filled progress
// bar up to a fifth lighter than the colour, so that shade must read too.
QColor readableHighlight(const QColor& highlight, const QColor& text)
{
    const bool lightText = luminance(text) > luminance(highlight);
    QColor colour = highlight;
    for (int step = 0; step < 40; ++step) {
        if (contrast(text, colour) >= 4.5 && contrast(text, colour.lighter(120)) >= 4.5)
            break;
        colour = lightText ? colour.darker(108) : colour.lighter(108);
    }
    return colour;
}

void setReadableHighlight(QWidget* window)
{
    const QPalette theme = QApplication::palette();
    QPalette palette = window->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight,
                         readableHighlight(theme.color(group, QPalette::Highlight),
                                           theme.color(group, QPalette::HighlightedText)));
    }
    window->setPalette(palette);
}

void setBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    // Buttons paint their background with the Button role, the rest with Window.
    palette.setColor(QPalette::Window, colour);
    palette.setColor(widget->backgroundRole(), colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Option buttons, check boxes, frames and labels carry the window's colour;
// buttons, text boxes, the list and the bar keep their own.
void setBackgrounds(QWidget* window, const QColor& colour)
{
    setBackground(window, colour);
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (qobject_cast<QRadioButton*>(child) || qobject_cast<QCheckBox*>(child) ||
            qobject_cast<QGroupBox*>(child) || qobject_cast<QLabel*>(child))
            setBackground(child, colour);
    }
}

// Frames drawn as a plain outline: some styles shade a frame's inside, which
// would break the one background the window, frames and options share.
class PlainFrameStyle : public QProxyStyle
{
public:
    PlainFrameStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_FrameGroupBox) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // Halfway between background and text: visible in light, dark and
        // high-contrast themes alike.
        const QColor back = option->palette.color(QPalette::Window);
        const QColor text = option->palette.color(QPalette::WindowText);
        const QColor line = QColor::fromRgbF((back.redF() + text.redF()) / 2,
                                             (back.greenF() + text.greenF()) / 2,
                                             (back.blueF() + text.blueF()) / 2);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(line, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        painter->restore();
    }
};

// Keeps the window's backdrop in step with the colour theme, which the
// desktop may change while the program runs.
class BackdropKeeper : public QObject
{
public:
    BackdropKeeper(QWidget* window, Backdrop backdrop)
        : QObject(window), m_window(window), m_backdrop(backdrop)
    {
        setObjectName(QStringLiteral("BackdropKeeper"));
        window->installEventFilter(this);
        apply();
    }

    void setBackdrop(Backdrop backdrop)
    {
        m_backdrop = backdrop;
        apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::ApplicationPaletteChange)
            apply();
        return QObject::eventFilter(watched, event);
    }

private:
    void apply()
    {
        setBackgrounds(m_window, backdropColour(m_backdrop));
        // Selected entries, selected text and the filled part of the bar.
        setReadableHighlight(m_window);
    }

    QWidget* m_window;
    Backdrop m_backdrop;
};

void keepBackdrop(QWidget* window, Backdrop backdrop)
{
    auto* keeper = window->findChild<BackdropKeeper*>(QStringLiteral("BackdropKeeper"),
                                                      Qt::FindDirectChildrenOnly);
    if (keeper)
        keeper->setBackdrop(backdrop);
    else
        new BackdropKeeper(window, backdrop);
}

} // namespace

void ApplyDesignBackgrounds(QWidget* window)
{
    auto* frameStyle = new PlainFrameStyle;
    frameStyle->setParent(window);
    for (QGroupBox* frame : window->findChildren<QGroupBox*>())
        frame->setStyle(frameStyle);
    keepBackdrop(window, Backdrop::Design);
}

void ApplySkin(QWidget* window, const QString& programFolder)
{
    QFile skin(QDir(programFolder).filePath(QLatin1String(SkinFileName)));
    if (!skin.exists())
        return;
    keepBackdrop(window, Backdrop::ButtonFace);
    if (!skin.open(QIODevice::ReadOnly))
        throw PlatformError(
            QStringLiteral("Cannot read the skin %1: %2").arg(skin.fileName(), skin.errorString()));
    window->setStyleSheet(QString::fromUtf8(skin.readAll()));
}
