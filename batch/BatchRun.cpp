#include "batch/BatchRun.h"

#include "batch/BatchReport.h"
#include "batch/FileStamp.h"
#include "batch/ListedInputs.h"
#include "batch/ProcessRunner.h"
#include "batch/ProgressIndicator.h"
#include "batch/ToolPaths.h"
#include "batch/WaitIndicator.h"
#include "batch/WrittenResults.h"
#include "core/CountText.h"
#include "core/Dialogs.h"
#include "core/ErrorReport.h"
#include "core/NativeName.h"
#include "core/Pointer.h"
#include "filelist/FileListModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Main;

namespace
{

const QString Location = QStringLiteral("in Brisklet2021/08/31.Form1.PushButton2_Click ");

// Runs body; a failure is remembered in `problem` and passed on to the trap.
template <typename Body> void remembering(QString& problem, Body&& body)
{
    try {
        body();
    } catch (...) {
        problem = DescriptionOf(std::current_exception());
        throw;
    }
}

// True when a file now lies at path that was not there as before.
bool wasWritten(const QString& path, const std::optional<FileStamp>& before)
{
    const std::optional<FileStamp> now = StampOf(path);
    return now && (!before || !(*now == *before));
}

// The file the tool writes before renaming it to the output
// (".cpdf-<host>-<process id>-*.tmp"): left behind by a tool that was ended by
// a signal or failed, it is never a result. Only this machine's tool process
// made it: a shared folder may hold another machine's under the same number.
void removeTemporaryFiles(const QString& output, qint64 processId)
{
    if (processId <= 0)
        return;
    QString folder = Main::FolderOfPath(output);
    if (folder.isEmpty())
        folder = QStringLiteral(".");
    const QByteArray prefix = TemporaryFilePrefix(processId);
    DIR* listing = ::opendir(NativeName::Bytes(folder).constData());
    if (!listing)
        return;
    QList<QByteArray> names;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith(prefix) && name.endsWith(".tmp"))
            names.append(name);
    }
    ::closedir(listing);
    for (const QByteArray& name : std::as_const(names))
        ::unlink((NativeName::Bytes(folder) + '/' + name).constData());
}

// Size in bytes of the file at path (its name as bytes); 0 when it cannot be read.
qint64 sizeOf(const QString& path)
{
    struct stat status;
    if (::stat(NativeName::Bytes(path).constData(), &status) != 0)
        return 0;
    return qint64(status.st_size);
}

// Why a file was not processed when the tool file is missing; the problem is
// a sentence of its own, or nothing when none is known.
QString toolNotAvailable(const QString& problem)
{
    if (problem.isEmpty())
        return QCoreApplication::translate("BatchRun",
                                           "The tool is not available: it could not be placed");
    return QCoreApplication::translate("BatchRun", "The tool is not available: %1").arg(problem);
}

} // namespace

void BatchRun::PushButton2_Click()
{
    ErrorTrap trap(m_window.dialogs, Location);
    if (trap.test(100, [&] { return m_batchRunning; }))
        return;
    trap.step(102, [&] { m_batchRunning = true; });
    if (checksPass(trap, m_request)) {
        holdRun(true);
        trap.step(108, [&] { m_window.pointer.set(Pointer::Busy); });
        const Tool tool = provisionTool(trap);
        m_lastReport = BatchReport();
        m_lastReport.setFileListener(m_window.fileEnded);
        m_passwords = m_request.passwords;
        m_skipProtected = false;
        m_restricted.clear();
        processEntries(trap, tool, m_lastReport);
        settleRestricted(trap, tool, m_lastReport);
        forgetPasswords();
        holdRun(false);
        returnToRest(trap, tool);
        if (m_window.runEnded)
            m_window.runEnded(m_lastReport);
        else if (!closing()) // a window that is closing shows no more messages
            trap.step(162, [&] { showClosingMessage(m_lastReport); });
    }
    trap.step(168, [&] { m_batchRunning = false; });
}

namespace
{

constexpr int ToolNeedsPassword = 3;
constexpr int ToolWrongPassword = 4;
constexpr int ToolRestricted = 5;

// The tool ran and said the file needs a password, or another one.
bool needsPassword(const std::optional<Shell32::RunOutcome>& run)
{
    return run && run->started && !run->crashed && !run->abandoned &&
           (run->result == ToolNeedsPassword || run->result == ToolWrongPassword);
}

void wipe(QByteArray& secret)
{
    secret.fill('\0');
    secret.clear();
}

} // namespace

