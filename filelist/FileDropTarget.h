#pragma once

#include "filelist/AddFolder.h"

#include <QObject>
#include <QStringList>

class Dialogs;
class FileListModel;
class QAbstractItemView;
class QMimeData;

// Makes the file list a drop target for files and folders dragged from other
// programs. Watches the view's viewport, so the view itself stays as it is.
// Dropped files are appended as given; dropped folders contribute every file
// of their tree. Data without a list of local files is refused while it is
// dragged over the list.
class FileDropTarget : public QObject
{
    Q_OBJECT

public:
    FileDropTarget(QAbstractItemView* view, FileListModel& list, Dialogs& dialogs,
                   AddFolder::StopRequest stop = {}, QObject* parent = nullptr);

    // The local paths that data carries, in the order the drag source put
    // them; empty when the data is no list of local files.
    static QStringList DroppedPaths(const QMimeData* data);

    // Appends what the dropped paths stand for, in their order.
    void AddDroppedPaths(const QStringList& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addFolderTree(const QString& folder);

    FileListModel& m_list;
    Dialogs& m_dialogs;
    AddFolder::StopRequest m_stop;
};
