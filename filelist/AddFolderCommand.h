#pragma once

#include "filelist/AddFolder.h"

class Dialogs;
class FileListModel;
class Pointer;

// "Add All PDF File(s) In Folder": asks for an extension and a folder and
// appends every file of that extension in the folder's tree, grouped by
// folder in walk order. Remembers both answers.
void AddAllFilesInFolder(Dialogs& dialogs, FileListModel& list, Pointer& pointer,
                         const AddFolder::StopRequest& stop = {});

// The extension question, exactly as the user reads it.
QString ExtensionPrompt();
