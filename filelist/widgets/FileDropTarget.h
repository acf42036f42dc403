#pragma once

#include "filelist/AddFolder.h"

#include <QObject>
#include <QStringList>

class Dialogs;
class FileListModel;
class QMimeData;
class QTreeView;

// Makes the file list a drop target for files and folders dragged from other
// programs, anywhere on it: entries, header, scroll bars and frame. Watches
// those widgets for drag events only, so the view and its mouse handling
// stay as they are. Dropped files are appended as given; dropped folders
// contribute every file of their tree. Data without a list of local files is
// refused while it is dragged over the list.
class FileDropTarget : public QObject
{
    Q_OBJECT

public:
    FileDropTarget(QTreeView* view, FileListModel& list, Dialogs& dialogs,
                   AddFolder::StopRequest stop = {}, QObject* parent = nullptr);

    // The local paths that data carries, in the order the drag source put
    // them; empty when the data is no list of local files.
    static QStringList DroppedPaths(const QMimeData* data);

    // Appends what the dropped paths stand for, in their order.
    void AddDroppedPaths(const QStringList& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FileListModel& m_list;
    Dialogs& m_dialogs;
    AddFolder::StopRequest m_stop;
};
