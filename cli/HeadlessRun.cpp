#include "cli/HeadlessRun.h"

#include "batch/BatchReport.h"
#include "batch/BatchRun.h"
#include "batch/ProgressIndicator.h"
#include "batch/RunRequest.h"
#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/ConsoleDialogs.h"
#include "cli/ConsoleProgress.h"
#include "cli/StopSignals.h"
#include "core/CountText.h"
#include "core/Pointer.h"
#include "filelist/DroppedPaths.h"
#include "filelist/FileListModel.h"
#include "filelist/FolderWalk.h"
#include "output/StoredOutputOptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <optional>
#include <unistd.h>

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

// Where the results go, from the command line or else as stored; nothing
// when the call cannot run, after saying why.
std::optional<OutputChoice> chooseOutput(const CommandLineRequest& request, Console& console)
{
    if (!request.outputFolder.isEmpty()) {
        if (!IsOutputFolder(request.outputFolder)) {
            console.error(said(QCoreApplication::translate(
                                   "HeadlessRun", "--output-folder: %1 is no existing folder.")
                                   .arg(request.outputFolder)));
            return std::nullopt;
        }
        return OutputChoice{true, false, request.outputFolder};
    }
    if (request.besideOriginals)
        return OutputChoice{false, true, QString()};
    const StoredOutputOptions stored = ReadStoredOutputOptions();
    const OutputSelection selected = stored.selection;
    if (!selected.option3 && !selected.option4) {
        console.error(said(QCoreApplication::translate(
            "HeadlessRun", "no place for the results is chosen in the settings; give "
                           "--output-folder DIR or --beside-originals.")));
        return std::nullopt;
    }
    if (selected.option3 && !IsOutputFolder(stored.outputFolder)) {
        console.error(said(QCoreApplication::translate(
                               "HeadlessRun", "the output folder in the settings, %1, does not "
                                              "exist; give --output-folder DIR or "
                                              "--beside-originals.")
                               .arg(stored.outputFolder)));
        return std::nullopt;
    }
    return OutputChoice{selected.option3, selected.option4, stored.outputFolder};
}

// The run the command line asks for; nothing when it cannot run.
std::optional<RunRequest> requestedRun(const CommandLineRequest& request, Console& console)
{
    const std::optional<OutputChoice> output = chooseOutput(request, console);
    if (!output)
        return std::nullopt;
    RunRequest run;
    run.output = *output;
    // The window's stored option is not used: a script says what it wants.
    run.showScannedText = request.showScannedText;
    if (request.askPassword && ::isatty(STDIN_FILENO) != 1) {
        console.error(said(QCoreApplication::translate(
            "HeadlessRun", "--ask-password needs a terminal on standard input.")));
        return std::nullopt;
    }
    if (!request.passwordFile.isEmpty()) {
        QFile file(request.passwordFile);
        if (!file.open(QIODevice::ReadOnly)) {
            console.error(said(
                QCoreApplication::translate("HeadlessRun", "--password-file: %1 cannot be read.")
                    .arg(request.passwordFile)));
            return std::nullopt;
        }
        // One password a line, tried in order; a line's end is no part of it.
        QByteArray all = file.readAll();
        for (QByteArray line : all.split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            if (!line.isEmpty())
                run.passwords.append(line);
            line.fill('\0');
        }
        all.fill('\0');
    }
    run.askPasswords = request.askPassword;
    run.allowRestricted = request.allowRestricted;
    return run;
}

} // namespace

