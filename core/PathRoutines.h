#pragma once

#include <QByteArray>
#include <QString>

// Small path and file routines everything uses. Text routines take a path
// style so Windows paths can be handled the same way on every platform.
namespace Main
{

enum class PathStyle { Native, Windows, Posix };

QChar SeparatorOf(PathStyle style = PathStyle::Native);

bool FileIsPresent(const QString& path);
bool FolderIsPresent(const QString& path);
// Never reports: a file that cannot be deleted is left alone.
void DeleteFileQuietly(const QString& path);
// Never overwrites: an existing file is left untouched. Throws PlatformError.
void WriteBytesToFile(const QByteArray& bytes, const QString& path);

QString FileNameOfPath(const QString& path, PathStyle style = PathStyle::Native);
QString FolderOfPath(const QString& path, PathStyle style = PathStyle::Native);
QString NameWithoutExtension(const QString& name);
QString ExtensionOfPath(const QString& path);
QString CollapseBackslashes(const QString& path, PathStyle style = PathStyle::Native);

// True for a path read from the file system whose name was not valid UTF-8:
// its text holds the replacement character where the bytes could not be
// read, and names no file. Such a file cannot be opened through its text.
bool NameWasNotValidUtf8(const QString& path);

// "64" on a 64-bit system, "32" otherwise.
QString ProcessorAddressWidth();

} // namespace Main