void BatchRun::forgetPasswords()
{
    for (QByteArray& password : m_passwords)
        wipe(password);
    m_passwords.clear();
    for (QByteArray& password : m_request.passwords)
        wipe(password);
    m_request.passwords.clear();
    for (Restricted& file : m_restricted)
        wipe(file.password);
    m_restricted.clear();
}

std::optional<Shell32::RunOutcome> BatchRun::unlock(ErrorTrap& trap, const Tool& tool,
                                                    const QString& input, const QString& output,
                                                    qint64& processId, Shell32::RunOutcome locked,
                                                    QByteArray& opened)
{
    std::optional<Shell32::RunOutcome> run = std::move(locked);
    if (!needsPassword(run))
        return run;
    const auto access = [this](const QByteArray& password) {
        return Access{password, m_request.allowRestricted};
    };
    bool given = !m_passwords.isEmpty();
    // The first of them was given already.
    for (qsizetype i = 1; i < m_passwords.size() && !closing(); ++i) {
        run = runTool(trap, tool, input, output, processId, access(m_passwords.at(i)));
        if (!needsPassword(run)) {
            opened = m_passwords.at(i);
            m_passwords.move(i, 0); // tried first on the files that follow
            return run;
        }
    }
    bool wrong = false;
    bool skipped = m_skipProtected;
    while (m_request.askPasswords && !m_skipProtected && !closing()) {
        Dialogs::PasswordAnswer answer =
            m_window.dialogs.askPassword(NativeName::Shown(Main::FileNameOfPath(input)), wrong);
        if (answer.choice != Dialogs::PasswordAnswer::Ok) {
            m_skipProtected = answer.choice == Dialogs::PasswordAnswer::SkipAll;
            skipped = true;
            break;
        }
        given = true;
        run = runTool(trap, tool, input, output, processId, access(answer.password));
        if (!needsPassword(run)) {
            opened = answer.password;
            m_passwords.removeAll(answer.password);
            m_passwords.prepend(answer.password);
            wipe(answer.password);
            return run;
        }
        wipe(answer.password);
        wrong = true;
    }
    if (!run || closing())
        return run;
    const QString reason =
        skipped ? QCoreApplication::translate("BatchRun",
                                              "It is protected by a password and was skipped.")
        : given ? QCoreApplication::translate(
                      "BatchRun", "It is protected by a password, and no password given opens it.")
                : QCoreApplication::translate("BatchRun",
                                              "It is protected by a password, and none was given.");
    run->errorOutput = reason.toUtf8();
    return run;
}

void BatchRun::settleRestricted(ErrorTrap& trap, const Tool& tool, BatchReport& report)
{
    if (m_restricted.isEmpty() || closing())
        return;
    const int count = int(m_restricted.size());
    //: Asked once per run, after the other files; No keeps the files as they are.
    const QString question = CountText(
        "BatchRun",
        QT_TRANSLATE_N_NOOP("BatchRun", "%n files do not allow changes by their author's settings. "
                                        "Make image-free copies anyway? The copies keep the same "
                                        "restrictions."),
        "%n file does not allow changes by its author's settings. Make an image-free "
        "copy anyway? The copy keeps the same restrictions.",
        count);
    const bool copy = m_window.dialogs.message(question, Dialogs::YesNo) == Dialogs::ResultYes;
    const QList<Restricted> files = std::exchange(m_restricted, {});
    for (const Restricted& file : files) {
        if (!copy || closing()) {
            report.addFailure(file.input,
                              QCoreApplication::translate(
                                  "BatchRun", "Its author's settings do not allow changes."));
            continue;
        }
        m_window.progress.setText(QCoreApplication::translate("ProgressBar", "Processing: %1")
                                      .arg(FileNameOfPath(NativeName::Shown(file.input))));
        const std::optional<FileStamp> before = StampOf(file.output);
        qint64 processId = 0;
        const std::optional<Shell32::RunOutcome> run =
            runTool(trap, tool, file.input, file.output, processId, Access{file.password, true});
        const std::optional<QString> reason =
            run ? FailureReason(*run, wasWritten(file.output, before))
                : QCoreApplication::translate("BatchRun", "The tool run was interrupted.");
        if (reason) {
            removeTemporaryFiles(file.output, processId);
            report.addFailure(file.input, *reason);
        } else {
            report.addDone(file.input, file.output, sizeOf(file.input), sizeOf(file.output),
                           ImageOnlyNote(run->output, m_request.showScannedText));
        }
    }
}

