#include "batch/OutputNaming.h"

#include <QDir>

using namespace Main;

QString ResultFileName(const QString& inputPath, PathStyle style)
{
    const QString name = FileNameOfPath(inputPath, style);
    // Only a name without a dot after its first character has no extension;
    // "a." keeps its empty one. The name alone is looked at, so a dot in a
    // folder name can never become part of the result's name or send it elsewhere.
    if (name.lastIndexOf(QLatin1Char('.')) < 1)
        return name + QStringLiteral("_NoImg");
    return NameWithoutExtension(name) + QStringLiteral("_NoImg.") + ExtensionOfPath(name);
}

bool IsOutputFolder(const QString& folder)
{
    return QDir::isAbsolutePath(folder) && FolderIsPresent(folder);
}

QString JoinOutputPath(const QString& inputPath, const OutputChoice& choice, PathStyle style)
{
    QString folder;
    if (choice.toChosenFolder)
        folder = choice.chosenFolder;
    else if (choice.toInputsFolder)
        folder = FolderOfPath(inputPath, style);
    else
        return {};
    return folder + SeparatorOf(style) + ResultFileName(inputPath, style);
}

QString OutputPathFor(const QString& inputPath, const OutputChoice& choice, PathStyle style)
{
    return CollapseBackslashes(JoinOutputPath(inputPath, choice, style), style);
}
