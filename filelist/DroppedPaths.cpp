/*
 * Turns dropped paths into list entries: plain files are appended as given, and folders are walked
 * with FolderWalk::Walk under the pattern "*.*". The walks' skips are totalled into LeftOut.
 */
#include "filelist/DroppedPaths.h"

#include "core/PathRoutines.h"
#include "filelist/FileAttributes.h"
#include "filelist/FileListModel.h"
#include "filelist/FolderWalk.h"

namespace DroppedPaths
{

LeftOut AddDroppedPaths(FileListModel& list, Dialogs& dialogs, const QStringList& paths,
                        const AddFolder::StopRequest& stop, FolderFiles folderFiles)
{
    LeftOut leftOut;
    for (const QString& path : paths) {
        // Checked before each path; a stop returns the counts gathered so far.
        if (stop && stop())
            return leftOut;
        // A path that vanished since the drag began is listed as given, like
        // any dropped file: the run reports it if it is still missing.
        bool isFolder = false;
        try {
            // FileIsPresent is checked first; an attribute read that throws a std::exception
            // leaves the path treated as a file.
            isFolder = Main::FileIsPresent(path) &&
                       (FileAttributes::AttributesOf(path) & FileAttributes::Directory);
        } catch (const std::exception&) {
            isFolder = false;
        }
        if (isFolder) {
            const FolderWalk::Counts counts = FolderWalk::Walk(
                dialogs, path, QStringLiteral("*.*"),
                [&](const QString& file) {
                    // The test ignores case, so "X.PDF" is listed too; every other file is only
                    // counted.
                    if (folderFiles == FolderFiles::PdfOnly &&
                        !file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
                        ++leftOut.otherFiles;
                    else
                        list.AddEntry(file);
                },
                stop);
            // Summed over every dropped folder.
            leftOut.earlierResults += counts.earlierResults;
        } else {
            list.AddEntry(path);
        }
    }
    return leftOut;
}

} // namespace DroppedPaths
