#pragma once

#include "app/PathRoutines.h"

#include <QString>

// Where the result of one input goes: the chosen output folder (Option3) or
// the folder of the input itself (Option4).
struct OutputChoice {
    bool toChosenFolder = false; // Option3
    bool toInputsFolder = false; // Option4
    QString chosenFolder;        // Text1
};

// The input's file name with "_NoImg" put before its extension: plan.pdf
// gives plan_NoImg.pdf, README gives README_NoImg.
QString ResultFileName(const QString& inputPath, Main::PathStyle style = Main::PathStyle::Native);

// The output path before its doubled separators are repaired: folder,
// separator, result name. Empty when neither option is selected.
QString JoinOutputPath(const QString& inputPath, const OutputChoice& choice,
                       Main::PathStyle style = Main::PathStyle::Native);

// JoinOutputPath with doubled separators repaired.
QString OutputPathFor(const QString& inputPath, const OutputChoice& choice,
                      Main::PathStyle style = Main::PathStyle::Native);
