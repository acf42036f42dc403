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
