#pragma once

#include <QString>

// A text that counts something, in the user's language: the form Qt's
// translation gives for n. Without a translation of it (English) the English
// singular for one and the plural otherwise. `plural` is the source text,
// marked for the translators with QT_TRANSLATE_N_NOOP(context, ...).
QString CountText(const char* context, const char* plural, const char* singular, int n);
