#pragma once

#include "batch/OutputNaming.h"

#include <QByteArray>
#include <QList>

// What one run is asked to do, whichever front end asks: where the results go
// and how. The window builds it from its controls when "Start Removing" is
// pressed, `tarnwell --run` from its arguments and the stored settings; the
// inputs are the entries of the file list the run is given.
struct RunRequest {
    OutputChoice output; // Option3, Option4 and Text1

    // Protected files: the passwords to try, in order, and whether to ask
    // (Dialogs::askPassword) when none opens a file. Dropped when the run ends.
    QList<QByteArray> passwords;
    bool askPasswords = false;
    // Files whose author's settings forbid changes: copied anyway (keeping the
    // restrictions), or asked about once the other files are done.
    bool allowRestricted = false;
    bool askRestricted = false;
    // Pages that showed only pictures get their recognised (invisible) text
    // drawn visibly instead of coming out blank.
    bool showScannedText = false;
};
