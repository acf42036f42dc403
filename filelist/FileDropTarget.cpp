#include "filelist/FileDropTarget.h"

#include "filelist/EventPacer.h"
#include "filelist/FileAttributes.h"
#include "filelist/FileListModel.h"
#include "filelist/FolderReader.h"
#include "filelist/TreeFiles.h"

#include <QDropEvent>
#include <QFileInfo>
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
    for (const QString& path : paths) {
        if (m_stop && m_stop())
            return;
        // A path that vanished since the drag began is listed as given, like
        // any dropped file: the run reports it if it is still missing.
        bool isFolder = false;
        try {
            isFolder = QFileInfo::exists(path) &&
                       (FileAttributes::AttributesOf(path) & FileAttributes::Directory);
        } catch (const std::exception&) {
            isFolder = false;
        }
        if (isFolder)
            addFolderTree(path);
        else
            m_list.AddEntry(path);
    }
}

void FileDropTarget::addFolderTree(const QString& folder)
{
    const ReadOnceMore readOnce(FolderReader::current());
    const FolderReader::Override useReadOnce(readOnce);
    QStringList folders{AddFolder::FolderListEntry(folder)};
    AddFolder::GetSubDirectories2016(m_dialogs, folders, true, m_stop);
    EventPacer pacer;
    for (const QString& entry : std::as_const(folders)) {
        if (m_stop && m_stop())
            return;
        const QString base = entry.chopped(1);
        for (const QString& name : AddFolder::ListFilesInFolder(base, QStringLiteral("*.*"))) {
            if (TreeFiles::IsSkippedName(name))
                continue;
            const QString path = AddFolder::PathOfFileIn(entry, name);
            if (TreeFiles::IsAddable(path))
                m_list.AddEntry(path);
            pacer.yieldIfDue();
        }
        pacer.yieldIfDue();
    }
}
