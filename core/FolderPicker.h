#pragma once

#include <QString>

class Dialogs;

// Asks for a folder, starting at initialFolder (an empty or missing folder
// leaves the dialog's own start). Returns the chosen folder without a
// trailing separator, except for a root such as "/" or "C:\"; empty text
// on Cancel.
QString BrowseForFolder(Dialogs& dialogs, const QString& prompt, const QString& initialFolder);
