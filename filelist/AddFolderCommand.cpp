#include "filelist/AddFolderCommand.h"

#include "core/Dialogs.h"
#include "core/ErrorReport.h"
#include "core/FolderPicker.h"
#include "core/PathRoutines.h"
#include "core/Pointer.h"
#include "core/Settings.h"
#include "filelist/EventPacer.h"
#include "filelist/FileListModel.h"
#include "filelist/FolderReader.h"
#include "filelist/TreeFiles.h"

#include <QCoreApplication>

namespace
{

const QString Location = QStringLiteral("in Brisklet2021/08/31.Form1.PushButton4_Click ");

} // namespace

QString ExtensionPrompt()
{
    return QCoreApplication::translate("AddFolder", "Enter file extension to load:") +
           QStringLiteral("\r\r") +
           //: What to type: * and the extensions stay as they are.
           QCoreApplication::translate(
               "AddFolder",
               "(* for all files, txt for all txt files, doc for all doc files, etc.)");
}

void AddAllFilesInFolder(Dialogs& dialogs, FileListModel& list, Pointer& pointer,
                         const AddFolder::StopRequest& stop)
{
    ErrorTrap trap(dialogs, Location);
    const auto stopped = [&] { return stop && stop(); };

    QString answer;
    trap.step(100, [&] {
        answer = dialogs.input(ExtensionPrompt(),
                               Settings::GetSetting(Settings::Extension, QStringLiteral("pdf")));
        if (!answer.isEmpty())
            Settings::SaveSetting(Settings::Extension, answer);
    });
    if (trap.test(102, [&] { return answer.isEmpty(); }))
        return;
    trap.step(104, [&] { Settings::SaveSetting(Settings::Extension, answer); });

    QString chosen;
    trap.step(106, [&] {
        chosen = BrowseForFolder(dialogs,
                                 QCoreApplication::translate("AddFolder", "Please select folder:"),
                                 Settings::GetSetting(Settings::LastFolder, QString()));
    });
    if (trap.test(108, [&] { return chosen.isEmpty(); }))
        return;
    if (trap.test(110, [&] { return !chosen.isEmpty(); }))
        trap.step(112, [&] { Settings::SaveSetting(Settings::LastFolder, chosen); });

    trap.step(114, [&] { pointer.set(Pointer::Busy); });
    // The file listing below reuses what the walk read.
    const ReadOnceMore readOnce(FolderReader::current());
    const FolderReader::Override useReadOnce(readOnce);
    QStringList folders;
    trap.step(116, [&] { folders = {AddFolder::FolderListEntry(chosen)}; });
    trap.step(118, [&] { AddFolder::GetSubDirectories2016(dialogs, folders, true, stop); });

    const QString pattern = QStringLiteral("*.") + answer;
    const QChar separator = Main::SeparatorOf();
    EventPacer pacer;
    for (const QString& entry : std::as_const(folders)) { // 120
        if (stopped())
            break;
        QString folder;
        trap.step(122, [&] { folder = entry.chopped(1); });
        QStringList names;
        trap.step(124, [&] { names = AddFolder::ListFilesInFolder(folder, pattern); });
        for (const QString& name : std::as_const(names)) { // 126
            if (trap.test(128, [&] { return TreeFiles::IsSkippedName(name); }))
                continue;
            QString path;
            trap.step(130, [&] { path = folder + separator + name; });
            trap.step(132, [&] {
                if (TreeFiles::IsAddable(path))
                    list.AddEntry(Main::CollapseBackslashes(path));
            });
            pacer.yieldIfDue(); // 134
        }
        pacer.yieldIfDue();
    }
    trap.step(136, [&] { pointer.set(Pointer::Default); });
}
