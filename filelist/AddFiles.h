#pragma once

class Dialogs;
class FileListModel;

// "Add PDF File(s)": the files chosen in a multi-select file-open dialog are
// appended to the list in the dialog's order.
void AddPdfFiles(Dialogs& dialogs, FileListModel& list);
