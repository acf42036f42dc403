#pragma once

#include <QObject>

class FileListModel;
class Pointer;
class QTreeView;

// The list's own key: Delete (on the main or the keypad block) removes the
// selected entry under the rules of a double-click and selects the entry that
// takes its place. Focus reaching the list by the keyboard selects its
// current entry, or the first.
class FileListKeys : public QObject
{
    Q_OBJECT

public:
    FileListKeys(QTreeView* view, FileListModel& model, Pointer& pointer,
                 QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectOnKeyboardFocus(Qt::FocusReason reason);

    QTreeView* m_view;
    FileListModel& m_model;
    Pointer& m_pointer;
};
