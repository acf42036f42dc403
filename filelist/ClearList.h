#pragma once

class Dialogs;
class FileListModel;

// "Clear List": empties the list at once, without a question.
void ClearList(Dialogs& dialogs, FileListModel& list);
