#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <QString>

class FileListModel;
class QCursor;
class QMouseEvent;
class QTreeView;
class Pointer;

// The list's own mouse rules: a pressed entry is carried up or down by
// exchanging it with the entry under the mouse, a double-click removes the
// selected entry unless the window is busy; neither while a run holds the
// entries in their places. Any move over the list resets
// the window's pointer. Drops from other programs are left to whoever handles
// them: drag-and-drop events pass through untouched.
class FileListMouse : public QObject
{
    Q_OBJECT

public:
    // dragPointerFile: the icon shown while an entry is carried, read from disk
    // at each click on an entry.
    FileListMouse(QTreeView* view, FileListModel& model, Pointer& pointer, QString dragPointerFile,
                  QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mousePressed(const QMouseEvent& event);
    void entryClicked();
    bool mouseMoved(const QMouseEvent& event);
    void mouseReleased();
    void doubleClicked();
    void scrollAtEdges(int position, int y);
    void bringIntoView(int position);
    QCursor dragPointer() const;

    QTreeView* m_view;
    FileListModel& m_model;
    Pointer& m_pointer;
    QString m_dragPointerFile;
    bool m_listDragActive = false;
    // Persistent, so an entry removed from the list stops being carried.
    QPersistentModelIndex m_draggedEntry;
};
