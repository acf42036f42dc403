/*
 * Lists one folder into sorted sub-folder names and other names, through whichever reader a
 * file-wide pointer holds. Override swaps that pointer for its lifetime and restores the previous
 * one on destruction, so overrides nest. On POSIX the listing uses opendir and readdir, with errno
 * mapped to failure codes; elsewhere it uses QDirIterator after existence and readability checks.
 * ReadOnceMore wraps another reader and serves each folder's second read from what the first read
 * kept.
 */
#include "filelist/FolderReader.h"

#include "core/NativeName.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace
{

const FolderReader platformReader;
// Starts at the platform reader; only Override changes it.
const FolderReader* installed = &platformReader;

// Name order as a file manager shows it: runs of digits by their value (a2
// before a10), other text letter case aside; ties by the exact text. Done by
// hand because collators in the C locale ignore numbers.
int compareNames(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        // Example: "a2" against "a10" compares the runs "2" and "10"; the shorter run is smaller,
        // so "a2" comes first.
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            qsizetype endA = i;
            qsizetype endB = j;
            while (endA < a.size() && a.at(endA).isDigit())
                ++endA;
            while (endB < b.size() && b.at(endB).isDigit())
                ++endB;
            // Leading zeros aside, the longer run is the larger number.
            QStringView runA = QStringView(a).mid(i, endA - i);
            QStringView runB = QStringView(b).mid(j, endB - j);
            // A run of all zeros keeps one "0", so "00" and "0" compare equal here.
            while (runA.size() > 1 && runA.front() == u'0')
                runA = runA.mid(1);
            while (runB.size() > 1 && runB.front() == u'0')
                runB = runB.mid(1);
            if (runA.size() != runB.size())
                return runA.size() < runB.size() ? -1 : 1;
            if (const int order = runA.compare(runB); order != 0)
                return order;
            i = endA;
            j = endB;
            continue;
        }
        const QChar left = a.at(i).toCaseFolded();
        const QChar right = b.at(j).toCaseFolded();
        if (left != right)
            return left < right ? -1 : 1;
        ++i;
        ++j;
    }
    // When one name is a prefix of the other, the shorter comes first: "ab" before "abc".
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // Names equal so far, such as "a02" and "a2", fall back to the exact text, which puts "a02"
    // before "a2".
    return QString::compare(a, b);
}

void sortByName(QStringList& names)
{
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return compareNames(a, b) < 0; });
}

#ifdef Q_OS_UNIX

int failureOf(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return FolderReader::PermissionDenied;
    case ENOENT:
    case ENOTDIR:
        return FolderReader::PathNotFound;
    default:
        return FolderReader::OtherFailure;
    }
}

bool isFolderEntry(DIR* folder, const dirent* entry)
{
    if (entry->d_type == DT_DIR)
        return true;
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return false;
    struct stat status;
    // Links and types the file system leaves unknown are resolved with fstatat, which follows
    // links; a broken link or a failed stat makes the entry an other entry.
    return ::fstatat(dirfd(folder), entry->d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
}

FolderReader::Entries readFolder(const QString& path)
{
    FolderReader::Entries listing;
    DIR* folder = ::opendir(NativeName::Bytes(path).constData());
    if (!folder) {
        listing.failure = failureOf(errno);
        return listing;
    }
    for (;;) {
        // readdir returns null both at the end and on error, so errno is cleared before each call
        // to tell the two apart.
        errno = 0;
        const dirent* entry = ::readdir(folder);
        if (!entry) {
            if (errno != 0)
                listing.failure = failureOf(errno);
            break;
        }
        const QString name = NativeName::Text(QByteArray(entry->d_name));
        (isFolderEntry(folder, entry) ? listing.folders : listing.others).append(name);
    }
    ::closedir(folder);
    // Sorted here because readdir gives no order.
    sortByName(listing.folders);
    sortByName(listing.others);
    return listing;
}

#else

FolderReader::Entries readFolder(const QString& path)
{
    FolderReader::Entries listing;
    const QFileInfo info(path);
    if (!info.exists()) {
        listing.failure = FolderReader::PathNotFound;
        return listing;
    }
    if (!info.isReadable()) {
        listing.failure = FolderReader::PermissionDenied;
        return listing;
    }
    QDirIterator it(path, QDir::AllEntries | QDir::System | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        (it.fileInfo().isDir() ? listing.folders : listing.others).append(it.fileName());
    }
    sortByName(listing.folders);
    sortByName(listing.others);
    return listing;
}

#endif

} // namespace

FolderReader::Entries FolderReader::read(const QString& folder) const
{
    return readFolder(folder);
}

const FolderReader& FolderReader::current()
{
    return *installed;
}

FolderReader::Override::Override(const FolderReader& reader) : m_previous(installed)
{
    installed = &reader;
}

FolderReader::Override::~Override()
{
    installed = m_previous;
}

FolderReader::Entries ReadOnceMore::read(const QString& folder) const
{
    // The first read keeps a copy; the second removes and returns it, so a third read goes to the
    // inner reader again.
    const auto kept = m_kept.find(folder);
    if (kept != m_kept.end()) {
        Entries entries = std::move(*kept);
        m_kept.erase(kept);
        return entries;
    }
    Entries entries = m_inner.read(folder);
    m_kept.insert(folder, entries);
    return entries;
}
