/*
 * Filters the list view's own events. A plain Delete press goes to RemoveSelectedEntry, which then
 * selects the next entry. Focus that arrives other than by the mouse selects a row.
 */
#include "filelist/widgets/FileListKeys.h"

#include "filelist/widgets/EntryRemoval.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTreeView>

FileListKeys::FileListKeys(QTreeView* view, FileListModel& model, Pointer& pointer, QObject* parent)
    : QObject(parent), m_view(view), m_model(model), m_pointer(pointer)
{
    m_view->installEventFilter(this);
}

bool FileListKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only the keypad flag may accompany Delete, so Shift+Delete and Ctrl+Delete reach the
        // view untouched.
        if (key->key() == Qt::Key_Delete &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            RemoveSelectedEntry(*m_view, m_model, m_pointer, AfterRemoval::SelectNext);
            // Consumed whether or not an entry went, so the view never acts on this Delete itself.
            return true;
        }
    }
    // Focus events are watched, not consumed, so the view still gets them.
    if (watched == m_view && event->type() == QEvent::FocusIn)
        selectOnKeyboardFocus(static_cast<QFocusEvent*>(event)->reason());
    return QObject::eventFilter(watched, event);
}

// Reached by the keyboard, the list shows a selected row at once, so Delete
// and the arrow keys act on something visible. A click selects by itself.
void FileListKeys::selectOnKeyboardFocus(Qt::FocusReason reason)
{
    if (reason == Qt::MouseFocusReason || reason == Qt::PopupFocusReason)
        return;
    QItemSelectionModel* selection = m_view->selectionModel();
    // An existing selection is left as it is, and an empty list has nothing to select.
    if (!selection || selection->hasSelection() || m_view->model()->rowCount() == 0)
        return;
    QModelIndex row = selection->currentIndex();
    if (!row.isValid())
        row = m_view->model()->index(0, 0);
    selection->setCurrentIndex(row,
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}
