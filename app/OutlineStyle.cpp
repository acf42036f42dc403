#include "app/OutlineStyle.h"

#include "app/WindowColours.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace
{

// Halfway between background and text: visible in light, dark and
// high-contrast themes alike. Nearer the text where halfway stays under 3:1
// against the window or against the fill inside the box (a dark theme's grey
// boxes).
QColor lineColour(const QPalette& palette)
{
    const QColor back = palette.color(QPalette::Window);
    const QColor fill = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::WindowText);
    const auto mix = [&](double t) {
        return QColor::fromRgbF(back.redF() + (text.redF() - back.redF()) * t,
                                back.greenF() + (text.greenF() - back.greenF()) * t,
                                back.blueF() + (text.blueF() - back.blueF()) * t);
    };
    for (double t = 0.5; t < 1; t += 0.05) {
        const QColor line = mix(t);
        if (ContrastRatio(line, back) >= OutlineContrast + 0.5 &&
            ContrastRatio(line, fill) >= OutlineContrast + 0.5)
            return line;
    }
    return text;
}

// Styles fill boxes and option circles with the Base colour and outline them
// in a shade of the Window colour. Where neither stands out from the window
// at 3:1 (white on white, black on black, or a dark theme's near greys), the
// box takes an outline of its own.
bool boxesVanish(const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Window);
    return ContrastRatio(palette.color(QPalette::Base), window) < OutlineContrast &&
           ContrastRatio(window.darker(140), window) < OutlineContrast;
}

// Buttons likewise, with their Button fill.
bool buttonsVanish(const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Window);
    return ContrastRatio(palette.color(QPalette::Button), window) < OutlineContrast &&
           ContrastRatio(window.darker(140), window) < OutlineContrast;
}

enum class Shape { Box, Circle };

// Pixels between a frame's title and its line.
constexpr int TitleGap = 2;

void drawOutline(QPainter* painter, const QStyleOption* option, Shape shape)
{
    painter->save();
    painter->setBrush(Qt::NoBrush);
    if (shape == Shape::Circle) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(lineColour(option->palette), 1));
        painter->drawEllipse(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
    } else {
        // Square and on whole pixels: a line smoothed across two pixels
        // would lose the contrast it was chosen for.
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(lineColour(option->palette), 0));
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

} // namespace

OutlineStyle::OutlineStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void OutlineStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const
{
    if (element == PE_FrameGroupBox) {
        drawOutline(painter, option, Shape::Box);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // A focused box keeps the style's focus mark.
    if (option->state & State_HasFocus)
        return;
    if (element == PE_PanelButtonCommand) {
        if (buttonsVanish(option->palette))
            drawOutline(painter, option, Shape::Box);
        return;
    }
    if (!boxesVanish(option->palette))
        return;
    if (element == PE_IndicatorRadioButton)
        drawOutline(painter, option, Shape::Circle);
    else if (element == PE_PanelLineEdit || element == PE_Frame)
        drawOutline(painter, option, Shape::Box);
}

// A frame's line keeps clear of captions: of its own title, which some styles
// set right on the line, and of an option's caption beside it.
QRect OutlineStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl subControl, const QWidget* widget) const
{
    QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
    if (control != CC_GroupBox || subControl != SC_GroupBoxFrame)
        return rect;
    int top = rect.top();
    const auto* frame = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (frame && !frame->text.isEmpty()) {
        const QRect title = QProxyStyle::subControlRect(control, option, SC_GroupBoxLabel, widget);
        top = qMax(top, title.bottom() + 1 + TitleGap);
    }
    if (widget)
        top = qMax(top, rect.top() + widget->property(OutlineTopProperty).toInt());
    rect.setTop(top);
    return rect;
}

void OutlineStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    // Over the whole bar, as its filled part may be drawn over the groove.
    if (element == CE_ProgressBar && boxesVanish(option->palette)) {
        QStyleOption groove(*option);
        groove.rect = subElementRect(SE_ProgressBarGroove, option, widget);
        drawOutline(painter, &groove, Shape::Box);
    }
}

void KeepCaptionsClearOfFrames(QWidget* window)
{
    for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
        if (!frame->title().isEmpty() || !frame->parentWidget())
            continue;
        int below = 0;
        for (auto* button :
             frame->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
            const QRect caption = button->geometry();
            if (caption.intersects(frame->geometry()) && caption.top() < frame->geometry().top())
                below = qMax(below, caption.bottom() + 2 - frame->geometry().top());
        }
        frame->setProperty(OutlineTopProperty, below);
    }
}
