#pragma once

#include "filelist/AddFolder.h"

#include <QString>
#include <functional>

class Dialogs;

// The one walk that turns a folder into its files, for a dropped folder,
// "Add All PDF File(s) In Folder" and a folder named on the command line:
// the folder's own files, then those of its sub-folders level by level, each
// folder's files in listing order. Names the tree rules leave out are
// skipped. Each file found is handed to `found` with its full path; the
// event loop is kept live; a stop request ends the walk.
namespace FolderWalk
{

// The walk's numbered parts, run through the caller's error trap; by default
// each runs directly and a failure passes to the caller.
struct Steps {
    std::function<void(int number, const std::function<void()>& body)> step;
    std::function<bool(int number, const std::function<bool()>& condition)> test;
};

// pattern: a wildcard matched against each file's name, letter case ignored.
void Walk(Dialogs& dialogs, const QString& folder, const QString& pattern,
          const std::function<void(const QString& path)>& found,
          const AddFolder::StopRequest& stop = {}, const Steps& steps = {});

} // namespace FolderWalk
