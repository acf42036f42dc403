/*
 * Keeps a scrambled record of the sample files' full paths, joined by "|", in the "Snapshot"
 * setting, and later appends the ones still on disk to the list. BuildSampleList writes the record
 * from the samples folder's listing. SampleListNeedsBuilding and LoadSampleFiles read it back
 * through recordedPaths: the first to decide whether to build the record again, the second to add
 * entries and then offer to open the folder.
 */
#include "filelist/SampleFiles.h"

#include "core/Dialogs.h"
#include "core/PathRoutines.h"
#include "core/Scramble.h"
#include "core/Settings.h"
#include "filelist/AddFolder.h"
#include "filelist/FileListModel.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>

namespace SampleFiles
{

namespace
{

// The paths a "Snapshot" text records, in their order.
QStringList recordedPaths(const QString& stored)
{
    // Unscrambled with the same key BuildSampleList scrambles with. An empty text gives no paths,
    // not the single empty path that split would return.
    const QString text = Scramble::UnscrambleText(stored, QLatin1String(Scramble::SampleListKey));
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('|'));
}

} // namespace

QString SamplesFolder(const QString& programFolder)
{
    return QDir::toNativeSeparators(programFolder) + Main::SeparatorOf() +
           QStringLiteral("Samples");
}

void BuildSampleList(const QString& programFolder)
{
    const QString folder = SamplesFolder(programFolder);
    const QStringList names = AddFolder::ListFilesInFolder(folder, QStringLiteral("*.*"));
    QStringList paths;
    for (const QString& name : names)
        paths.append(folder + Main::SeparatorOf() + name);
    const QString text = paths.join(QLatin1Char('|'));
    Settings::SaveSetting(QLatin1String(Settings::Snapshot),
                          Scramble::ScrambleText(text, QLatin1String(Scramble::SampleListKey)));
}

bool SampleListNeedsBuilding()
{
    const QString stored = Settings::GetSetting(QLatin1String(Settings::Snapshot), QString());
    if (stored.isEmpty())
        return true;
    const QStringList parts = recordedPaths(stored);
    // Some recorded files remaining keeps the record: three recorded paths of which one exists
    // give false. An empty parts list gives true, since none_of holds over nothing.
    return std::none_of(parts.begin(), parts.end(),
                        [](const QString& part) { return Main::FileIsPresent(part); });
}

void LoadSampleFiles(Dialogs& dialogs, FileListModel& list, const QString& programFolder)
{
    const QString stored =
        Settings::GetSetting(QLatin1String(Settings::Snapshot), Settings::TextOf(false));
    const QStringList parts = recordedPaths(stored);
    // A path is added only if it exists and no entry already has exactly that text, so a second
    // load adds nothing.
    for (const QString& part : parts)
        if (Main::FileIsPresent(part) && !IsListed(list, part))
            list.AddEntry(part);
    // Asked even when no path was added.
    if (dialogs.message(OpenFolderQuestion(), Dialogs::YesNo) == Dialogs::ResultYes)
        dialogs.openFolder(SamplesFolder(programFolder));
}

bool IsListed(const FileListModel& list, const QString& text)
{
    bool listed = false;
    // Entry positions run from 1 to EntryCount.
    for (int position = 1; position <= list.EntryCount(); ++position)
        if (list.EntryText(position) == text)
            listed = true;
    return listed;
}

QString OpenFolderQuestion()
{
    return QCoreApplication::translate("SampleFiles",
                                       "Would you like this software to open the folder where "
                                       "these sample files are stored (so that you can view them "
                                       "before working with them)?");
}

} // namespace SampleFiles
