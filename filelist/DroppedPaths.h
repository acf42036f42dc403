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

// Which files a folder contributes: every file, or (a run without a window,
// where a stray text file would only fail) those named "*.pdf" in any case.
enum class FolderFiles { All, PdfOnly };

// What the folders' walks left out.
struct LeftOut {
    int earlierResults = 0; // "X_NoImg.ext" beside "X.ext"
    int otherFiles = 0;     // not "*.pdf", with FolderFiles::PdfOnly
};

// Appends what the paths stand for, in their order; gives up when stop says
// so. Files named directly are always listed as given.
LeftOut AddDroppedPaths(FileListModel& list, Dialogs& dialogs, const QStringList& paths,
                        const AddFolder::StopRequest& stop = {},
                        FolderFiles folderFiles = FolderFiles::All);

} // namespace DroppedPaths
