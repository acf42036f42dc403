#include "app/OutlineStyle.h"

#include "app/WindowColours.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace
{

// Halfway between background and text: visible in light, dark and
// high-contrast themes alike.
QColor lineColour(const QPalette& palette)
{
    const QColor back = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    return QColor::fromRgbF((back.redF() + text.redF()) / 2, (back.greenF() + text.greenF()) / 2,
                            (back.blueF() + text.blueF()) / 2);
}

// Styles fill boxes with the Base colour and outline them in a shade of the
// Window colour. When the fill is the window's colour, the outline alone
// shows the box, and it takes 3:1 against the window to be seen.
bool boxesVanish(const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Window);
    return ContrastRatio(palette.color(QPalette::Base), window) < 1.3 &&
           ContrastRatio(window.darker(140), window) < 3;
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
        drawOutline(painter, option, Shape::Box);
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
