#include "filelist/widgets/EntryRemoval.h"

#include "core/Pointer.h"
#include "filelist/FileListModel.h"

#include <QItemSelectionModel>
#include <QTreeView>

bool RemoveSelectedEntry(QTreeView& view, FileListModel& model, const Pointer& pointer)
{
    if (pointer.value() == Pointer::Busy || model.OrderFixed())
        return false;
    if (model.EntryCount() < 1)
        return false;
    const QModelIndexList selected = view.selectionModel()->selectedRows();
    if (selected.isEmpty())
        return false;
    model.RemoveEntry(selected.first().row() + 1);
    // The view would select the next entry in its place; the list selects
    // only what the user picks.
    view.selectionModel()->clearSelection();
    return true;
}
