#pragma once

#include <QByteArray>
#include <QString>

// File names are bytes. A name that is not valid UTF-8 (a file from an old
// archive in another encoding) is carried in text with each byte that does
// not decode kept as one character U+DC80..U+DCFF, so it turns back into the
// very same bytes; every other name reads as usual.
namespace NativeName
{

// The text of a name or path as the file system gives it.
QString Text(const QByteArray& bytes);
// The bytes to hand to the file system for a path read by Text.
QByteArray Bytes(const QString& path);
// True when the path holds bytes that are not valid UTF-8.
bool HasRawBytes(const QString& path);
// The path for people: each such byte shown as the replacement mark.
QString Shown(const QString& path);

} // namespace NativeName
