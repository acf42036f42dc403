#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// The window's fixed layout was drawn in twips for a 9 pt desktop font. When
// the desktop's font is larger or smaller, the window, its fonts and its
// layout grow or shrink together by the same ratio, as a twips layout does
// with the screen's font size setting; at 9 pt nothing changes.
inline constexpr double DesignPointSize = 9.0;

// The ratio of the application's default font to the design's 9 pt.
double DesignScale();

QRect ScaledRect(const QRect& design, double scale);
QSize ScaledSize(const QSize& design, double scale);

// Moves and sizes every control the design placed on the window, and in its
// frames, and sets the window's font, all by `scale`. Called once, right
// after the design form is set up.
void ScaleDesignLayout(QWidget* window, double scale);
