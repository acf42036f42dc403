#pragma once

#include <QString>

// Which of the two output options is selected: "Save results to this
// folder:" (Option3) or "Save results in folder of original file" (Option4).
// Selecting one clears the other; clearing one only clears it, which can
// leave neither selected.
struct OutputSelection {
    bool option3 = true; // as designed
    bool option4 = false;

    enum Option { Option3, Option4 };
    OutputSelection with(Option option, bool selected) const;
    bool operator==(const OutputSelection&) const = default;
};

// The output choice as the settings hold it, read the way the window
// restores it at start, but only read: nothing is written back.
struct StoredOutputOptions {
    OutputSelection selection;
    QString outputFolder; // Text1
};

// The load step's readings, one setting each, for the window and the run
// without a window alike. Each throws when its setting cannot be read (or,
// for the folder, when there is no desktop or home folder to default to).
namespace StoredOutput
{
QString OutputFolder();
bool Option3();
bool Option4();
} // namespace StoredOutput

// All three; a reading that fails leaves its part as designed (Option3
// selected, Option4 not, no folder). Both stored true select Option4 alone,
// as the window's restoring does.
StoredOutputOptions ReadStoredOutputOptions();
