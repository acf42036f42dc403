#include "filelist/widgets/FileDropTarget.h"

#include "core/Dialogs.h"
#include "core/NativeName.h"
#include "filelist/DroppedPaths.h"
#include "filelist/FolderWalk.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

FileDropTarget::FileDropTarget(QTreeView* view, FileListModel& list, Dialogs& dialogs,
                               AddFolder::StopRequest stop, QObject* parent)
    : QObject(parent), m_list(list), m_dialogs(dialogs), m_stop(std::move(stop))
{
    // The whole surface of the list takes drops: its entries, its header, its
    // scroll bars and, for what lies between them, the view itself. Every one
    // answers here and nowhere else, so a drag never reaches the view's own
    // item dragging.
    const QList<QWidget*> surfaces{view->viewport(), view->header(), view->verticalScrollBar(),
                                   view->horizontalScrollBar(), view};
    for (QWidget* surface : surfaces) {
        surface->setAcceptDrops(true);
        surface->installEventFilter(this);
    }
}

QStringList FileDropTarget::DroppedPaths(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    QStringList paths;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return {};
#ifdef Q_OS_UNIX
        // The path's own bytes, even where they are not valid UTF-8 (which
        // the URL keeps percent-encoded and toLocalFile() would lose).
        if (url.host().isEmpty()) {
            paths.append(NativeName::Text(
                QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1())));
            continue;
        }
#endif
        paths.append(url.toLocalFile());
    }
    return paths;
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (DroppedPaths(drag->mimeData()).isEmpty())
            drag->ignore();
        else
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave:
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList paths = DroppedPaths(drop->mimeData());
        if (paths.isEmpty()) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // Walking a large folder takes a while; the drag source is answered
        // first and the entries follow from the event loop.
        QPointer<FileDropTarget> self(this);
        QTimer::singleShot(0, this, [self, paths] {
            if (self)
                self->AddDroppedPaths(paths);
        });
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

void FileDropTarget::AddDroppedPaths(const QStringList& paths)
{
    const DroppedPaths::LeftOut leftOut =
        DroppedPaths::AddDroppedPaths(m_list, m_dialogs, paths, m_stop);
    // Once for the whole drop, however many folders it held.
    if (leftOut.earlierResults > 0 && !(m_stop && m_stop()))
        m_dialogs.message(FolderWalk::EarlierResultsLeftOut(leftOut.earlierResults));
}
