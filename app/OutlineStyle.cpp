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
// high-contrast themes alike. Where halfway is too faint (a theme with
// little contrast), the text's colour.
QColor lineColour(const QPalette& palette)
{
    const QColor back = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    const QColor half =
        QColor::fromRgbF((back.redF() + text.redF()) / 2, (back.greenF() + text.greenF()) / 2,
                         (back.blueF() + text.blueF()) / 2);
    return ContrastRatio(half, back) >= OutlineContrast ? half : text;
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

enum class Shape { Box, Circle };

void drawOutline(QPainter* painter, const QStyleOption* option, Shape shape)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(lineColour(option->palette), 1));
    painter->setBrush(Qt::NoBrush);
    const QRectF area = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    if (shape == Shape::Circle)
        painter->drawEllipse(area);
    else
        painter->drawRoundedRect(area, 2, 2);
    painter->restore();
}

} // namespace

OutlineStyle::OutlineStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void OutlineStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const
{
    if (element == PE_FrameGroupBox) {
        // A frame whose top would run through a caption beside it starts
        // below that caption.
        QStyleOption lowered(*option);
        if (widget)
            lowered.rect.setTop(lowered.rect.top() + widget->property(OutlineTopProperty).toInt());
        drawOutline(painter, &lowered, Shape::Box);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // A focused box keeps the style's focus mark.
    if (!boxesVanish(option->palette) || (option->state & State_HasFocus))
        return;
    if (element == PE_IndicatorRadioButton)
        drawOutline(painter, option, Shape::Circle);
    else if (element == PE_PanelLineEdit || element == PE_Frame)
        drawOutline(painter, option, Shape::Box);
}

void OutlineStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_ProgressBarGroove && boxesVanish(option->palette))
        drawOutline(painter, option, Shape::Box);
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
