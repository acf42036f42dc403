#pragma once

#include <QProxyStyle>

// Control outlines stand out from their background at this ratio or more.
inline constexpr double OutlineContrast = 3.0;

// Pixels a frame's drawn outline starts below its top edge.
inline constexpr char OutlineTopProperty[] = "outlineTop";

// The window's style for frames, option buttons, the folder box, the list and
// the progress bar: the application's style, with frames drawn as a plain
// outline (some styles shade a frame's inside, which would break the one
// background the window, frames and options share), and with an outline of
// its own around the buttons, boxes and option circles wherever the theme's
// own would stand out from what lies behind at less than 3:1 (black on black
// in a high-contrast theme, grey on grey in a dark one). A frame's line keeps
// clear of its title and of captions beside it.
class OutlineStyle : public QProxyStyle
{
    Q_OBJECT

public:
    OutlineStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override;
};

// Frames without a caption of their own that an option button's caption
// overlaps (the folder box under the first option) draw their top below that
// caption, so neither the frame's line nor its fill covers the caption's
// descenders. The controls stay where the design put them.
void KeepCaptionsClearOfFrames(QWidget* window);
