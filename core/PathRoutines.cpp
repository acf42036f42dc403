/*
 * Helpers over path text in a chosen style, where Native resolves to Windows or POSIX at build
 * time. On Unix the file tests and removal call stat and unlink on NativeName's bytes, so names
 * that are not UTF-8 still reach the same file; elsewhere Qt's file classes are used. The write
 * and delete helpers first let Qt handle pending events.
 */
#include "core/PathRoutines.h"

#include "core/NativeName.h"
#include "core/PlatformError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Main
{

namespace
{

PathStyle resolved(PathStyle style)
{
    if (style != PathStyle::Native)
        return style;
#ifdef Q_OS_WIN
    return PathStyle::Windows;
#else
    return PathStyle::Posix;
#endif
}

// One pass from the left: each pair of separators becomes one, and the scan
// resumes after the pair, so a run of three becomes two.
QString collapsePairs(const QString& text, QChar separator)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        result.append(text.at(i));
        // E.g. with '/', "a///b" gives "a//b": the first pair becomes one and the third separator
        // is copied on its own.
        if (text.at(i) == separator && i + 1 < text.size() && text.at(i + 1) == separator)
            ++i;
    }
    return result;
}

} // namespace

QChar SeparatorOf(PathStyle style)
{
    return resolved(style) == PathStyle::Windows ? QLatin1Char('\\') : QLatin1Char('/');
}

bool FileIsPresent(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat status;
    // stat follows links, so a link whose target is gone counts as absent.
    return !path.isEmpty() && ::stat(NativeName::Bytes(path).constData(), &status) == 0;
#else
    return !path.isEmpty() && QFileInfo::exists(path);
#endif
}

bool FolderIsPresent(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat status;
    return !path.isEmpty() && ::stat(NativeName::Bytes(path).constData(), &status) == 0 &&
           S_ISDIR(status.st_mode);
#else
    return !path.isEmpty() && QFileInfo(path).isDir();
#endif
}

void DeleteFileQuietly(const QString& path)
{
    QCoreApplication::processEvents();
    // A folder is never removed, and an empty path does nothing.
    if (path.isEmpty() || FolderIsPresent(path))
        return;
#ifdef Q_OS_UNIX
    ::unlink(NativeName::Bytes(path).constData());
#else
    QFile::remove(path);
#endif
}

void WriteBytesToFile(const QByteArray& bytes, const QString& path)
{
    QCoreApplication::processEvents();
    // An existing file is left untouched and the call returns without error.
    if (FileIsPresent(path))
        return;
    QFile file(path);
    // NewOnly also makes the open fail if the file appears between the check and the open, so an
    // existing file is not overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw PlatformError(QCoreApplication::translate("Files", "Cannot create %1: %2")
                                .arg(path, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw PlatformError(QCoreApplication::translate("Files", "Cannot write %1: %2")
                                .arg(path, file.errorString()));
    file.close();
}

QString FileNameOfPath(const QString& path, PathStyle style)
{
    // With no separator, lastIndexOf gives -1, so the whole path is the name; e.g. "/a/b.txt"
    // gives "b.txt".
    return path.mid(path.lastIndexOf(SeparatorOf(style)) + 1);
}

QString FolderOfPath(const QString& path, PathStyle style)
{
    // Keeps the trailing separator; a path without one gives empty text.
    return path.left(path.lastIndexOf(SeparatorOf(style)) + 1);
}

QString NameWithoutExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at position 0, as in ".profile", does not start an extension, so that name is returned
    // whole; "a.tar.gz" gives "a.tar".
    return dot >= 1 ? name.left(dot) : name;
}

QString ExtensionOfPath(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot >= 1 ? path.mid(dot + 1) : QString();
}

QString CollapseBackslashes(const QString& path, PathStyle style)
{
    const QChar separator = SeparatorOf(style);
    if (path.isEmpty() || path.front() != separator)
        return collapsePairs(path, separator);
    // Counts the whole leading run, then replaces it with the style's lead; e.g. with '/' on
    // POSIX, "///a//b" gives "/a/b".
    qsizetype rest = 0;
    while (rest < path.size() && path.at(rest) == separator)
        ++rest;
    // A network path keeps its opening pair; on POSIX a leading run is one root.
    const QString lead =
        resolved(style) == PathStyle::Windows ? QString(2, separator) : QString(1, separator);
    return lead + collapsePairs(path.mid(rest), separator);
}

bool NameWasNotValidUtf8(const QString& path)
{
    // Counts only text holding U+FFFD that names nothing on disk, not even a dangling link, as a
    // name that lost bytes in decoding.
    if (!path.contains(QChar::ReplacementCharacter))
        return false;
    const QFileInfo info(path);
    return !info.exists() && !info.isSymLink();
}

QString ProcessorAddressWidth()
{
    // The running system's architecture, not this build's. Qt names every
    // 64-bit one with "64" in it (x86_64, arm64, power64, riscv64, ...) except
    // these two.
    const QString architecture = QSysInfo::currentCpuArchitecture();
    const bool wide = architecture.contains(QLatin1String("64")) ||
                      architecture == QLatin1String("s390x") ||
                      architecture == QLatin1String("sparcv9");
    return wide ? QStringLiteral("64") : QStringLiteral("32");
}

} // namespace Main
