/*
 * Empties the list through an ErrorTrap on the dialogs, with no confirmation asked.
 */
#include "filelist/ClearList.h"

#include "core/ErrorReport.h"
#include "filelist/FileListModel.h"

void ClearList(Dialogs& dialogs, FileListModel& list)
{
    ErrorTrap trap(dialogs, QStringLiteral("in Brisklet2021/08/31.Form1.PushButton3_Click "));
    trap.step(100, [&] { list.ClearEntries(); });
}
