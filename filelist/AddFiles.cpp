#include "filelist/AddFiles.h"

#include "core/Dialogs.h"
#include "core/ErrorReport.h"
#include "core/PathRoutines.h"
#include "filelist/DialogSelection.h"
#include "filelist/FileListModel.h"

#include <QCoreApplication>

namespace
{

const QString Location = QStringLiteral("in Brisklet2021/08/31.Form1.PushButton1_Click ");

// The dialog returns its whole selection in one buffer of this many
// characters; a larger selection is refused as a whole.
constexpr qsizetype DialogCapacity = 30000;

// Texts are looked up when shown, in the language in force then.
QString dialogTitle()
{
    return QCoreApplication::translate("AddFiles",
                                       "Add File(s) - Use Ctrl & Shift to select multiple files");
}

QString dialogFilter()
{
    //: The file dialog's filter; %1 is the pattern and stays as it is.
    return QCoreApplication::translate("AddFiles", "PDF Files (%1)").arg(QStringLiteral("*.pdf"));
}

QString tooManyFiles()
{
    return QCoreApplication::translate("AddFiles", "You've selected too many files to add.") +
           QStringLiteral("\r\r") +
           //: "Add All" names the button "Add All PDF File(s) In Folder".
           QCoreApplication::translate("AddFiles", "Please try adding via the \"Add All\" button.");
}

} // namespace

void AddPdfFiles(Dialogs& dialogs, FileListModel& list)
{
    ErrorTrap trap(dialogs, Location);
    QString fileName;
    bool tooMany = false;
    trap.step(108, [&] {
        fileName = DialogFileName(dialogs.openFiles(dialogTitle(), dialogFilter()));
        tooMany = DialogBufferLength(fileName) > DialogCapacity;
    });
    if (tooMany) {
        dialogs.message(tooManyFiles(), Dialogs::OkOnly);
        return;
    }
    if (trap.test(110, [&] { return fileName.isEmpty(); }))
        return;
    QStringList parts;
    trap.step(112, [&] { parts = fileName.split(QChar(0), Qt::KeepEmptyParts); });
    if (trap.test(114, [&] { return parts.size() == 1; })) {
        trap.step(118, [&] { list.AddEntry(parts.value(0)); });
        return;
    }
    for (qsizetype i = 1; i < parts.size(); ++i) {
        QString path;
        trap.step(128, [&] { path = parts.at(0) + Main::SeparatorOf() + parts.at(i); });
        // A root folder already ends with its separator.
        trap.step(130, [&] { path = Main::CollapseBackslashes(path); });
        trap.step(132, [&] { list.AddEntry(path); });
    }
}
