/*
 * Removes the one selected entry from the list model and then sets the view's selection. It
 * refuses while the window is busy, while the order is fixed, or when nothing is selected.
 */
#include "filelist/widgets/EntryRemoval.h"

#include "core/Pointer.h"
#include "filelist/FileListModel.h"

#include <QItemSelectionModel>
#include <QTreeView>

bool RemoveSelectedEntry(QTreeView& view, FileListModel& model, const Pointer& pointer,
                         AfterRemoval after)
{
    if (pointer.value() == Pointer::Busy || model.OrderFixed())
        return false;
    if (model.EntryCount() < 1)
        return false;
    const QModelIndexList selected = view.selectionModel()->selectedRows();
    if (selected.isEmpty())
        return false;
    const int row = selected.first().row();
    // View rows count from 0, model positions from 1.
    model.RemoveEntry(row + 1);
    // The view would select the next entry on its own; which one is selected
    // is decided here.
    view.selectionModel()->clearSelection();
    if (after == AfterRemoval::SelectNext && model.EntryCount() > 0) {
        // This is the entry that moved into the freed row, or the new last entry when the last one
        // went: removing row 2 of 3 selects row 1.
        const QModelIndex next = view.model()->index(qMin(row, model.EntryCount() - 1), 0);
        view.selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    }
    return true;
}
