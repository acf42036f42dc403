#include "filelist/widgets/FileListKeys.h"

#include "filelist/widgets/EntryRemoval.h"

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
        if (key->key() == Qt::Key_Delete &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            RemoveSelectedEntry(*m_view, m_model, m_pointer);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
