#include "filelist/widgets/FileListView.h"

#include "filelist/FileListModel.h"
#include "filelist/widgets/PathElision.h"

#include <QHeaderView>
#include <QTreeView>

void SetUpFileListView(QTreeView& view)
{
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSortingEnabled(false);
    view.setRootIsDecorated(false);
    view.setItemsExpandable(false);
    view.setUniformRowHeights(true);
    view.setTextElideMode(Qt::ElideNone);
    // A long path gives up the middle of its folder, never its file name.
    view.setItemDelegate(new ElidedPathDelegate(&view));
    // Rows scroll by pixels, so bringing an entry into view at an edge moves
    // the rows just far enough and a carried entry passes one at a time.
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Entries are reordered by the list's own mouse rules, never dragged out.
    view.setDragEnabled(false);
    QHeaderView* header = view.header();
    header->setStretchLastSection(false);
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->hide();
    // Moves without a button reset the window's pointer.
    view.viewport()->setMouseTracking(true);
}

void AddListColumn(QTreeView& view, FileListModel& model, const QString& header)
{
    model.SetColumnHeader(header);
    view.header()->show();
}

void SetListColumnWidth(QTreeView& view, int twips)
{
    view.header()->resizeSection(0, qRound(twips / 15.0));
}
