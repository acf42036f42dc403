#pragma once

class FileListModel;
class Pointer;
class QTreeView;

// Removes the list's selected entry, as a double-click or the Delete key asks.
// Refused while the window is busy or a run holds the entries in their places,
// and when no entry is selected. True when an entry went.
bool RemoveSelectedEntry(QTreeView& view, FileListModel& model, const Pointer& pointer);
