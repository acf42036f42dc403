/*
 * Reads a path's attributes: on Windows the file system's own bits, elsewhere bits built from stat
 * and the path's last name.
 */
#include "filelist/FileAttributes.h"

#include "core/NativeName.h"
#include "core/PlatformError.h"

#include <QCoreApplication>
#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace FileAttributes
{

namespace
{

QString lastNameOf(QString path)
{
    // Trailing separators go first, so "/home/a/" gives "a"; a lone "/" stays and yields an empty
    // name.
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    const qsizetype cut =
        qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

} // namespace

int AttributesOf(const QString& path)
{
#ifdef Q_OS_WIN
    const DWORD bits = GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.utf16()));
    if (bits == INVALID_FILE_ATTRIBUTES)
        throw PlatformError(QCoreApplication::translate("Files", "File not found: %1").arg(path));
    // Only the low 16 bits are kept.
    return int(bits & 0xFFFF);
#else
    struct stat status;
    if (path.isEmpty() || ::stat(NativeName::Bytes(path).constData(), &status) != 0)
        throw PlatformError(QCoreApplication::translate("Files", "File not found: %1").arg(path));
    int attributes = 0;
    if (S_ISDIR(status.st_mode))
        attributes |= Directory;
    // A leading dot marks the path hidden, so "." and ".." count as hidden too.
    if (lastNameOf(path).startsWith(QLatin1Char('.')))
        attributes |= Hidden;
    if (!(status.st_mode & S_IWUSR))
        attributes |= ReadOnly;
    return attributes;
#endif
}

} // namespace FileAttributes
