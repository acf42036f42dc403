#pragma once

#include <QString>

// Product display name shown as the window caption.
inline constexpr char ProductDisplayName[] = "Tarnwell";

// The title of message boxes: the display name losing its last word at least
// once and then until it is at most 40 characters. A name without a blank has
// no word to lose and is kept whole.
QString ApplicationTitleFrom(const QString& displayName);
