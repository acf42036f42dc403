#pragma once

#include <QByteArray>
#include <QString>

// The light scrambling that keeps the recorded sample paths from being
// edited by hand. Each byte (code 1 to 255) gets the code of the matching
// key byte added, wrapping past 255 to 1; the key repeats along the text.
namespace Scramble
{

inline constexpr char SampleListKey[] = "marigold";

QByteArray ScrambleBytes(const QByteArray& bytes, const QByteArray& key);
QByteArray UnscrambleBytes(const QByteArray& bytes, const QByteArray& key);

// Works on the UTF-8 bytes of text, so text in any script round-trips. The
// scrambled form holds one character per byte (its Latin-1 character), which
// the settings store keeps exactly. Both let the event loop run once per
// byte.
QString ScrambleText(const QString& text, const QString& key);
QString UnscrambleText(const QString& scrambled, const QString& key);

} // namespace Scramble
