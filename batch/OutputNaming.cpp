#include "batch/OutputNaming.h"

using namespace Main;

QString ResultFileName(const QString& inputPath, PathStyle style)
{
    const QString name = FileNameOfPath(inputPath, style);
    // The extension comes from the file name alone, so a dot in a folder name
    // can never become part of the result's name or send it elsewhere.
    const QString extension = ExtensionOfPath(name);
    QString result = NameWithoutExtension(name) + QStringLiteral("_NoImg");
    if (!extension.isEmpty())
        result += QLatin1Char('.') + extension;
    return result;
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
