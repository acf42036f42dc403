#include "app/HeadlessRun.h"

#include "app/CommandLine.h"
#include "app/Console.h"
#include "app/ConsoleDialogs.h"
#include "app/ConsoleProgress.h"
#include "app/StopSignals.h"
#include "batch/BatchReport.h"
#include "batch/BatchRun.h"
#include "batch/OutputNaming.h"
#include "core/Pointer.h"
#include "filelist/DroppedPaths.h"
#include "filelist/FileListModel.h"
#include "output/StoredOutputOptions.h"

#include <optional>

namespace
{

constexpr int AllWritten = 0;
constexpr int SomeFailed = 1;
constexpr int CannotRun = 2;

// No window, no pointer to show.
class NoPointer : public Pointer
{
protected:
    void show(int) override {}
};

QByteArray said(const QString& text)
{
    return "tarnwell: " + text.toLocal8Bit();
}

QString files(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(count);
}

// Where the results go, from the command line or else as stored; nothing
// when the call cannot run, after saying why.
std::optional<OutputChoice> chooseOutput(const CommandLineRequest& request, Console& console)
{
    if (!request.outputFolder.isEmpty()) {
        if (!IsOutputFolder(request.outputFolder)) {
            console.error(said(QStringLiteral("--output-folder: %1 is no existing folder.")
                                   .arg(request.outputFolder)));
            return std::nullopt;
        }
        return OutputChoice{true, false, request.outputFolder};
    }
    if (request.besideOriginals)
        return OutputChoice{false, true, QString()};
    const StoredOutputOptions stored = ReadStoredOutputOptions();
    const QString remedy = QStringLiteral("give --output-folder DIR or --beside-originals.");
    if (!stored.option3 && !stored.option4) {
        console.error(
            said(QStringLiteral("no place for the results is chosen in the settings; ") + remedy));
        return std::nullopt;
    }
    if (stored.option3 && !stored.option4 && !IsOutputFolder(stored.outputFolder)) {
        console.error(said(QStringLiteral("the output folder in the settings, %1, does not exist; ")
                               .arg(stored.outputFolder) +
                           remedy));
        return std::nullopt;
    }
    return OutputChoice{stored.option3, stored.option4, stored.outputFolder};
}

} // namespace

int RunWithoutWindow(const CommandLineRequest& request)
{
    Console console(Console::ErrorIsTerminal());
    const std::optional<OutputChoice> choice = chooseOutput(request, console);
    if (!choice)
        return CannotRun;

    StopSignals stop;
    const auto stopRequested = [&stop] { return stop.stopRequested(); };
    ConsoleDialogs dialogs(console);
    ConsoleProgress progress(console);
    NoPointer pointer;
    FileListModel list;
    // Folders become their files exactly as when they are dropped on the list.
    DroppedPaths::AddDroppedPaths(list, dialogs, request.paths, stopRequested);

    const auto outputChoice = [&choice] { return *choice; };
    BatchRun::Window window{dialogs, list, progress, pointer, outputChoice, stopRequested};
    // Each file is said as it ends; what was never begun is counted at the end.
    window.fileEnded = [&](const QString& input, const std::optional<QString>& reason) {
        if (reason)
            console.error(Console::PathBytes(input) + ": " + reason->toLocal8Bit());
        else if (request.verbose)
            console.out(Console::PathBytes(OutputPathFor(input, *choice)));
    };
    std::optional<BatchReport> report;
    window.runEnded = [&](const BatchReport& ended) { report = ended; };
    BatchRun run(std::move(window));
    if (!stop.stopRequested())
        run.PushButton2_Click();
    progress.setText(QStringLiteral("Progress Bar"));

    const qsizetype listed = list.EntryCount();
    const qsizetype written = report ? report->doneCount() : 0;
    const qsizetype failed = report ? report->failures().size() : 0;
    if (stop.stopRequested()) {
        console.error(said(QStringLiteral("stopped: %1 of %2 written, %3 failed, %4 not processed.")
                               .arg(written)
                               .arg(files(listed))
                               .arg(failed)
                               .arg(listed - written - failed)));
        stop.endBySignal();
    }
    // Refused before any file ("No files added."), the message said it.
    if (!report)
        return listed == 0 ? AllWritten : SomeFailed;
    for (const BatchReport::Failure& left : report->notProcessed())
        console.error(Console::PathBytes(left.input) + ": " + left.reason.toLocal8Bit());
    if (report->failureCount() == 0) {
        console.error(said(QStringLiteral("%1 written.").arg(files(written))));
        return dialogs.errorReports() == 0 ? AllWritten : SomeFailed;
    }
    // One cause for every file (the tool could not run) is said once more here.
    const std::optional<QString> cause = report->sharedCause();
    console.error(said(QStringLiteral("%1 of %2 could not be processed; %3 written.%4")
                           .arg(report->failureCount())
                           .arg(files(report->fileCount()))
                           .arg(written)
                           .arg(cause ? QLatin1Char(' ') + *cause : QString())));
    return SomeFailed;
}
