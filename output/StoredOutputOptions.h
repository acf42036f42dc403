#pragma once

#include <QString>

// The output choice as the settings hold it, read the way the window restores
// it at start, but only read: nothing is written back.
struct StoredOutputOptions {
    bool option3 = true;  // "Save results to this folder:"
    bool option4 = false; // "Save results in folder of original file"
    QString outputFolder; // Text1
};

// A stored option that is no truth value leaves that option as designed
// (Option3 selected, Option4 not); both stored true select Option4 alone,
// as the window's restoring does.
StoredOutputOptions ReadStoredOutputOptions();
