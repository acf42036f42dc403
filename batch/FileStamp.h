#pragma once

#include <QString>
#include <optional>

// Enough of a file's identity to tell whether it was replaced or rewritten:
// the tool renames its result over the old one, which gives a new file.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at path (links followed); none when nothing is there.
std::optional<FileStamp> StampOf(const QString& path);
