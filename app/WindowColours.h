#pragma once

class QColor;
class QWidget;

// The design's white backgrounds of the window, frames and option buttons.
// Under a dark colour theme they take the theme's own window colour instead,
// so its light text stays readable. The selection colour is made dark or
// light enough for the selected text on it to read, and frames, buttons,
// boxes and option circles keep an outline of 3:1 or more. All of it follows
// the theme when it changes while the window is open.
void ApplyDesignBackgrounds(QWidget* window);

// The same, with the system's button-face colour for the backgrounds (the
// look a skin asks for).
void ApplyButtonFaceBackgrounds(QWidget* window);

// WCAG 2 contrast ratio of two colours, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);
