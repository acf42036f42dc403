#pragma once

#include "batch/OutputNaming.h"

// What one run is asked to do, whichever front end asks: where the results go
// and how. The window builds it from its controls when "Start Removing" is
// pressed, `tarnwell --run` from its arguments and the stored settings; the
// inputs are the entries of the file list the run is given.
struct RunRequest {
    OutputChoice output; // Option3, Option4 and Text1
    // Pages that showed only pictures get their recognised (invisible) text
    // drawn visibly instead of coming out blank.
    bool showScannedText = false;
};
