#pragma once

#include <QString>

// Attribute bits of a file or folder as the program reasons about them. On
// Windows they are the file system's own; on POSIX only directory, hidden (a
// name starting with ".") and read-only (no owner write bit) are ever set.
namespace FileAttributes
{

inline constexpr int ReadOnly = 1;
inline constexpr int Hidden = 2;
inline constexpr int System = 4;
inline constexpr int Directory = 16;
inline constexpr int Archive = 32;
inline constexpr int ReparsePoint = 1024;

// Follows symbolic links. Throws PlatformError when the path cannot be read.
int AttributesOf(const QString& path);

// Hidden system folders and hidden system junctions are never walked into.
inline bool IsHiddenSystemFolder(int attributes)
{
    return attributes == (Hidden | System | Directory) ||
           attributes == (Hidden | System | Directory | ReparsePoint);
}

// Files carrying exactly hidden and archive are left out of folder adds.
inline bool IsHiddenArchiveOnly(int attributes)
{
    return attributes == (Hidden | Archive);
}

} // namespace FileAttributes
