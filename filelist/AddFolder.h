#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Dialogs;

// The routines that turn a folder into files. A folder list is an ordered
// list of folder paths, each ending with the native separator.
namespace AddFolder
{

// Returns true once the work in progress should give up (the window closed).
using StopRequest = std::function<bool()>;

// Extends the folder list in place by every sub-folder of its entries, level
// by level (breadth first, one nested call per level). Folders that cannot be
// listed are removed with everything below them, without a message; other
// failures are reported through dialogs. Real folders appear under their own
// names; a symbolic link is walked only when it leads out of the tree of
// every entry, and then once. A folder reached a second time is not walked
// again. Yields to the event loop as it goes.
void GetSubDirectories2016(Dialogs& dialogs, QStringList& folders, bool deeper,
                           const StopRequest& stop = {});

// Names of the files directly in folder (with or without a trailing
// separator) that match the wildcard pattern, letter case ignored, hidden
// files included, folders never; in the platform's listing order.
QStringList ListFilesInFolder(const QString& folder, const QString& pattern);

// True for an existing file, whether or not it may be read; false for a
// folder, a pipe, a device or a missing path.
bool FileExists(const QString& path);

// True when a character is a control character (below 32 or 127 to 159) or
// "?".
bool HasUnusableCharacter(const QString& name);

// Folder list entry of a chosen folder: the folder and a separator.
QString FolderListEntry(const QString& folder);
// Path of file name in folder list entry entry: the entry less its last
// character, a separator and the name, with doubled separators collapsed.
QString PathOfFileIn(const QString& entry, const QString& name);

} // namespace AddFolder
