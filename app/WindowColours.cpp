#include "app/WindowColours.h"

#include "app/OutlineStyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

namespace
{

enum class Backdrop { Design, ButtonFace };

double luminance(const QColor& colour)
{
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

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

// The selection colour, darkened or lightened in its own hue until the
// selected text on it reads at 4.5:1 or more. Styles shade a filled progress
// bar up to a fifth lighter than the colour, so that shade must read too.
QColor readableHighlight(const QColor& highlight, const QColor& text)
{
    const bool lightText = luminance(text) > luminance(highlight);
    QColor colour = highlight;
    for (int step = 0; step < 40; ++step) {
        if (ContrastRatio(text, colour) >= 4.5 && ContrastRatio(text, colour.lighter(120)) >= 4.5)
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
    // A frame inside a frame shows the outer one's fill: its own would be
    // painted over the captions beside it that reach into it.
    const bool nestedFrame =
        qobject_cast<QGroupBox*>(widget) && qobject_cast<QGroupBox*>(widget->parentWidget());
    widget->setAutoFillBackground(!nestedFrame);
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

void setOutlineStyle(QWidget* window)
{
    auto* style = new OutlineStyle;
    style->setParent(window);
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (qobject_cast<QGroupBox*>(child) || qobject_cast<QRadioButton*>(child) ||
            qobject_cast<QLineEdit*>(child) || qobject_cast<QAbstractItemView*>(child) ||
            qobject_cast<QProgressBar*>(child) || qobject_cast<QPushButton*>(child))
            child->setStyle(style);
    }
    KeepCaptionsClearOfFrames(window);
}

// Keeps the window's colours in step with the colour theme, which the
// desktop may change while the program runs.
class ColourKeeper : public QObject
{
public:
    ColourKeeper(QWidget* window, Backdrop backdrop)
        : QObject(window), m_window(window), m_backdrop(backdrop)
    {
        setObjectName(QStringLiteral("ColourKeeper"));
        window->installEventFilter(this);
        setOutlineStyle(window);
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

void keepColours(QWidget* window, Backdrop backdrop)
{
    auto* keeper = window->findChild<ColourKeeper*>(QStringLiteral("ColourKeeper"),
                                                    Qt::FindDirectChildrenOnly);
    if (keeper)
        keeper->setBackdrop(backdrop);
    else
        new ColourKeeper(window, backdrop);
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void ApplyDesignBackgrounds(QWidget* window)
{
    keepColours(window, Backdrop::Design);
}

void ApplyButtonFaceBackgrounds(QWidget* window)
{
    keepColours(window, Backdrop::ButtonFace);
}
