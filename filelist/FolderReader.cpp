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

// Names of ASCII bytes always survive the round trip to text and back.
bool keepsItsBytes(const QByteArray& raw, const QString& name)
{
    for (const char byte : raw)
        if (static_cast<unsigned char>(byte) >= 0x80)
            return QFile::encodeName(name) == raw;
    return true;
}

FolderReader::Entries readFolder(const QString& path)
{
    FolderReader::Entries listing;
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
        const QByteArray raw(entry->d_name);
        const QString name = QFile::decodeName(raw);
        // A name that is not valid in the file-name encoding could not be
        // opened again through the text we would keep.
        if (!keepsItsBytes(raw, name))
            continue;
        (isFolderEntry(folder, entry) ? listing.folders : listing.others).append(name);
    }
    ::closedir(folder);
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
