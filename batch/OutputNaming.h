#pragma once

#include "core/PathRoutines.h"

#include <QString>

// Where the result of one input goes: the chosen output folder (Option3) or
// the folder of the input itself (Option4).
struct OutputChoice {
    bool toChosenFolder = false; // Option3
    bool toInputsFolder = false; // Option4
    QString chosenFolder;        // Text1
};

// The input's file name with "_NoImg" put before its extension: plan.pdf
// gives plan_NoImg.pdf, a. gives a_NoImg., README and .pdf (no dot after the
// first character) give README_NoImg and .pdf_NoImg.
QString ResultFileName(const QString& inputPath, Main::PathStyle style = Main::PathStyle::Native);

// A folder results can be saved in: an existing folder named by an absolute
// path (a relative one would depend on the program's working folder).
bool IsOutputFolder(const QString& folder);

// The output path before its doubled separators are repaired: folder,
// separator, result name. Empty when neither option is selected.
QString JoinOutputPath(const QString& inputPath, const OutputChoice& choice,
                       Main::PathStyle style = Main::PathStyle::Native);

// JoinOutputPath with doubled separators repaired.
QString OutputPathFor(const QString& inputPath, const OutputChoice& choice,
                      Main::PathStyle style = Main::PathStyle::Native);
