#pragma once

#include <QString>
#include <QStringList>

// A file-open dialog's selection in the one-text form the add-files steps
// work on: the single chosen path, or the folder followed, per file, by a NUL
// character and the file's name. The folder ends with a separator only when
// it is a root.
QString DialogFileName(const QStringList& chosenPaths);

// Characters a dialog buffer needs to return that text: the text and its
// terminating NUL, plus the extra NUL that ends a list of several names.
qsizetype DialogBufferLength(const QString& fileName);
