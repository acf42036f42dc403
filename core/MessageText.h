#pragma once

#include <QString>

// The text of a message as a message box shows it: line breaks written as
// CR or CR LF become LF, and long paths get invisible break chances (zero
// width spaces) after their separators and within long names, so the box
// wraps them instead of growing past the screen.
QString MessageDisplayText(const QString& text);
