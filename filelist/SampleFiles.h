#pragma once

#include <QString>

class Dialogs;
class FileListModel;

// The sample PDF files shipped in "Samples" beside the program: recorded once
// (scrambled) in the setting "Snapshot" and added to the list on request.
namespace SampleFiles
{

// program folder + separator + "Samples", native separators.
QString SamplesFolder(const QString& programFolder);

// Records the full paths of the files now in the samples folder, joined with
// "|", scrambled, under "Snapshot" (empty text when there are none).
void BuildSampleList(const QString& programFolder);

// True when "Snapshot" is empty or none of the files it records exists any
// more, as after the program moved to another folder: start-up then records
// the samples afresh. A list of which some files remain is kept.
bool SampleListNeedsBuilding();

// Appends every recorded sample that still exists and is not listed yet, then
// offers to open the samples folder.
void LoadSampleFiles(Dialogs& dialogs, FileListModel& list, const QString& programFolder);

// True when some entry's text equals text exactly (letter case counts).
bool IsListed(const FileListModel& list, const QString& text);

// The question asked after loading, exactly as the user reads it.
QString OpenFolderQuestion();

} // namespace SampleFiles
