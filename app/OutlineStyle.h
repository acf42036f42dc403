#pragma once

#include <QProxyStyle>

// The window's style for frames, option buttons, the folder box, the list and
// the progress bar: the application's style, with frames drawn as a plain
// outline (some styles shade a frame's inside, which would break the one
// background the window, frames and options share), and with an outline of
// its own around the boxes and option circles wherever the theme would draw
// them in the colour of what lies behind (black on black in a high-contrast
// theme).
class OutlineStyle : public QProxyStyle
{
    Q_OBJECT

public:
    OutlineStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};
