#pragma once

#include "filelist/FileListModel.h"

#include <QStringList>

// Every entry's text, in list order.
inline QStringList entriesOf(const FileListModel& list)
{
    QStringList texts;
    for (int i = 1; i <= list.EntryCount(); ++i)
        texts << list.EntryText(i);
    return texts;
}
