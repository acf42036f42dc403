#include "filelist/DroppedPaths.h"

#include "core/PathRoutines.h"
#include "filelist/FileAttributes.h"
#include "filelist/FileListModel.h"
#include "filelist/FolderWalk.h"

namespace DroppedPaths
{

void AddDroppedPaths(FileListModel& list, Dialogs& dialogs, const QStringList& paths,
                     const AddFolder::StopRequest& stop)
{
    for (const QString& path : paths) {
        if (stop && stop())
            return;
        // A path that vanished since the drag began is listed as given, like
        // any dropped file: the run reports it if it is still missing.
        bool isFolder = false;
        try {
            isFolder = Main::FileIsPresent(path) &&
                       (FileAttributes::AttributesOf(path) & FileAttributes::Directory);
        } catch (const std::exception&) {
            isFolder = false;
        }
        if (isFolder)
            FolderWalk::Walk(
                dialogs, path, QStringLiteral("*.*"),
                [&list](const QString& file) { list.AddEntry(file); }, stop);
        else
            list.AddEntry(path);
    }
}

} // namespace DroppedPaths
