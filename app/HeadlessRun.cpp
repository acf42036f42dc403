/*
 * Runs the batch from the command line without a window. It checks where results go, lists the
 * given paths as a drop would, then drives the same BatchRun the window uses, with console dialogs
 * and progress and a pointer that shows nothing. Each failed file is reported on the error stream
 * as it ends, and a summary follows at the end. The return value is an exit status. A first stop
 * signal before the run starts skips the run, and after the stop summary the program ends by that
 * signal.
 */
#include "app/HeadlessRun.h"

#include "app/CommandLine.h"
#include "app/Console.h"
#include "app/ConsoleDialogs.h"
#include "app/ConsoleProgress.h"
#include "app/StopSignals.h"
#include "batch/BatchReport.h"
#include "batch/BatchRun.h"
#include "batch/OutputNaming.h"
#include "batch/ProgressIndicator.h"
#include "core/CountText.h"
#include "core/Pointer.h"
#include "filelist/DroppedPaths.h"
#include "filelist/FileListModel.h"
#include "output/StoredOutputOptions.h"

#include <QCoreApplication>
#include <optional>

namespace
{

// Exit statuses: 0 when every listed file was written or nothing was listed, 1 when any file
// failed or an error message was shown, 2 when no place for the results could be chosen.
constexpr int AllWritten = 0;
constexpr int SomeFailed = 1;
constexpr int CannotRun = 2;

// No window, no pointer to show.
class NoPointer : public Pointer
{
protected:
    void show(int) override {}
};

// Program-level messages start with the program's name, which sets them apart from the per-file
// lines that start with a path.
QByteArray said(const QString& text)
{
    return "tarnwell: " + text.toLocal8Bit();
}

// Where the results go, from the command line or else as stored; nothing
// when the call cannot run, after saying why.
std::optional<OutputChoice> chooseOutput(const CommandLineRequest& request, Console& console)
{
    // The command line wins over the settings: an explicit folder first, then beside-originals.
    // The stored options are read only when neither is given.
    if (!request.outputFolder.isEmpty()) {
        if (!IsOutputFolder(request.outputFolder)) {
            console.error(said(QCoreApplication::translate(
                                   "HeadlessRun", "--output-folder: %1 is no existing folder.")
                                   .arg(request.outputFolder)));
            return std::nullopt;
        }
        // Same field order as the beside-originals choice and the stored options below.
        return OutputChoice{true, false, request.outputFolder};
    }
    if (request.besideOriginals)
        return OutputChoice{false, true, QString()};
    const StoredOutputOptions stored = ReadStoredOutputOptions();
    // With neither stored option set there is nothing to pass on, so the call is refused with a
    // hint.
    if (!stored.option3 && !stored.option4) {
        console.error(said(QCoreApplication::translate(
            "HeadlessRun", "no place for the results is chosen in the settings; give "
                           "--output-folder DIR or --beside-originals.")));
        return std::nullopt;
    }
    // The stored folder is checked only when it is the sole choice. With option4 also set, the
    // stored values pass through unchecked.
    if (stored.option3 && !stored.option4 && !IsOutputFolder(stored.outputFolder)) {
        console.error(said(QCoreApplication::translate(
                               "HeadlessRun", "the output folder in the settings, %1, does not "
                                              "exist; give --output-folder DIR or "
                                              "--beside-originals.")
                               .arg(stored.outputFolder)));
        return std::nullopt;
    }
    return OutputChoice{stored.option3, stored.option4, stored.outputFolder};
}

} // namespace