void BatchRun::StopAfterCurrentFile()
{
    if (m_batchRunning && m_ending == Ending::None)
        m_ending = Ending::Stopped;
}

// "Done." alone when every file was done; with failures a warning, and every file that was not
// made listed below it with its reason.
void BatchRun::showClosingMessage(const BatchReport& report)
{
    if (report.failureCount() == 0) {
        if (report.doneCount() == 0) {
            m_window.dialogs.message(report.closingText());
            return;
        }
        // Each copy with its sizes and notes, behind "Show Details...".
        QList<Dialogs::Detail> written;
        for (const BatchReport::Failure& line : report.writtenDetails())
            written.append({NativeName::Shown(line.input), line.reason});
        m_window.dialogs.detailedMessage(report.closingText(), written, Dialogs::FoldedDetails);
        return;
    }
    QList<Dialogs::Detail> details;
    for (const BatchReport::Failure& line : report.closingDetails())
        details.append({NativeName::Shown(line.input), line.reason});
    // A run the user stopped warns only of what really failed.
    const bool warn = !report.stopped() || !report.failures().isEmpty();
    m_window.dialogs.detailedMessage(report.closingText(), details,
                                     warn ? Dialogs::Exclamation : Dialogs::OkOnly);
}

// What the run reads by position and the output choice it took stay as they
// are until it ends.
void BatchRun::holdRun(bool held)
{
    m_window.fileList.SetOrderFixed(held);
    if (m_window.holdOutputChoice)
        m_window.holdOutputChoice(held);
}

bool BatchRun::checksPass(ErrorTrap& trap, RunRequest& request)
{
    OutputChoice& choice = request.output;
    if (trap.test(104, [&] { return m_window.fileList.EntryCount() == 0; })) {
        trap.step(166, [&] {
            m_window.dialogs.message(QCoreApplication::translate("BatchRun", "No files added."));
        });
        return false;
    }
    if (trap.test(106, [&] {
            request = m_window.request();
            // A relative Text1 names another folder for every working folder
            // the program is started in: with Option3 it counts as missing.
            const bool present = choice.toChosenFolder ? IsOutputFolder(choice.chosenFolder)
                                                       : FolderIsPresent(choice.chosenFolder);
            return !(present || choice.toInputsFolder);
        })) {
        trap.step(164, [&] {
            m_window.dialogs.message(QCoreApplication::translate(
                "BatchRun", "Folder does not exist. Please select another folder."));
        });
        return false;
    }
    // With neither option there is no place for the results.
    if (trap.test(170, [&] { return !choice.toChosenFolder && !choice.toInputsFolder; })) {
        trap.step(172, [&] {
            m_window.dialogs.message(QCoreApplication::translate(
                "BatchRun", "Please choose where to save the results."));
        });
        return false;
    }
    return true;
}

BatchRun::Tool BatchRun::provisionTool(ErrorTrap& trap)
{
    using namespace Provisioning;
    Tool tool;
    QString width;
    QByteArray image;
    QString placed;
    const QString folder = ToolFolder(m_environment.tool.folderBase);
    const auto read = [&](const QString& resource) {
        remembering(tool.problem, [&] { image = ReadToolImage(resource); });
    };
    bool noRoom = false;
    const auto place = [&] {
        if (image.isEmpty())
            return;
        try {
            remembering(tool.problem, [&] {
                PlaceTool(image, folder);
                placed = ToolPathIn(folder);
            });
        } catch (const NoRoomForTool&) {
            // A full disk is no fault of the program: the tool runs from
            // memory instead, and only if that fails too is anything said.
            noRoom = true;
        }
    };
    trap.step(110, [&] { width = m_environment.addressWidth(); });
    if (trap.test(112, [&] { return WantsWideBuild(width); })) {
        trap.step(114, [&] { read(m_environment.tool.resource64); });
        trap.step(116, place);
    } else {
        trap.step(118, [&] { read(m_environment.tool.resource32); });
        trap.step(120, place);
    }
    // Only a file this run has checked is ever run.
    trap.step(122, [&] {
        tool.path = placed;
        tool.image = image;
        tool.folder = folder;
        tool.program = placed;
    });
    if (noRoom) {
        tool.image = image;
        const QString why = tool.problem;
        runFromMemory(tool, why);
    } else if (!tool.path.isEmpty() && !m_environment.folderRunsPrograms(folder)) {
        runFromMemory(tool);
    }
    return tool;
}

