#pragma once

class FileListModel;
class Pointer;
class QTreeView;

// What is selected once the entry went: nothing (a double-click, where the
// mouse picks the next one), or the entry that took its place (the Delete
// key, so a second press removes the next one).
enum class AfterRemoval { SelectNothing, SelectNext };

// Removes the list's selected entry, as a double-click or the Delete key asks.
// Refused while the window is busy or a run holds the entries in their places,
// and when no entry is selected. True when an entry went.
bool RemoveSelectedEntry(QTreeView& view, FileListModel& model, const Pointer& pointer,
                         AfterRemoval after = AfterRemoval::SelectNothing);
