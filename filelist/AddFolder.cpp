#include "filelist/AddFolder.h"

#include "app/ErrorReport.h"
#include "app/PathRoutines.h"
#include "filelist/FileAttributes.h"
#include "filelist/FolderReader.h"
#include "filelist/WildcardPattern.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace AddFolder
{

namespace
{

const QString WalkLocation =
    QStringLiteral("in Pellmark2021/08/31.AddFolder.GetSubDirectories2016 ");
constexpr qsizetype LongestName = 259;

QChar separator()
{
    return Main::SeparatorOf();
}

// Identity of a folder on its file system, so the same folder is known again
// under any name it is reached by. Empty when it cannot be told.
QString folderIdentity(const QString& path)
{
#ifdef Q_OS_UNIX
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return QString::number(status.st_dev) + QLatin1Char(':') + QString::number(status.st_ino);
#else
    return QFileInfo(path).canonicalFilePath();
#endif
}

bool isRootFolder(const QString& path)
{
    return QDir(path).isRoot();
}

// Hidden system folders are not entered; a root is, whatever it carries. A
// folder whose attributes cannot be read any more has gone and is left out.
bool mayEnter(const QString& folder)
{
    if (isRootFolder(folder))
        return true;
    try {
        return !FileAttributes::IsHiddenSystemFolder(FileAttributes::AttributesOf(folder));
    } catch (const std::exception&) {
        return false;
    }
}

void yieldToEvents()
{
    QCoreApplication::processEvents();
}

struct Walk {
    Dialogs& dialogs;
    const StopRequest& stop;
    QSet<QString> seen;

    bool stopped() const { return stop && stop(); }
    void level(QStringList& folders, bool deeper);
};

void Walk::level(QStringList& folders, bool deeper)
{
    ErrorTrap trap(dialogs, WalkLocation);
    const FolderReader* reader = nullptr;
    trap.step(100, [&] { reader = &FolderReader::current(); });
    QStringList newFolders;
    trap.step(104, [&] { newFolders.reserve(folders.size()); });
    for (qsizetype i = 0; i < folders.size() && !stopped(); ++i) {
        const QString folder = folders.at(i);
        if (!trap.test(108, [&] { return Main::FolderIsPresent(folder); }))
            continue;
        if (!trap.test(110, [&] { return folder.size() <= LongestName; }))
            continue;
        trap.step(114, yieldToEvents);
        if (!trap.test(116, [&] { return mayEnter(folder); }))
            continue;
        FolderReader::Listing listing;
        trap.step(118, [&] { listing = reader->subFolders(folder); });
        for (const QString& name : std::as_const(listing.names)) {
            trap.step(120, yieldToEvents);
            if (!trap.test(124, [&] { return name.size() <= LongestName; }))
                continue;
            if (!trap.test(126, [&] { return !HasUnusableCharacter(name); }))
                continue;
            if (!trap.test(128, [&] { return name != QLatin1String("."); }))
                continue;
            if (!trap.test(130, [&] { return name != QLatin1String(".."); }))
                continue;
            QString path;
            trap.step(132, [&] { path = folder + name + separator(); });
            // A folder met before (through a link, or a mount of itself) is
            // not walked again, so no tree can make the walk loop.
            const QString identity = folderIdentity(path);
            if (identity.isEmpty() || seen.contains(identity))
                continue;
            seen.insert(identity);
            trap.step(134, [&] { newFolders.append(path); });
        }
        if (listing.failure == FolderReader::PermissionDenied ||
            listing.failure == FolderReader::PathNotFound) {
            trap.step(140, [&] {
                const qsizetype at = folders.indexOf(folder);
                if (at < 0)
                    return;
                folders.removeAt(at);
                if (at <= i)
                    --i;
            });
        }
    }
    if (deeper && !newFolders.isEmpty() && !stopped())
        trap.step(150, [&] { level(newFolders, true); });
    for (const QString& folder : std::as_const(newFolders)) {
        if (stopped())
            break;
        if (!trap.test(154, [&] { return Main::FolderIsPresent(folder); }))
            continue;
        trap.step(156, yieldToEvents);
        if (trap.test(158, [&] { return mayEnter(folder); }))
            trap.step(160, [&] { folders.append(folder); });
    }
}

} // namespace

void GetSubDirectories2016(Dialogs& dialogs, QStringList& folders, bool deeper,
                           const StopRequest& stop)
{
    Walk walk{dialogs, stop, {}};
    for (const QString& folder : std::as_const(folders)) {
        const QString identity = folderIdentity(folder);
        if (!identity.isEmpty())
            walk.seen.insert(identity);
    }
    walk.level(folders, deeper);
}

QStringList ListFilesInFolder(const QString& folder, const QString& pattern)
{
    QString base = folder;
    if (!base.endsWith(separator()))
        base += separator();
    const WildcardPattern wildcard(pattern);
    QStringList names;
    names.reserve(100);
    const FolderReader::Listing listing = FolderReader::current().otherEntries(base);
    for (const QString& name : listing.names)
        if (wildcard.matches(name) && FileExists(base + name))
            names.append(name);
    return names;
}

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    struct stat status;
    if (::stat(native.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    const int handle = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0)
        return false;
    ::close(handle);
    return true;
#else
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
#endif
}

bool HasUnusableCharacter(const QString& name)
{
    for (const char32_t code : name.toUcs4())
        if (code < 32 || (code >= 127 && code <= 159) || code == U'?')
            return true;
    return false;
}

QString FolderListEntry(const QString& folder)
{
    return folder + separator();
}

QString PathOfFileIn(const QString& entry, const QString& name)
{
    return Main::CollapseBackslashes(entry.chopped(1) + separator() + name);
}

} // namespace AddFolder