int RunWithoutWindow(const CommandLineRequest& request)
{
    Console console(Console::ErrorIsTerminal());
    console.setNullEnded(request.nullEnded);
    const std::optional<RunRequest> run = requestedRun(request, console);
    if (!run)
        return CannotRun;

    StopSignals stop;
    const auto stopRequested = [&stop] { return stop.stopRequested(); };
    ConsoleDialogs dialogs(console);
    ConsoleProgress progress(console);
    NoPointer pointer;
    FileListModel list;
    // Folders become their files as when they are dropped on the list, but
    // PDF files only: a stray text file would only fail the run.
    const DroppedPaths::LeftOut leftOut = DroppedPaths::AddDroppedPaths(
        list, dialogs, request.paths, stopRequested, DroppedPaths::FolderFiles::PdfOnly);
    if (leftOut.earlierResults > 0)
        console.error(said(FolderWalk::EarlierResultsLeftOut(leftOut.earlierResults)));
    if (request.verbose && leftOut.otherFiles > 0)
        console.error(
            said(CountText("HeadlessRun",
                           QT_TRANSLATE_N_NOOP("HeadlessRun", "%n other files in the folders were "
                                                              "left out: their names do not end in "
                                                              ".pdf."),
                           "%n other file in the folders was left out: its name does "
                           "not end in .pdf.",
                           leftOut.otherFiles)));

    BatchRun::Window window{dialogs,      list, progress, pointer, [&run] { return *run; },
                            stopRequested};
    // Each file is said as it ends; what was never begun is counted at the end.
    // A failure of the tool itself is told once the run ends: when every
    // file shares it, the cause is said once, in the summary.
    QList<BatchReport::FileEnd> toolFailures;
    window.fileEnded = [&](const BatchReport::FileEnd& end) {
        if (end.reason && end.cause == BatchReport::Cause::Tool) {
            toolFailures.append(end);
            return;
        }
        if (end.reason) {
            console.pathRecord(Console::Stream::Error, end.input, end.reason);
            return;
        }
        if (request.verbose)
            console.pathRecord(Console::Stream::Out, end.output);
        // Written, but not as the user may think (pages left blank).
        if (!end.note.isEmpty())
            console.pathRecord(Console::Stream::Error, end.input, end.note);
    };
    std::optional<BatchReport> report;
    window.runEnded = [&](const BatchReport& ended) { report = ended; };
    BatchRun batch(std::move(window));
    if (!stop.stopRequested())
        batch.PushButton2_Click();
    progress.setText(ProgressRestText());

    const qsizetype listed = list.EntryCount();
    const qsizetype written = report ? report->doneCount() : 0;
    const qsizetype failed = report ? report->failures().size() : 0;
    if (stop.stopRequested()) {
        QString stopped =
            written == 0
                //: %1 files written of %n listed, %2 failed, %3 not processed.
                ? CountText("HeadlessRun",
                            QT_TRANSLATE_N_NOOP("HeadlessRun", "stopped: %1 of %n files written, "
                                                               "%2 failed, %3 not processed."),
                            "stopped: %1 of %n file written, %2 failed, %3 not processed.",
                            int(listed))
                      .arg(written)
                      .arg(failed)
                      .arg(listed - written - failed)
                //: %1 files written of %n listed, %2 failed, %3 not processed; %4 gives the
                //: sizes of what was written ("4 MB before, 1 MB after (75 % smaller)").
                : CountText("HeadlessRun",
                            QT_TRANSLATE_N_NOOP("HeadlessRun",
                                                "stopped: %1 of %n files written, %2 failed, %3 "
                                                "not processed; %4."),
                            "stopped: %1 of %n file written, %2 failed, %3 not processed; %4.",
                            int(listed))
                      .arg(written)
                      .arg(failed)
                      .arg(listed - written - failed)
                      .arg(report->sizesText());
        console.error(said(stopped));
        stop.endBySignal();
    }
    // Refused before any file ("No files added."), the message said it.
    if (!report)
        return listed == 0 ? AllWritten : SomeFailed;
    const std::optional<QString> cause = report->sharedCause();
    for (const BatchReport::FileEnd& end : std::as_const(toolFailures))
        console.pathRecord(
            Console::Stream::Error, end.input,
            cause ? QCoreApplication::translate("HeadlessRun", "The tool could not run.")
                  : *end.reason);
    for (const BatchReport::Failure& left : report->notProcessed())
        console.pathRecord(Console::Stream::Error, left.input, left.reason);
    if (report->failureCount() == 0) {
        //: %1 gives the sizes ("412 MB before, 18 MB after (96 % smaller)").
        console.error(said(CountText("HeadlessRun",
                                     QT_TRANSLATE_N_NOOP("HeadlessRun", "%n files written: %1."),
                                     "%n file written: %1.", int(written))
                               .arg(report->sizesText())));
        return dialogs.errorReports() == 0 ? AllWritten : SomeFailed;
    }
    // One cause for every file (the tool could not run) is said here, once.
    //: %1 files not made of %n files, %2 files written.
    QString summary =
        written == 0
            ? CountText("HeadlessRun",
                        QT_TRANSLATE_N_NOOP("HeadlessRun", "%1 of %n files could not be "
                                                           "processed; %2 written."),
                        "%1 of %n file could not be processed; %2 written.", report->fileCount())
                  .arg(report->failureCount())
                  .arg(written)
            //: %3 gives the sizes of what was written ("4 MB before, 1 MB after (75 % smaller)").
            : CountText("HeadlessRun",
                        QT_TRANSLATE_N_NOOP("HeadlessRun", "%1 of %n files could not be "
                                                           "processed; %2 written: %3."),
                        "%1 of %n file could not be processed; %2 written: %3.",
                        report->fileCount())
                  .arg(report->failureCount())
                  .arg(written)
                  .arg(report->sizesText());
    if (cause)
        summary += QLatin1Char(' ') + *cause;
    console.error(said(summary));
    return SomeFailed;
}
