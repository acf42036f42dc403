#pragma once

#include <QStringList>

class Form1;

// Lists the paths of the command line in the window the way a drop of them on
// its list does: from the event loop, once the window is up.
void ListPathsOnStart(Form1& window, const QStringList& paths);
