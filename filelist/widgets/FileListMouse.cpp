#include "filelist/widgets/FileListMouse.h"

#include "core/Pointer.h"
#include "filelist/widgets/EntryRemoval.h"
#include "filelist/FileListModel.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QTreeView>
#include <utility>

FileListMouse::FileListMouse(QTreeView* view, FileListModel& model, Pointer& pointer,
                             QString dragPointerFile, QObject* parent)
    : QObject(parent), m_view(view), m_model(model), m_pointer(pointer),
      m_dragPointerFile(std::move(dragPointerFile))
{
    m_view->viewport()->installEventFilter(this);
    // The view has updated its selection when it reports the press.
    connect(m_view, &QAbstractItemView::pressed, this, &FileListMouse::entryClicked);
}

bool FileListMouse::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            mousePressed(*static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseMove:
            if (mouseMoved(*static_cast<QMouseEvent*>(event)))
                return true;
            break;
        case QEvent::MouseButtonRelease:
            mouseReleased();
            break;
        case QEvent::MouseButtonDblClick:
            doubleClicked();
            // The view would take the second press as a new click.
            return true;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void FileListMouse::mousePressed(const QMouseEvent& event)
{
    m_listDragActive = true;
    // As in the platform's list control, a press on no entry leaves none
    // selected, so a double-click there removes nothing.
    if (!m_view->indexAt(event.position().toPoint()).isValid())
        m_view->selectionModel()->clearSelection();
}

void FileListMouse::entryClicked()
{
    const QModelIndexList selected = m_view->selectionModel()->selectedRows();
    m_draggedEntry = selected.isEmpty() ? QModelIndex() : selected.first();
    m_view->setCursor(dragPointer());
}

// True when the move was the drag's and the view must not select by itself.
bool FileListMouse::mouseMoved(const QMouseEvent& event)
{
    m_pointer.hoverTo(Pointer::Default);
    if (!m_listDragActive)
        return false;
    const QPoint at = event.position().toPoint();
    const QModelIndex under = m_view->indexAt(at);
    // A run reads the entries by position: they keep their places until it ends.
    if (!under.isValid() || !m_draggedEntry.isValid() || m_model.OrderFixed())
        return true;
    const int underPosition = under.row() + 1;
    const int draggedPosition = m_draggedEntry.row() + 1;
    const QString carried = m_model.EntryText(draggedPosition);
    const QString passed = m_model.EntryText(underPosition);
    if (passed == carried)
        return true;
    m_model.SetEntryText(draggedPosition, passed);
    m_model.SetEntryText(underPosition, carried);
    m_view->selectionModel()->setCurrentIndex(under, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    m_draggedEntry = under;
    scrollAtEdges(underPosition, at.y());
    return true;
}

// Within one row of the list's top or bottom edge the neighbouring entry is
// brought into view, so a carried entry can travel past the visible rows.
void FileListMouse::scrollAtEdges(int position, int y)
{
    const int rowHeight = m_view->visualRect(m_model.index(position - 1)).height();
    if (y < rowHeight && position > 1)
        bringIntoView(position - 1);
    else if (y >= m_view->viewport()->height() - rowHeight && position + 1 <= m_model.EntryCount())
        bringIntoView(position + 1);
}

// Scrolls just far enough for the whole entry to show, which puts it under a
// mouse held within one row of the edge.
void FileListMouse::bringIntoView(int position)
{
    const QRect entry = m_view->visualRect(m_model.index(position - 1));
    const QRect area = m_view->viewport()->rect();
    QScrollBar* bar = m_view->verticalScrollBar();
    if (entry.top() < area.top())
        bar->setValue(bar->value() - (area.top() - entry.top()));
    else if (entry.bottom() > area.bottom())
        bar->setValue(bar->value() + (entry.bottom() - area.bottom()));
}

void FileListMouse::mouseReleased()
{
    m_listDragActive = false;
    m_view->setCursor(Qt::ArrowCursor);
}

void FileListMouse::doubleClicked()
{
    RemoveSelectedEntry(*m_view, m_model, m_pointer);
}

// A missing or unreadable icon still lets the entry be carried; the system's
// move pointer stands in.
QCursor FileListMouse::dragPointer() const
{
    QPixmap image;
    if (image.load(m_dragPointerFile, "ICO") || image.load(m_dragPointerFile))
        return QCursor(image);
    return QCursor(Qt::DragMoveCursor);
}
