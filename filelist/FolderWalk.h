#pragma once

#include "filelist/AddFolder.h"

#include <QString>
#include <functional>

class Dialogs;

// The one walk that turns a folder into its files, for a dropped folder,
// "Add All PDF File(s) In Folder" and a folder named on the command line:
// the folder's own files, then those of its sub-folders level by level, each
// folder's files in listing order. Names the tree rules leave out are
// skipped, and so are earlier results: "X_NoImg.ext" beside "X.ext" (a file
// named directly is taken as given, never by this walk). Each file found is handed to `found` with
// its full path; the event loop is kept live; a stop request ends the walk.
namespace FolderWalk
{

// The walk's numbered parts, run through the caller's error trap; by default
// each runs directly and a failure passes to the caller.
struct Steps {
    std::function<void(int number, const std::function<void()>& body)> step;
    std::function<bool(int number, const std::function<bool()>& condition)> test;
};

// What a walk left out, for the caller to say.
struct Counts {
    int earlierResults = 0;
};

// pattern: a wildcard matched against each file's name, letter case ignored.
Counts Walk(Dialogs& dialogs, const QString& folder, const QString& pattern,
            const std::function<void(const QString& path)>& found,
            const AddFolder::StopRequest& stop = {}, const Steps& steps = {});

// What is said once after a walk that left out earlier results.
QString EarlierResultsLeftOut(int count);

} // namespace FolderWalk