// The private folder is on a drive that may not run programs, or has no room
// for the tool file (noRoom says why): the checked build runs from memory
// instead, and nothing unusual is said. Only when that fails too does every
// file fail, with one reason.
void BatchRun::runFromMemory(Tool& tool, const QString& noRoom) const
{
    tool.program.clear();
    tool.problem.clear();
    // Why the placed file cannot be run, as the middle of a sentence.
    QString cause;
    if (noRoom.isEmpty()) {
        //: Said after "The tool is not available: ".
        cause = QCoreApplication::translate("BatchRun", "the folder %1 may not run programs")
                    .arg(QDir::toNativeSeparators(tool.folder));
    } else {
        cause = noRoom;
        cause[0] = cause[0].toLower();
        if (cause.endsWith(QLatin1Char('.')))
            cause.chop(1);
    }
    if (!m_environment.runFromMemory) {
        tool.reason =
            QCoreApplication::translate("BatchRun", "The tool is not available: %1.").arg(cause);
        return;
    }
    try {
        tool.memory = std::make_shared<Provisioning::ToolInMemory>(tool.image);
        tool.program = tool.memory->program();
    } catch (...) {
        QString why = DescriptionOf(std::current_exception());
        if (!why.isEmpty())
            why[0] = why[0].toLower();
        if (why.endsWith(QLatin1Char('.')))
            why.chop(1);
        //: %2 says why the tool cannot run from memory either ("the tool cannot be run
        //: from memory: ..."), its first letter made small.
        tool.reason = QCoreApplication::translate("BatchRun", "The tool is not available: %1, "
                                                              "and %2.")
                          .arg(cause, why);
    }
}

void BatchRun::processEntries(ErrorTrap& trap, const Tool& tool, BatchReport& report)
{
    FileListModel& list = m_window.fileList;
    WrittenResults written;
    ListedInputs listed(list);
    m_begun = 0;
    m_ending = Ending::None;
    QStringList cleared;
    const QMetaObject::Connection watch =
        QObject::connect(&list, &FileListModel::entriesCleared, [&](const QStringList& removed) {
            cleared.append(removed.mid(m_begun));
            m_begun = 0;
            if (m_ending == Ending::None)
                m_ending = Ending::Cleared;
        });
    const auto unwatch = qScopeGuard([&] { QObject::disconnect(watch); });
    int count = 0;
    trap.step(124, [&] { count = list.EntryCount(); });
    // Entries added during the run are processed in it; a clear or a stop
    // ends it after the file in hand.
    for (int i = 1; i <= std::max(count, list.EntryCount()); ++i) {
        if (closing() || m_ending != Ending::None || i > list.EntryCount())
            break;
        if (processEntry(trap, i, tool, report, written, listed) == Next::Stop)
            break;
    }
    if (closing() || m_ending == Ending::None)
        return;
    for (const QString& entry : std::as_const(cleared))
        report.addNotProcessed(
            entry, QCoreApplication::translate(
                       "BatchRun", "The list was cleared before this file was processed."));
    if (m_ending == Ending::Stopped)
        report.setStopped();
    // What is still listed stays for the next run.
    const QString left =
        m_ending == Ending::Stopped
            ? QCoreApplication::translate("BatchRun",
                                          "The run was stopped before this file was processed.")
            : QCoreApplication::translate(
                  "BatchRun",
                  "It was added after the list was cleared; it stays listed for the next run.");
    for (int i = m_begun + 1; i <= list.EntryCount(); ++i)
        report.addNotProcessed(list.EntryText(i), left);
}

