/*
 * Asks for a file extension and a folder, stores both answers as settings, then walks the folder's
 * tree with FolderWalk::Walk and appends each file it reports to the list. Every step runs through
 * one ErrorTrap, and the walk's numbered steps are routed back into that same trap. The pointer
 * shows Busy only for the walk. Afterwards a count of left-out earlier results is shown, but only
 * when there was at least one and no stop was requested.
 */
#include "filelist/AddFolderCommand.h"

#include "core/Dialogs.h"
#include "core/ErrorReport.h"
#include "core/FolderPicker.h"
#include "core/Pointer.h"
#include "core/Settings.h"
#include "filelist/FileListModel.h"
#include "filelist/FolderWalk.h"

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

    QString answer;
    trap.step(100, [&] {
        // The default answer is the last saved extension, or "pdf" if none was saved yet.
        answer = dialogs.input(ExtensionPrompt(),
                               Settings::GetSetting(Settings::Extension, QStringLiteral("pdf")));
        if (!answer.isEmpty())
            Settings::SaveSetting(Settings::Extension, answer);
    });
    // An empty answer ends the command before the folder question.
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
    FolderWalk::Steps steps;
    // Routes the walk's numbered steps, 116 to 134, through this command's trap.
    steps.step = [&](int number, const std::function<void()>& body) { trap.step(number, body); };
    steps.test = [&](int number, const std::function<bool()>& condition) {
        return trap.test(number, condition);
    };
    // An answer of "txt" gives the pattern "*.txt"; "*" gives "*.*".
    const FolderWalk::Counts counts = FolderWalk::Walk(
        dialogs, chosen, QStringLiteral("*.") + answer,
        [&](const QString& path) { list.AddEntry(path); }, stop, steps);
    trap.step(136, [&] { pointer.set(Pointer::Default); });
    if (counts.earlierResults > 0 && !(stop && stop()))
        dialogs.message(FolderWalk::EarlierResultsLeftOut(counts.earlierResults));
}
