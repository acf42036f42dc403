#pragma once

#include <QString>

class QWidget;

// File beside the program whose presence changes the window's look: a Qt
// style sheet.
inline constexpr char SkinFileName[] = "x/o.cjs";

// Applies the skin file in programFolder to the window when it exists; the
// window, its frames and option buttons then take the button-face colour.
// Without the file nothing changes.
void ApplySkin(QWidget* window, const QString& programFolder);

// The design's white backgrounds of the window, frames and option buttons.
// Under a dark colour theme they take the theme's own window colour instead,
// so its light text stays readable; they follow the theme when it changes.
void ApplyDesignBackgrounds(QWidget* window);