BatchRun::Next BatchRun::processEntry(ErrorTrap& trap, int position, const Tool& tool,
                                      BatchReport& report, WrittenResults& written,
                                      ListedInputs& listed)
{
    ProgressIndicator& bar = m_window.progress;
    FileListModel& list = m_window.fileList;
    QString input;
    QString output;
    trap.step(126, [&] { input = list.EntryText(position); });
    trap.step(128, [&] { bar.setValue(double(position) / list.EntryCount() * 100); });
    trap.step(130, [&] {
        bar.setText(QCoreApplication::translate("ProgressBar", "Processing: %1")
                        .arg(FileNameOfPath(NativeName::Shown(input))));
    });
    trap.step(132, [] { QCoreApplication::processEvents(); });
    if (closing() || m_ending != Ending::None)
        return Next::Stop;
    m_begun = position;
    trap.step(134, [&] { m_window.pointer.set(Pointer::Busy); });
    trap.step(136, [&] { output = JoinOutputPath(input, m_request.output); });
    trap.step(144, [&] { output = CollapseBackslashes(output); });
    if (output.isEmpty()) {
        report.addFailure(input, QCoreApplication::translate(
                                     "BatchRun", "No place to save the result is chosen."));
        return Next::Continue;
    }
    if (NameWasNotValidUtf8(input)) {
        report.addFailure(input,
                          QCoreApplication::translate(
                              "BatchRun", "It cannot be opened: its name is not valid UTF-8."));
        return Next::Continue;
    }
    // The chosen folder may have been removed since the run was checked.
    if (m_request.output.toChosenFolder && !IsOutputFolder(m_request.output.chosenFolder)) {
        report.addFailure(
            input, QCoreApplication::translate("BatchRun", "The output folder does not exist."));
        return Next::Continue;
    }
    if (const QString earlier = written.earlierInputAt(output, input); !earlier.isEmpty()) {
        report.addFailure(
            input, QCoreApplication::translate(
                       "BatchRun", "Its result would replace the result of %1 made in this run.")
                       .arg(earlier));
        return Next::Continue;
    }
    // The old output is not deleted first: the tool replaces it only once the
    // new result is whole, so a file that fails now keeps its earlier result.
    // A listed input is never replaced, whatever its name.
    QString listedThere;
    trap.step(146, [&] { listedThere = listed.listedAt(output); });
    if (!listedThere.isEmpty()) {
        report.addFailure(input, QCoreApplication::translate(
                                     "BatchRun", "Its result would replace the listed file %1.")
                                     .arg(listedThere));
        return Next::Continue;
    }
    if (closing())
        return Next::Stop;
    const std::optional<FileStamp> before = StampOf(output);
    // Why the tool is not available, or nothing when it is.
    QString toolProblem = !tool.reason.isEmpty()   ? tool.reason
                          : tool.program.isEmpty() ? toolNotAvailable(tool.problem)
                          : tool.memory            ? QString()
                                                   : placeAgainIfGone(tool);
    if (!toolProblem.isEmpty()) {
        report.addFailure(input, toolProblem, BatchReport::Cause::Tool);
        return Next::Continue;
    }
    qint64 processId = 0;
    QByteArray opened = m_passwords.value(0);
    const auto access = [&] { return Access{opened, m_request.allowRestricted}; };
    std::optional<Shell32::RunOutcome> run =
        runTool(trap, tool, input, output, processId, access());
    // The file may have gone while the tool was starting: once more with it back.
    if (run && !run->abandoned && !closing() && !tool.memory &&
        FailureReason(*run, wasWritten(output, before)) && !FileIsPresent(tool.path)) {
        removeTemporaryFiles(output, processId);
        toolProblem = placeAgainIfGone(tool);
        if (toolProblem.isEmpty())
            run = runTool(trap, tool, input, output, processId, access());
    }
    if (needsPassword(run) && !closing())
        run = unlock(trap, tool, input, output, processId, *run, opened);
    // Asked about once the other files are done.
    if (run && run->started && !run->crashed && !run->abandoned && run->result == ToolRestricted &&
        m_request.askRestricted && !closing()) {
        m_restricted.append({input, output, opened});
        return Next::Continue;
    }
    // Ended by us (window closed, failed indicator): its unfinished file goes.
    // A result already in place stays: the tool renames only a whole file
    // there, and the earlier result it replaced is gone.
    if (!run || run->abandoned)
        removeTemporaryFiles(output, processId);
    if (closing()) {
        // The tool ended whole before the stop: its result stays, and counts.
        // A tool that failed on its own (killed, crashed) just before the stop
        // leaves its unfinished file too.
        if (run && !run->abandoned && !FailureReason(*run, wasWritten(output, before)))
            report.addDone(input, output, sizeOf(input), sizeOf(output),
                           ImageOnlyNote(run->output, m_request.showScannedText));
        else
            removeTemporaryFiles(output, processId);
        return Next::Stop;
    }
    trap.step(152, [&] {
        std::optional<QString> reason =
            run ? FailureReason(*run, wasWritten(output, before))
                : QCoreApplication::translate("BatchRun", "The tool run was interrupted.");
        bool toolFailed = run && IsToolFailure(*run);
        if (reason && !toolProblem.isEmpty()) {
            reason = toolProblem;
            toolFailed = true;
        } else if (reason && !FolderIsPresent(QFileInfo(output).absolutePath())) {
            reason = QCoreApplication::translate("BatchRun", "The output folder does not exist.");
            toolFailed = false;
        }
        if (reason) {
            removeTemporaryFiles(output, processId);
            report.addFailure(input, *reason,
                              toolFailed ? BatchReport::Cause::Tool : BatchReport::Cause::File);
        } else {
            report.addDone(input, output, sizeOf(input), sizeOf(output),
                           ImageOnlyNote(run->output, m_request.showScannedText));
            written.remember(output, input);
        }
    });
    return Next::Continue;
}

