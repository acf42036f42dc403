#include "filelist/FolderReader.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace
{

const FolderReader platformReader;
const FolderReader* installed = &platformReader;

enum class Kind { Folders, Others };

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
    return ::fstatat(dirfd(folder), entry->d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
}

FolderReader::Listing read(const QString& path, Kind kind)
{
    FolderReader::Listing listing;
    DIR* folder = ::opendir(QFile::encodeName(path).constData());
    if (!folder) {
        listing.failure = failureOf(errno);
        return listing;
    }
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(folder);
        if (!entry) {
            if (errno != 0)
                listing.failure = failureOf(errno);
            break;
        }
        const bool isFolder = isFolderEntry(folder, entry);
        if (isFolder != (kind == Kind::Folders))
            continue;
        const QByteArray raw(entry->d_name);
        const QString name = QFile::decodeName(raw);
        // A name that is not valid in the file-name encoding could not be
        // opened again through the text we would keep.
        if (QFile::encodeName(name) != raw)
            continue;
        listing.names.append(name);
    }
    ::closedir(folder);
    return listing;
}

#else

FolderReader::Listing read(const QString& path, Kind kind)
{
    FolderReader::Listing listing;
    const QFileInfo info(path);
    if (!info.exists()) {
        listing.failure = FolderReader::PathNotFound;
        return listing;
    }
    if (!info.isReadable()) {
        listing.failure = FolderReader::PermissionDenied;
        return listing;
    }
    const QDir::Filters filters =
        (kind == Kind::Folders ? QDir::Dirs : QDir::Files | QDir::System) | QDir::Hidden;
    QDirIterator it(path, filters);
    while (it.hasNext()) {
        it.next();
        listing.names.append(it.fileName());
    }
    return listing;
}

#endif

} // namespace

FolderReader::Listing FolderReader::subFolders(const QString& folder) const
{
    return read(folder, Kind::Folders);
}

FolderReader::Listing FolderReader::otherEntries(const QString& folder) const
{
    return read(folder, Kind::Others);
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
