/*
 * Reads a file's stamp with stat, following links; an empty path or a failed stat gives none.
 */
#include "batch/FileStamp.h"

#include "core/NativeName.h"

#include <QFile>
#include <sys/stat.h>

std::optional<FileStamp> StampOf(const QString& path)
{
    struct stat status;
    if (path.isEmpty() || ::stat(NativeName::Bytes(path).constData(), &status) != 0)
        return std::nullopt;
    // Times become whole nanoseconds: 2 s and 5 ns give 2000000005.
    constexpr qint64 Billion = 1000000000;
    return FileStamp{quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
                     qint64(status.st_mtim.tv_sec) * Billion + status.st_mtim.tv_nsec,
                     qint64(status.st_ctim.tv_sec) * Billion + status.st_ctim.tv_nsec};
}
