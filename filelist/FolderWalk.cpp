/*
 * Walks a folder tree: GetSubDirectories2016 extends a one-entry folder list with the sub-folders,
 * then each folder's files matching the pattern are checked, and each addable one goes to the
 * found callback. A ReadOnceMore reader is installed for the walk, so listing files reuses the
 * folder readings the sub-folder search made. Optional Steps let a caller route each numbered step
 * through its own handler.
 */
#include "filelist/FolderWalk.h"

#include "core/CountText.h"
#include "core/PathRoutines.h"
#include "filelist/EventPacer.h"
#include "filelist/FolderReader.h"
#include "filelist/TreeFiles.h"

namespace FolderWalk
{

Counts Walk(Dialogs& dialogs, const QString& folder, const QString& pattern,
            const std::function<void(const QString& path)>& found,
            const AddFolder::StopRequest& stop, const Steps& steps)
{
    // Without a handler in Steps, the body or condition simply runs here.
    const auto step = [&](int number, const std::function<void()>& body) {
        if (steps.step)
            steps.step(number, body);
        else
            body();
    };
    const auto test = [&](int number, const std::function<bool()>& condition) {
        return steps.test ? steps.test(number, condition) : condition();
    };
    const auto stopped = [&] { return stop && stop(); };
    Counts counts;

    // The file listing below reuses what the walk read.
    const ReadOnceMore readOnce(FolderReader::current());
    const FolderReader::Override useReadOnce(readOnce);
    QStringList folders;
    step(116, [&] { folders = {AddFolder::FolderListEntry(folder)}; });
    step(118, [&] { AddFolder::GetSubDirectories2016(dialogs, folders, true, stop); });

    const QChar separator = Main::SeparatorOf();
    EventPacer pacer;
    for (const QString& entry : std::as_const(folders)) { // 120
        // Stop is checked once per folder, so a stop takes effect before the next folder's files;
        // the counts so far are returned.
        if (stopped())
            return counts;
        QString base;
        // Drops the entry's last character to form the folder path that names are joined to.
        step(122, [&] { base = entry.chopped(1); });
        QStringList names;
        step(124, [&] { names = AddFolder::ListFilesInFolder(base, pattern); });
        for (const QString& name : std::as_const(names)) { // 126
            if (test(128, [&] { return TreeFiles::IsSkippedName(name); }))
                continue;
            // A run over a folder it wrote into before must not take its
            // own results as inputs (and then refuse every original).
            if (const QString original = TreeFiles::OriginalOfResult(name);
                !original.isEmpty() && AddFolder::FileExists(base + separator + original)) {
                // Counted but not listed; callers get the total in Counts.
                ++counts.earlierResults;
                continue;
            }
            QString path;
            step(130, [&] { path = base + separator + name; });
            step(132, [&] {
                if (TreeFiles::IsAddable(path))
                    found(Main::CollapseBackslashes(path));
            });
            pacer.yieldIfDue(); // 134
        }
        pacer.yieldIfDue();
    }
    return counts;
}

QString EarlierResultsLeftOut(int count)
{
    // Passes both wordings and the count to CountText; %n stands for the count.
    return CountText("FolderWalk",
                     QT_TRANSLATE_N_NOOP("FolderWalk",
                                         "%n earlier results (names ending in _NoImg beside their "
                                         "originals) were left out."),
                     "%n earlier result (a name ending in _NoImg beside its original) was left "
                     "out.",
                     count);
}

} // namespace FolderWalk
