#include "filelist/AddFolder.h"

#include "core/ErrorReport.h"
#include "core/NativeName.h"
#include "core/PathRoutines.h"
#include "filelist/EventPacer.h"
#include "filelist/FileAttributes.h"
#include "filelist/FolderReader.h"
#include "filelist/WildcardPattern.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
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

// What the walk needs to know of a folder, read with one look at the file
// system: whether it is a folder at all, its attributes, its identity on its
// file system, so the same folder is known again under any name that reaches
// it, and whether the name is a symbolic link (and to which real path).
struct FolderStatus {
    bool present = false;
    int attributes = 0;
    QString identity;
    bool link = false;
    QString target;
};

FolderStatus statusOf(const QString& path)
{
    FolderStatus status;
#ifdef Q_OS_UNIX
    // Folder list entries end with a separator, which would make lstat
    // follow a link.
    QByteArray native = NativeName::Bytes(path);
    while (native.size() > 1 && native.endsWith('/'))
        native.chop(1);
    struct stat info;
    if (path.isEmpty() || ::lstat(native.constData(), &info) != 0)
        return status;
    status.link = S_ISLNK(info.st_mode);
    if (status.link && ::stat(native.constData(), &info) != 0)
        return status;
    if (!S_ISDIR(info.st_mode))
        return status;
    status.identity =
        QString::number(info.st_dev) + QLatin1Char(':') + QString::number(info.st_ino);
#else
    const QFileInfo info(path);
    if (!Main::FolderIsPresent(path))
        return status;
    status.identity = info.canonicalFilePath();
    status.link = info.isSymbolicLink() || info.isJunction();
#endif
    if (status.link) {
        status.target = QFileInfo(path).canonicalFilePath();
        if (status.target.isEmpty())
            return status; // gone meanwhile
    }
    try {
        status.attributes = FileAttributes::AttributesOf(path);
    } catch (const std::exception&) {
        return status; // gone meanwhile
    }
    status.present = true;
    return status;
}

// Hidden system folders are not entered; a root is, whatever it carries.
bool mayEnter(const QString& folder, const FolderStatus& status)
{
    return !FileAttributes::IsHiddenSystemFolder(status.attributes) || QDir(folder).isRoot();
}

// True when path is tree or lies below it; both are real paths.
bool liesWithin(const QString& path, const QString& tree)
{
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity letterCase = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity letterCase = Qt::CaseSensitive;
#endif
    if (!path.startsWith(tree, letterCase))
        return false;
    return path.size() == tree.size() || tree.endsWith(QLatin1Char('/')) ||
           path.at(tree.size()) == QLatin1Char('/');
}

struct Walk {
    Dialogs& dialogs;
    const StopRequest& stop;
    QSet<QString> seen;
    // Real paths of the trees being walked: the chosen folders and the
    // folders outside them that links led to.
    QStringList trees;
    // Every folder is looked at once, when it is found; its entry is then
    // tested from what was seen.
    QHash<QString, FolderStatus> statuses;
    // Yields at every point where the walk may, but runs the event loop
    // only every few milliseconds: often enough for a live window, rarely
    // enough not to slow a walk over thousands of folders.
    EventPacer pacer{5};

    bool stopped() const { return stop && stop(); }
    bool admit(const FolderStatus& found);
    const FolderStatus& status(const QString& folder)
    {
        auto known = statuses.find(folder);
        if (known == statuses.end())
            known = statuses.insert(folder, statusOf(folder));
        return *known;
    }
    void level(QStringList& folders, bool deeper);
};

// Real folders are walked under their own names. A link into a tree being
// walked is not followed: its target is reached anyway under its real name,
// and a link back up can make no loop. A link leading out of them all is
// walked once, and what lies below its target counts as walked too.
bool Walk::admit(const FolderStatus& found)
{
    if (!found.present || seen.contains(found.identity))
        return false;
    if (found.link) {
        for (const QString& tree : std::as_const(trees))
            if (liesWithin(found.target, tree))
                return false;
        trees.append(found.target);
    }
    seen.insert(found.identity);
    return true;
}

void Walk::level(QStringList& folders, bool deeper)
{
    ErrorTrap trap(dialogs, WalkLocation);
    const FolderReader* reader = nullptr;
    trap.step(100, [&] { reader = &FolderReader::current(); });
    QStringList newFolders;
    trap.step(104, [&] { newFolders.reserve(folders.size()); });
    for (qsizetype i = 0; i < folders.size() && !stopped(); ++i) {
        const QString folder = folders.at(i);
        if (!trap.test(108, [&] { return status(folder).present; }))
            continue;
        if (!trap.test(110, [&] { return folder.size() <= LongestName; }))
            continue;
        trap.step(114, [&] { pacer.yieldIfDue(); });
        if (!trap.test(116, [&] { return mayEnter(folder, status(folder)); }))
            continue;
        FolderReader::Entries listing;
        trap.step(118, [&] { listing = reader->read(folder); });
        for (const QString& name : std::as_const(listing.folders)) {
            trap.step(120, [&] { pacer.yieldIfDue(); });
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
            if (!admit(status(path)))
                continue;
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
        if (!trap.test(154, [&] { return status(folder).present; }))
            continue;
        trap.step(156, [&] { pacer.yieldIfDue(); });
        if (trap.test(158, [&] { return mayEnter(folder, status(folder)); }))
            trap.step(160, [&] { folders.append(folder); });
    }
}

} // namespace

void GetSubDirectories2016(Dialogs& dialogs, QStringList& folders, bool deeper,
                           const StopRequest& stop)
{
    Walk walk{dialogs, stop, {}, {}, {}};
    for (const QString& folder : std::as_const(folders)) {
        const FolderStatus& status = walk.status(folder);
        if (!status.present)
            continue;
        walk.seen.insert(status.identity);
        const QString tree = QFileInfo(folder).canonicalFilePath();
        if (!tree.isEmpty())
            walk.trees.append(tree);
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
    const FolderReader::Entries listing = FolderReader::current().read(base);
    // One folder may hold a hundred thousand files: the window stays live.
    EventPacer pacer(10, EventPacer::First::Wait);
    for (const QString& name : listing.others) {
        if (wildcard.matches(name) && FileExists(base + name))
            names.append(name);
        pacer.yieldIfDue();
    }
    return names;
}

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
#ifdef Q_OS_UNIX
    // Opened for no access at all, so a file that may not be read still
    // counts (the run then names it as failed), and a pipe or device is
    // never really opened.
    const QByteArray native = NativeName::Bytes(path);
    struct stat status;
#ifdef O_PATH
    const int handle = ::open(native.constData(), O_PATH | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool isFile = ::fstat(handle, &status) == 0 && S_ISREG(status.st_mode);
    ::close(handle);
    return isFile;
#else
    return ::stat(native.constData(), &status) == 0 && S_ISREG(status.st_mode);
#endif
#else
    return QFileInfo(path).isFile();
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
