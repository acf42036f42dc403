#pragma once

#include <QString>

// The rules for a file met inside a walked folder tree (not for a file the
// user named directly).
namespace TreeFiles
{

// Lock files and the like ("~$report.docx") are never added.
bool IsSkippedName(const QString& name);
// For a name that ListFilesInFolder gave (so the file could be opened a
// moment ago): the file does not carry exactly hidden + archive. A file that
// vanished meanwhile is not addable.
bool IsAddable(const QString& path);

// The name of the original whose result `name` would be ("plan.pdf" for
// "plan_NoImg.pdf", "README" for "README_NoImg"); empty when no name gives
// this one as its result.
QString OriginalOfResult(const QString& name);

} // namespace TreeFiles
