#pragma once

#include <QString>

// The text of a message with its line breaks written as CR or CR LF made LF:
// what is copied out of a message box and what a screen reader reads.
QString MessageLines(const QString& text);

// The text of a message as a message box shows it: line breaks written as
// CR or CR LF become LF, and long paths get invisible break chances (zero
// width spaces) after their separators and within long names, so the box
// wraps them instead of growing past the screen.
QString MessageDisplayText(const QString& text);
