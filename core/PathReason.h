#pragma once

#include <QByteArray>
#include <QString>

// "PATH: reason", the one form of every line that names a file and why it was
// not made; PATH alone where there is no reason.
namespace PathReason
{

// For people, in the user's language (French puts a space before the colon).
QString Shown(const QString& path, const QString& reason);

// For scripts: the path's bytes as the file system has them, ": " and the
// reason, the same in every language.
QByteArray Line(const QByteArray& path, const QString& reason);

} // namespace PathReason