int RunWithoutWindow(const CommandLineRequest& request)
{
    Console console(Console::ErrorIsTerminal());
    // Decided before anything is listed, so a bad output place returns 2 without walking any
    // folder.
    const std::optional<OutputChoice> choice = chooseOutput(request, console);
    if (!choice)
        return CannotRun;

    // Installed before the listing, so a Ctrl+C during a long folder walk already reaches the
    // stopRequested callback passed to it.
    StopSignals stop;
    const auto stopRequested = [&stop] { return stop.stopRequested(); };
    ConsoleDialogs dialogs(console);
    ConsoleProgress progress(console);
    NoPointer pointer;
    FileListModel list;
    // Folders become their files exactly as when they are dropped on the list.
    DroppedPaths::AddDroppedPaths(list, dialogs, request.paths, stopRequested);

    // BatchRun asks for the output choice through a callback, and here it stays fixed once chosen.
    const auto outputChoice = [&choice] { return *choice; };
    BatchRun::Window window{dialogs, list, progress, pointer, outputChoice, stopRequested};
    // Each file is said as it ends; what was never begun is counted at the end.
    window.fileEnded = [&](const QString& input, const std::optional<QString>& reason) {
        // Failures go to the error stream with their reason. Written files are named on standard
        // output only in verbose mode, as the path the output took.
        if (reason)
            console.error(Console::PathBytes(input) + ": " + reason->toLocal8Bit());
        else if (request.verbose)
            console.out(Console::PathBytes(OutputPathFor(input, *choice)));
    };
    // Stays empty when the run never reports its end, as when it refuses before any file or when
    // an early stop skips it.
    std::optional<BatchReport> report;
    window.runEnded = [&](const BatchReport& ended) { report = ended; };
    BatchRun run(std::move(window));
    // A stop asked during listing skips the run. With no report, the counts below show every
    // listed file as not processed.
    if (!stop.stopRequested())
        run.PushButton2_Click();
    progress.setText(ProgressRestText());

    // For example, 10 listed, 7 written and 1 failed gives "stopped: 7 of 10 files written, 1
    // failed, 2 not processed."
    const qsizetype listed = list.EntryCount();
    const qsizetype written = report ? report->doneCount() : 0;
    const qsizetype failed = report ? report->failures().size() : 0;
    if (stop.stopRequested()) {
        //: %1 files written of %n listed, %2 failed, %3 not processed.
        console.error(said(
            CountText("HeadlessRun",
                      QT_TRANSLATE_N_NOOP("HeadlessRun", "stopped: %1 of %n files written, %2 "
                                                         "failed, %3 not processed."),
                      "stopped: %1 of %n file written, %2 failed, %3 not processed.", int(listed))
                .arg(written)
                .arg(failed)
                .arg(listed - written - failed)));
        // Does not return: the process ends by the same signal, so nothing below runs after a
        // stop.
        stop.endBySignal();
    }
    // Refused before any file ("No files added."), the message said it.
    if (!report)
        return listed == 0 ? AllWritten : SomeFailed;
    // Files the run left unprocessed are named one per line before the summary.
    for (const BatchReport::Failure& left : report->notProcessed())
        console.error(Console::PathBytes(left.input) + ": " + left.reason.toLocal8Bit());
    // Even with every file written, an error shown through the console dialogs makes the status 1.
    if (report->failureCount() == 0) {
        console.error(
            said(CountText("HeadlessRun", QT_TRANSLATE_N_NOOP("HeadlessRun", "%n files written."),
                           "%n file written.", int(written))));
        return dialogs.errorReports() == 0 ? AllWritten : SomeFailed;
    }
    // One cause for every file (the tool could not run) is said once more here.
    const std::optional<QString> cause = report->sharedCause();
    //: %1 files not made of %n files, %2 files written.
    QString summary =
        CountText("HeadlessRun",
                  QT_TRANSLATE_N_NOOP("HeadlessRun", "%1 of %n files could not be processed; %2 "
                                                     "written."),
                  "%1 of %n file could not be processed; %2 written.", report->fileCount())
            .arg(report->failureCount())
            .arg(written);
    // The shared cause follows the counts after one space.
    if (cause)
        summary += QLatin1Char(' ') + *cause;
    console.error(said(summary));
    return SomeFailed;
}
