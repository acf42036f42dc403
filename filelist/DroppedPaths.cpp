#include "filelist/DroppedPaths.h"

#include "filelist/EventPacer.h"
#include "filelist/FileAttributes.h"
#include "filelist/FileListModel.h"
#include "filelist/FolderReader.h"
#include "filelist/TreeFiles.h"

#include <QFileInfo>

namespace DroppedPaths
{

namespace
{

void addFolderTree(FileListModel& list, Dialogs& dialogs, const QString& folder,
                   const AddFolder::StopRequest& stop)
{
    const ReadOnceMore readOnce(FolderReader::current());
    const FolderReader::Override useReadOnce(readOnce);
    QStringList folders{AddFolder::FolderListEntry(folder)};
    AddFolder::GetSubDirectories2016(dialogs, folders, true, stop);
    EventPacer pacer;
    for (const QString& entry : std::as_const(folders)) {
        if (stop && stop())
            return;
        const QString base = entry.chopped(1);
        for (const QString& name : AddFolder::ListFilesInFolder(base, QStringLiteral("*.*"))) {
            if (TreeFiles::IsSkippedName(name))
                continue;
            const QString path = AddFolder::PathOfFileIn(entry, name);
            if (TreeFiles::IsAddable(path))
                list.AddEntry(path);
            pacer.yieldIfDue();
        }
        pacer.yieldIfDue();
    }
}

} // namespace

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
            isFolder = QFileInfo::exists(path) &&
                       (FileAttributes::AttributesOf(path) & FileAttributes::Directory);
        } catch (const std::exception&) {
            isFolder = false;
        }
        if (isFolder)
            addFolderTree(list, dialogs, path, stop);
        else
            list.AddEntry(path);
    }
}

} // namespace DroppedPaths