std::optional<Shell32::RunOutcome> BatchRun::runTool(ErrorTrap& trap, const Tool& tool,
                                                     const QString& input, const QString& output,
                                                     qint64& processId, const Access& access)
{
    ProgressIndicator& bar = m_window.progress;
    const FileListModel& list = m_window.fileList;
    Shell32::WaitOptions wait{m_environment.tick, m_window.isClosing,
                              [&](qint64 id) { processId = id; }, m_environment.toolMemoryLimit,
                              tool.memory ? tool.memory->descriptor() : -1};
    QStringList commandLine;
    std::optional<Shell32::RunOutcome> run;
    processId = 0;
    ToolPaths paths(tool.folder, input, output);
    // The password reaches the tool through a pipe it inherits, never its
    // arguments or environment, which other users can read.
    int password = -1;
    if (!access.password.isEmpty()) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) == 0) {
            const bool whole = ::write(ends[1], access.password.constData(),
                                       size_t(access.password.size())) == access.password.size();
            ::close(ends[1]);
            if (whole)
                password = ends[0];
            else
                ::close(ends[0]);
        }
    }
    const auto closePassword = qScopeGuard([&] {
        if (password >= 0)
            ::close(password);
    });
    wait.passwordDescriptor = password;
    trap.step(148, [&] {
        commandLine = {tool.program, QStringLiteral("-draft")};
        if (password >= 0)
            commandLine << QStringLiteral("--password-fd") << QString::number(password);
        if (access.allowRestricted)
            commandLine << QStringLiteral("--allow-restricted");
        if (m_request.showScannedText)
            commandLine << QStringLiteral("--show-scanned-text");
        commandLine << paths.input() << QStringLiteral("-o") << paths.output();
    });
    // A list emptied meanwhile must not make the wait divide by zero.
    trap.step(150, [&] {
        run = Shell32::RunAndWaitFor(commandLine, Shell32::HiddenWindow, &bar, bar.text(),
                                     WaitIndicator::RoundHalfEven(bar.value()),
                                     std::max(1, list.EntryCount()), wait);
    });
    if (run && run->started && !run->crashed && !run->abandoned && run->result == 0) {
        if (const QString problem = paths.takeResult(); !problem.isEmpty()) {
            run->result = 1;
            run->errorOutput = problem.toUtf8();
        }
    }
    return run;
}

QString BatchRun::placeAgainIfGone(const Tool& tool)
{
    if (FileIsPresent(tool.path))
        return {};
    try {
        Provisioning::PlaceTool(tool.image, tool.folder);
        return {};
    } catch (...) {
        return toolNotAvailable(DescriptionOf(std::current_exception()));
    }
}

void BatchRun::returnToRest(ErrorTrap& trap, const Tool& tool)
{
    trap.step(154, [&] {
        if (!tool.path.isEmpty())
            DeleteFileQuietly(tool.path);
    });
    trap.step(156, [&] { m_window.pointer.set(Pointer::Default); });
    trap.step(158, [&] { m_window.progress.setValue(0); });
    trap.step(160, [&] { m_window.progress.setText(ProgressRestText()); });
}
