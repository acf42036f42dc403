#pragma once

#include <QString>

class FileListModel;
class QTreeView;

// The list shows its entries as a one-column report: one selected entry at a
// time, never sorted, never edited in place, long paths shortened in the
// middle of their folder so the file name shows. Called once when the window is built.
void SetUpFileListView(QTreeView& view);

// Load step: the list's one column and its header.
void AddListColumn(QTreeView& view, FileListModel& model, const QString& header);

// Load step: the column's width, given in twips (15 twips make a pixel).
void SetListColumnWidth(QTreeView& view, int twips);
