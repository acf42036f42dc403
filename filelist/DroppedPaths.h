#pragma once

#include "filelist/AddFolder.h"

#include <QStringList>

class Dialogs;
class FileListModel;

// What a drop of files and folders adds to the list, without the widget that
// took the drop: files are appended as given, folders contribute every file
// of their tree. The window's drops and the command line both use it.
namespace DroppedPaths
{

// Appends what the paths stand for, in their order; gives up when stop says so.
void AddDroppedPaths(FileListModel& list, Dialogs& dialogs, const QStringList& paths,
                     const AddFolder::StopRequest& stop = {});

} // namespace DroppedPaths
