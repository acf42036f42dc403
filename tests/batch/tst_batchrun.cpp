/*
 * Drives the batch run of a Form1 window end to end against the FakeTool builds, whose behaviour
 * for each input is set by that file's content ("SLEEP 0.2", "FAIL ...", "CRASH", "HOLD",
 * "PASSWORD sesame" and so on), and which log every run to tool.log for runs() to read back. init
 * gives each test fresh settings, cleared dialog scripts and a new temporary work folder holding
 * in/, out/, builds/ and program/, and makes that folder current; cleanup restores the starting
 * folder. makeWindow points the window's batch environment at the two builds, a cache folder and a
 * counting address-width callback. addInput, saveToFolder and click then set up and start a run,
 * and click can poll a callback while the run works. Each test checks the result through the
 * dialogs ScriptedDialogs recorded, the files left in the folders and the tool log; verifyAtRest
 * confirms the window went back to idle and the tool file is gone.
 */
#include "FakeTool.h"
#include "app/Form1.h"
#include "app/WindowPointer.h"
#include "batch/BatchRun.h"
#include "batch/OutputNaming.h"
#include "batch/ProgressIndicator.h"
#include "batch/ToolPaths.h"
#include "core/ErrorReport.h"
#include "core/NativeName.h"
#include "core/PlatformError.h"
#include "core/Pointer.h"
#include "core/Settings.h"
#include "filelist/FileListModel.h"
#include "support/ListEntries.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSettings.h"
#include "ui_Form1.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace
{

// The unfinished file the stand-in tool with this id leaves in folder.
QString unfinishedFile(const QString& folder, qint64 processId, int number)
{
    // Built from the folder, the prefix TemporaryFilePrefix gives for that process id, the file's
    // number and ".tmp"; the tests look for number 0 to know the held tool has begun writing.
    return folder + QLatin1Char('/') + QString::fromLatin1(TemporaryFilePrefix(processId)) +
           QString::number(number) + QStringLiteral(".tmp");
}

// The location text that error reports carry; tests pass it to ErrorReportText or look for it
// followed by "at line N" in a message, so it must match what the run puts into its reports
// character for character.
const QString Location = QStringLiteral("in Brisklet2021/08/31.Form1.PushButton2_Click ");

// A closing message without the line of what the copies saved ("3 copies
// written: ..."), which the tests of sizes check on their own.
QString withoutSizes(const QString& text)
{
    // Group 1 is the line break before the sizes line, group 2 an optional blank line, and group 3
    // the line break after it, present only when more text follows. The pattern is static, so it
    // is compiled once for all calls.
    static const QRegularExpression line(
        QStringLiteral("(\\r\\n)(\\r\\n)?\\d+ cop(?:y|ies) written: [^\\r\\n]*\\.(\\r\\n)?"));
    // Only the first match is removed; a closing message holds at most one sizes line.
    QString result = text;
    const QRegularExpressionMatch match = line.match(result);
    // With text after the line, its leading breaks are put back so what follows stays parted from
    // "Done.": "Done.\r\n\r\n2 copies written: ... .\r\n4 of 6 files..." becomes "Done.\r\n\r\n4
    // of 6 files...". With the line last, it goes with its breaks, so "Done.\r\n\r\n3 copies
    // written: 14 bytes ... smaller)." becomes "Done.".
    if (match.hasMatch())
        result.replace(match.capturedStart(), match.capturedLength(),
                       match.hasCaptured(3) ? match.captured(1) + match.captured(2) : QString());
    return result;
}

// Each message as the tests read it: its text without the sizes line, and the
// list below it unless that list waits behind "Show Details...".
QStringList closingMessages(const ScriptedDialogs& dialogs)
{
    // Collects texts only for calls recorded under the kind "message"; password prompts are left
    // out and are read by the tests themselves.
    QStringList texts;
    for (const ScriptedDialogs::Call& call : dialogs.callsOf(QStringLiteral("message"))) {
        QString text = withoutSizes(call.text);
        // A list shown openly, as in a warning that names failed files, is joined to the text with
        // "\r\n" so a test can compare one string; a folded list of per-copy sizes stays out.
        if (!call.details.isEmpty() && !(call.flags & Dialogs::FoldedDetails))
            text += QStringLiteral("\r\n") + Dialogs::DetailLines(call.details);
        texts.append(text);
    }
    return texts;
}

bool processExists(qint64 pid)
{
    // Signal 0 probes without sending anything; EPERM still means the process exists, so only
    // ESRCH counts as gone. A pid of zero or below is refused first because kill would then
    // address a process group rather than one process.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH);
}

} // namespace

// Each private slot is run by Qt Test as a test, with init before and cleanup after it; the slots
// ending in _data give the rows their namesake runs once per row.
class BatchRunTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void emptyListShowsItsMessageOnly();
    void folderCheck_data();
    void folderCheck();
    void neitherOptionDoesNotStart();
    void threeFilesAllDone();
    void mixedRunNamesEachFailure();
    void secondClickIsIgnored();
    void listClearedDuringTheRunNamesWhatWasNotProcessed();
    void entriesAddedAfterAClearAreNamedAndStayListed();
    void escapeAsksToStopAfterTheCurrentFile_data();
    void escapeAsksToStopAfterTheCurrentFile();
    void escapeOutsideARunAsksNothing();
    void listKeepsItsOrderDuringTheRun();
    void listedFileIsNeverReplacedByAResult_data();
    void listedFileIsNeverReplacedByAResult();
    void toolKilledFromOutsideLeavesNoTemporaryFile();
    void toolPastItsMemoryLimitFailsThatFileOnly();
    void outputFolderRemovedDuringTheRun();
    void buildChosenByAddressWidth_data();
    void buildChosenByAddressWidth();
    void missingBuildIsReportedAndEachFileFails();
    void refusedToolFolderRunsNothing();
    void plantedToolFileNeverRuns();
    void closingTheWindowEndsTheRun();
    void closingAfterTheResultIsInPlaceKeepsIt();
    void resultNeverReplacesAnotherInputsResult_data();
    void resultNeverReplacesAnotherInputsResult();
    void outputFolderChangedDuringTheRun_data();
    void outputFolderChangedDuringTheRun();
    void toolFileRemovedDuringTheRun_data();
    void toolFileRemovedDuringTheRun();
    void failingWaitLeavesNoTemporaryFile();
    void nameNotValidUtf8IsProcessedUnderItsBytes();
    void toolFolderThatMayNotRunPrograms_data();
    void toolFolderThatMayNotRunPrograms();
    void protectedFilesAskOnceForAPassword();
    void restrictedFilesAreAskedAboutOnce_data();
    void restrictedFilesAreAskedAboutOnce();
    void fullDiskRunsTheToolFromMemory_data();
    void fullDiskRunsTheToolFromMemory();
    void pagesThatShowedOnlyPicturesAreNoted_data();
    void pagesThatShowedOnlyPicturesAreNoted();
    void cleanup();

private:
    // Builds a window on m_dialogs and the work folder's program/, wired to this test's builds and
    // width callback, with the dialog record emptied afterwards.
    std::unique_ptr<Form1> makeWindow();
    // A null content lists a file that was never written, which is how a missing input is made; an
    // empty but non-null content would write an empty file.
    QString addInput(Form1& window, const QString& name, const QByteArray& content);
    // Chooses Option3, which saves to the folder named in Text1, and types that folder in.
    void saveToFolder(Form1& window, const QString& folder);
    // Clicks Start; duringRun is called every millisecond until the run ends.
    void click(Form1& window, const std::function<void()>& duringRun = {});
    // Names a path inside the current test's temporary work folder; valid only after init has made
    // m_work.
    QString path(const QString& name) const { return m_work->filePath(name); }
    // The folder the run puts the tool file in, derived from the work folder's cache/ the same way
    // the window derives it from environment.tool.folderBase.
    QString toolFolder() const { return Provisioning::ToolFolder(path(QStringLiteral("cache"))); }
    // The log is read anew on every call, so polling from a click callback sees runs logged while
    // the batch is still working.
    QList<FakeTool::Run> runs() const
    {
        return FakeTool::ReadLog(path(QStringLiteral("tool.log")));
    }
    // Gives "<missing>" for a file that cannot be opened, so comparing a missing file with any
    // expected content fails with a readable value.
    static QByteArray contentOf(const QString& file);
    static void write(const QString& file, const QByteArray& bytes);
    // Checks the window is idle again: no run, the default pointer, an empty progress bar with its
    // resting text, and no tool file left.
    void verifyAtRest(Form1& window);

    // Reset at every init, so settings saved by one test, such as the output folder, never reach
    // the next.
    TestSettings m_settings;
    // Records every dialog call and answers from the queues the tests fill; onMessage lets a test
    // act while a message is being shown.
    ScriptedDialogs m_dialogs;
    // Replaced at every init; the previous folder and everything in it is removed when the old
    // QTemporaryDir is destroyed.
    std::unique_ptr<QTemporaryDir> m_work;
    // What the address-width callback returns; "64" picks build 102, anything else build 101 in
    // buildChosenByAddressWidth.
    QString m_width;
    // When set, the callback throws PlatformError instead of answering, as a failing query would.
    bool m_widthFails = false;
    // Counts the questions asked; a run that never starts must leave it at 0, and a run of two
    // files asks once.
    int m_widthAsked = 0;
    // Taken before any test changes the current folder, so cleanup can go back to it.
    QString m_startFolder;
};

void BatchRunTest::initTestCase()
{
    // plantedToolFileNeverRuns writes a script that starts with #!/bin/sh, so the shell must exist
    // for that test to mean anything.
    QVERIFY(QFile::exists(QStringLiteral("/bin/sh")));
    m_startFolder = QDir::currentPath();
}

void BatchRunTest::init()
{
    // Dialog answers and the onMessage hook are emptied too; an answer left queued by one test
    // would otherwise answer the next test's question.
    m_settings.clear();
    m_dialogs.calls.clear();
    m_dialogs.messageAnswers.clear();
    m_dialogs.passwordAnswers.clear();
    m_dialogs.onMessage = nullptr;
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
    // Any folder that cannot be made fails this init, and Qt Test then skips the test function.
    for (const char* folder : {"in", "out", "builds", "program"})
        QVERIFY(QDir(m_work->path()).mkpath(QLatin1String(folder)));
    // The two builds differ only by their id, and each run logs the id of the build that ran, so
    // run.id shows which one the address width chose.
    write(path(QStringLiteral("builds/101")), FakeTool::Build(101));
    write(path(QStringLiteral("builds/102")), FakeTool::Build(102));
    // The tool processes inherit this variable and log to the path runs() reads; the password test
    // also reads the .cmdlines and .environs logs written beside it.
    qputenv("FAKE_TOOL_LOG", QFile::encodeName(path(QStringLiteral("tool.log"))));
    // Every test starts on a 64-bit answer and no failure, so build 102 runs unless a test changes
    // these before makeWindow.
    m_width = QStringLiteral("64");
    m_widthFails = false;
    m_widthAsked = 0;
    // Relative texts in Text1 then name folders that exist.
    QVERIFY(QDir::setCurrent(m_work->path()));
}

void BatchRunTest::pagesThatShowedOnlyPicturesAreNoted_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("option off: the pages are blank") << false;
    QTest::newRow("Keep scanned text visible") << true;
}

// The tool names the pages that showed only pictures; the closing report
// says so for that file, in the words the option calls for, and the tool is
// asked to keep their text visible exactly when the option is on.
void BatchRunTest::pagesThatShowedOnlyPicturesAreNoted()
{
    // The content "IMAGEONLY 1-3,7 of 12" tells the tool which pages showed only pictures and how
    // many pages there are; "1-2 of 2" covers every page, and "plain" none.
    QFETCH(bool, shown);
    auto window = makeWindow();
    const QString scan = addInput(*window, QStringLiteral("scan.pdf"), "IMAGEONLY 1-3,7 of 12");
    const QString all = addInput(*window, QStringLiteral("all.pdf"), "IMAGEONLY 1-2 of 2");
    const QString plain = addInput(*window, QStringLiteral("plain.pdf"), "plain");
    // The option is set on the window before the click, so each of the three runs gets the same
    // flag.
    window->showScannedTextAction()->setChecked(shown);
    saveToFolder(*window, path(QStringLiteral("out")));
    click(*window);

    const QList<ScriptedDialogs::Call> messages = m_dialogs.callsOf(QStringLiteral("message"));
    QCOMPARE(messages.size(), 1);
    // One closing message, and its flags are exactly FoldedDetails: with no failure there is no
    // warning, and the per-file lines wait behind the details button.
    QCOMPARE(messages.first().flags, Dialogs::FoldedDetails);
    const QString some =
        shown ? QStringLiteral("Pages 1-3 and 7 of 12 showed only pictures: their recognised "
                               "text is shown instead.")
              : QStringLiteral("Pages 1-3 and 7 of 12 showed only pictures; they are blank in "
                               "the copy.");
    const QString every =
        shown ? QStringLiteral("Every page showed only pictures: their recognised text is shown "
                               "instead.")
              : QStringLiteral("Every page showed only pictures; the copy is blank.");
    // The tool copies each input unchanged, so before equals after and both are the content's
    // length: "IMAGEONLY 1-3,7 of 12" has 21 characters and "IMAGEONLY 1-2 of 2" has 18. The list
    // "1-3,7" comes back as "1-3 and 7", and the plain file carries no note.
    QCOMPARE(
        messages.first().details,
        (QList<Dialogs::Detail>{{scan, QStringLiteral("21 bytes before, 21 bytes after. ") + some},
                                {all, QStringLiteral("18 bytes before, 18 bytes after. ") + every},
                                {plain, QStringLiteral("5 bytes before, 5 bytes after.")}}));
    QCOMPARE(runs().size(), 3);
    // The flag reaches the tool for every file, including the one whose pages all hold text.
    for (const FakeTool::Run& run : runs())
        QCOMPARE(run.showScannedText, shown);
}

void BatchRunTest::cleanup()
{
    // Without this the process would stay in a work folder that is removed once the next init
    // replaces m_work.
    QVERIFY(QDir::setCurrent(m_startFolder));
}

QByteArray BatchRunTest::contentOf(const QString& file)
{
    QFile f(file);
    // A file is read whole; the tests keep their contents to a few bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void BatchRunTest::write(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    // QVERIFY and QCOMPARE here return only from this helper: the failure is recorded, but the
    // calling test goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

std::unique_ptr<Form1> BatchRunTest::makeWindow()
{
    // The window gets the scripted dialogs, so every message and password prompt of the run goes
    // through m_dialogs instead of a real dialog.
    auto window = std::make_unique<Form1>(m_dialogs, path(QStringLiteral("program")));
    BatchRun::Environment& environment = window->batch().environment();
    // Build 101 serves a 32-bit answer and build 102 a 64-bit one; a test that needs a missing
    // build changes resource64 after makeWindow.
    environment.tool.resource32 = path(QStringLiteral("builds/101"));
    environment.tool.resource64 = path(QStringLiteral("builds/102"));
    // The tool folder is made under cache/, which toolFolder() mirrors for the checks on what is
    // left behind.
    environment.tool.folderBase = path(QStringLiteral("cache"));
    environment.tick = 10ms;
    // The lambda captures this, so the width and failure a test sets after makeWindow but before
    // the click are still the ones used.
    environment.addressWidth = [this] {
        ++m_widthAsked;
        if (m_widthFails)
            throw PlatformError(QStringLiteral("The management service cannot be reached"));
        return m_width;
    };
    // Calls made while the window was built are dropped, so tests count only what the click
    // brings.
    m_dialogs.calls.clear();
    return window;
}

QString BatchRunTest::addInput(Form1& window, const QString& name, const QByteArray& content)
{
    const QString file = path(QStringLiteral("in/") + name);
    // A null content skips the write, so the listed file does not exist.
    if (!content.isNull())
        write(file, content);
    // The file is listed under the path as given; tests that need another spelling add entries by
    // hand.
    window.fileList().AddEntry(file);
    return file;
}

void BatchRunTest::saveToFolder(Form1& window, const QString& folder)
{
    // Checking Option3 unchecks Option4 through the radio buttons' auto-exclusive group.
    window.controls().Option3->setChecked(true);
    window.controls().Text1->setText(folder);
}

void BatchRunTest::click(Form1& window, const std::function<void()>& duringRun)
{
    // The timer can fire only while the click's handler processes events, so duringRun runs from
    // inside the run, between its steps.
    QTimer watcher;
    if (duringRun) {
        QObject::connect(&watcher, &QTimer::timeout, duringRun);
        // An interval of 1 ms makes the callback run at every pass of the event loop that lets
        // timers fire.
        watcher.start(1);
    }
    // click() delivers the click at once, and the handler returns only when the run and its
    // closing message are over.
    window.controls().PushButton2->click();
    // Stopped before the timer leaves scope, so no callback reaches the lambda's captures after
    // the run.
    watcher.stop();
}

void BatchRunTest::verifyAtRest(Form1& window)
{
    QVERIFY(!window.batch().isRunning());
    // A run sets the busy pointer; anything but Default here means the pointer was not restored.
    QCOMPARE(window.pointer().value(), WindowPointer::Default);
    QCOMPARE(window.progress().value(), 0.0);
    // "Progress Bar" is the bar's text at rest; a run shows "Processing: ..." texts instead.
    QCOMPARE(window.progress().text(), QStringLiteral("Progress Bar"));
    // The tool file is put in place for a run only and must be removed by its end.
    QVERIFY(!QFile::exists(Provisioning::ToolPathIn(toolFolder())));
}

void BatchRunTest::emptyListShowsItsMessageOnly()
{
    auto window = makeWindow();
    // With nothing listed, the click shows its message and returns before any folder or build is
    // looked at.
    click(*window);
    QCOMPARE(closingMessages(m_dialogs), QStringList{QStringLiteral("No files added.")});
    const ScriptedDialogs::Call message = m_dialogs.callsOf(QStringLiteral("message")).first();
    // Flags 0: a plain message, with no warning and no details.
    QCOMPARE(message.flags, 0);
    QCOMPARE(message.title, QStringLiteral("Tarnwell"));
    // No address width was asked and no tool folder made, so nothing is prepared for an empty
    // list.
    QCOMPARE(m_widthAsked, 0);
    QVERIFY(!QFileInfo::exists(toolFolder()));
    verifyAtRest(*window);

    // The next click works as usual.
    addInput(*window, QStringLiteral("a.pdf"), "alpha");
    saveToFolder(*window, path(QStringLiteral("out")));
    click(*window);
    QCOMPARE(closingMessages(m_dialogs).last(), QStringLiteral("Done."));
    // The result name puts "_NoImg" before the extension: a.pdf gives a_NoImg.pdf.
    QCOMPARE(contentOf(path(QStringLiteral("out/a_NoImg.pdf"))), QByteArray("alpha"));
}

void BatchRunTest::folderCheck_data()
{
    QTest::addColumn<bool>("option4");
    // The rows mark in which cases the run starts; a refused folder must stop it before any file
    // is read.
    QTest::addColumn<QString>("text1"); // "@" stands for the work folder
    QTest::addColumn<bool>("proceeds");
    QTest::newRow("option3, Text1 empty") << false << "" << false;
    QTest::newRow("option3, missing folder") << false << "@/gone" << false;
    QTest::newRow("option3, a file") << false << "@/builds/101" << false;
    QTest::newRow("option3, folder") << false << "@/out" << true;
    // init made the work folder current, so "out" and "." both name folders that exist; they are
    // refused because they are relative, not because they are missing.
    QTest::newRow("option3, relative folder") << false << "out" << false;
    QTest::newRow("option3, dot") << false << "." << false;
    // With Option4 the results go beside the originals, so whatever Text1 holds is never checked.
    QTest::newRow("option4, missing folder") << true << "@/gone" << true;
    QTest::newRow("option4, Text1 empty") << true << "" << true;
    QTest::newRow("option4, relative folder") << true << "out" << true;
}

void BatchRunTest::folderCheck()
{
    QFETCH(bool, option4);
    QFETCH(QString, text1);
    QFETCH(bool, proceeds);
    auto window = makeWindow();
    const QString input = addInput(*window, QStringLiteral("plan.pdf"), "plan");
    (option4 ? window->controls().Option4 : window->controls().Option3)->setChecked(true);
    // replace changes the fetched copy in place and returns it, so the row's "@" becomes the work
    // folder's path.
    window->controls().Text1->setText(text1.replace(QLatin1Char('@'), m_work->path()));
    click(*window);
    if (proceeds) {
        QCOMPARE(closingMessages(m_dialogs), QStringList{QStringLiteral("Done.")});
        // Option4 puts the result beside the input in in/; Option3 puts it in the folder from
        // Text1.
        const QString output = option4 ? path(QStringLiteral("in/plan_NoImg.pdf"))
                                       : path(QStringLiteral("out/plan_NoImg.pdf"));
        QCOMPARE(contentOf(output), QByteArray("plan"));
        QCOMPARE(runs().size(), 1);
    } else {
        QCOMPARE(
            closingMessages(m_dialogs),
            QStringList{QStringLiteral("Folder does not exist. Please select another folder.")});
        // The refusal is a plain message, not a warning.
        QCOMPARE(m_dialogs.callsOf(QStringLiteral("message")).first().flags, 0);
        QVERIFY(runs().isEmpty());
        // No width was asked and no tool folder made, so the folder is checked before anything is
        // prepared.
        QCOMPARE(m_widthAsked, 0);
        QVERIFY(!QFileInfo::exists(toolFolder()));
    }
    // In every row the input keeps its content: a result never overwrites its own original.
    QCOMPARE(contentOf(input), QByteArray("plan"));
    verifyAtRest(*window);
}

void BatchRunTest::neitherOptionDoesNotStart()
{
    auto window = makeWindow();
    addInput(*window, QStringLiteral("plan.pdf"), "plan");
    window->controls().Text1->setText(path(QStringLiteral("out")));
    // A checked auto-exclusive radio button ignores setChecked(false); turning the grouping off
    // first is what lets both options be unchecked.
    window->controls().Option3->setAutoExclusive(false);
    window->controls().Option3->setChecked(false);
    window->controls().Option4->setChecked(false);
    click(*window);
    QCOMPARE(closingMessages(m_dialogs),
             QStringList{QStringLiteral("Please choose where to save the results.")});
    QVERIFY(runs().isEmpty());
    QCOMPARE(m_widthAsked, 0);
    // No file at all appears in out/, not even a temporary one.
    QCOMPARE(QDir(path(QStringLiteral("out"))).entryList(QDir::Files), QStringList());
    verifyAtRest(*window);
}

void BatchRunTest::threeFilesAllDone()
{
    auto window = makeWindow();
    const QStringList inputs = {addInput(*window, QStringLiteral("a.pdf"), "alpha"),
                                addInput(*window, QStringLiteral("b b.pdf"), "beta"),
                                addInput(*window, QStringLiteral("c.PDF"), "gamma")};
    const QString out = path(QStringLiteral("out"));
    // The extension keeps its case in the result name: c.PDF gives c_NoImg.PDF, and a space in the
    // name stays as it is.
    const QStringList outputs = {out + QStringLiteral("/a_NoImg.pdf"),
                                 out + QStringLiteral("/b b_NoImg.pdf"),
                                 out + QStringLiteral("/c_NoImg.PDF")};
    // Earlier results are in place before the run, so the tool log can show the run met them.
    for (const QString& output : outputs)
        write(output, "left from an earlier run");
    // A trailing slash on the folder still yields the same result paths, with no doubled
    // separator.
    saveToFolder(*window, out + QLatin1Char('/'));

    QList<int> barValues;
    // Every value the bar widget takes is recorded, including the reset after the run.
    connect(window->controls().ProgressBar1, &QProgressBar::valueChanged,
            [&](int value) { barValues.append(value); });
    QStringList texts;
    QList<double> values;
    bool busy = false;
    click(*window, [&] {
        const QString text = window->progress().text();
        // Each "Processing: " text is kept once, with the progress value seen the first time it
        // appeared, so each entry is the value at that file's start.
        if (text.startsWith(QStringLiteral("Processing: ")) && !texts.contains(text)) {
            texts.append(text);
            values.append(window->progress().value());
        }
        // The busy pointer need only be seen once during the run; verifyAtRest later checks it was
        // put back.
        busy = busy || window->pointer().value() == WindowPointer::Busy;
        // The callback can fire only inside the click, so the run must report itself as running
        // every time.
        QVERIFY(window->batch().isRunning());
    });

    QCOMPARE(closingMessages(m_dialogs), QStringList{QStringLiteral("Done.")});
    const ScriptedDialogs::Call done = m_dialogs.callsOf(QStringLiteral("message")).first();
    // "Done." first, what the copies saved below it, and each copy with its
    // sizes behind "Show Details...".
    QCOMPARE(done.flags, Dialogs::FoldedDetails);
    // The total is the sum of the three inputs, 5 + 4 + 5 = 14 bytes, and copies of the same size
    // are 0 % smaller.
    QCOMPARE(done.text, QStringLiteral("Done.\r\n\r\n3 copies written: 14 bytes before, 14 bytes "
                                       "after (0 % smaller)."));
    QCOMPARE(done.details,
             (QList<Dialogs::Detail>{{inputs.at(0), "5 bytes before, 5 bytes after."},
                                     {inputs.at(1), "4 bytes before, 4 bytes after."},
                                     {inputs.at(2), "5 bytes before, 5 bytes after."}}));
    QCOMPARE(done.title, QStringLiteral("Tarnwell"));
    QCOMPARE(texts, (QStringList{QStringLiteral("Processing: a.pdf"),
                                 QStringLiteral("Processing: b b.pdf"),
                                 QStringLiteral("Processing: c.PDF")}));
    QCOMPARE(values.size(), 3);
    // Each file's value is its share of the list, counted with the file itself: 1 of 3 gives
    // 33.333..., rounded here to two places; 2 of 3 gives 66.67 and 3 of 3 exactly 100.
    QCOMPARE(qRound(values.at(0) * 100) / 100.0, 33.33);
    QCOMPARE(qRound(values.at(1) * 100) / 100.0, 66.67);
    QCOMPARE(values.at(2), 100.0);
    // The widget holds the value times 100 as an integer, 33.33 becoming 3333, so 10000 is full;
    // the last 0 is the reset at the end of the run.
    QCOMPARE(barValues, (QList<int>{3333, 6667, 10000, 0}));
    QVERIFY(busy);

    const QList<FakeTool::Run> ran = runs();
    QCOMPARE(ran.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Build 102, because init's width answer is "64".
        QCOMPARE(ran.at(i).id, 102);
        QCOMPARE(ran.at(i).input, inputs.at(i));
        QCOMPARE(ran.at(i).output, outputs.at(i));
        // The tool found the earlier result at its output path, so the old file is not deleted
        // before the tool writes.
        QVERIFY2(ran.at(i).outputExisted, "an earlier result stays until the new one replaces it");
    }
    QCOMPARE(contentOf(outputs.at(0)), QByteArray("alpha"));
    QCOMPARE(contentOf(outputs.at(1)), QByteArray("beta"));
    QCOMPARE(contentOf(outputs.at(2)), QByteArray("gamma"));
    QCOMPARE(contentOf(inputs.at(0)), QByteArray("alpha"));
    QCOMPARE(contentOf(inputs.at(1)), QByteArray("beta"));
    QCOMPARE(contentOf(inputs.at(2)), QByteArray("gamma"));
    // The tool folder is empty after the run, hidden files included; verifyAtRest checks only the
    // tool file itself.
    QCOMPARE(QDir(toolFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
    verifyAtRest(*window);
}

void BatchRunTest::mixedRunNamesEachFailure()
{
    auto window = makeWindow();
    const QString good = addInput(*window, QStringLiteral("good.pdf"), "good");
    // The text after "FAIL " is the reason the tool gives, and the closing message quotes it word
    // for word.
    const QString damaged = addInput(*window, QStringLiteral("damaged.pdf"),
                                     "FAIL The input PDF is damaged and could not be repaired.");
    // "NOOUT" makes the tool end without writing an output; "CRASH" makes it end as a crash does.
    const QString silent = addInput(*window, QStringLiteral("silent.pdf"), "NOOUT");
    // Listed but never written, so the file cannot be read.
    const QString missing = addInput(*window, QStringLiteral("missing.pdf"), QByteArray());
    const QString crash = addInput(*window, QStringLiteral("crash.pdf"), "CRASH");
    const QString last = addInput(*window, QStringLiteral("last.pdf"), "last");
    window->controls().Option4->setChecked(true);
    // Stale results of the two failing files are put in place to show that a failure keeps an
    // earlier result.
    write(path(QStringLiteral("in/damaged_NoImg.pdf")), "stale");
    write(path(QStringLiteral("in/silent_NoImg.pdf")), "stale");
    click(*window);

    // The failures are named in list order, each with its reason; the good files do not appear.
    const QString expected =
        QStringLiteral("Done.\r\n\r\n4 of 6 files could not be processed:\r\n") + damaged +
        QStringLiteral(": The input PDF is damaged and could not be repaired.\r\n") + silent +
        QStringLiteral(": The tool wrote no output file.\r\n") + missing +
        QStringLiteral(": The input file cannot be read.\r\n") + crash +
        QStringLiteral(": The tool ran out of memory or crashed.");
    QCOMPARE(closingMessages(m_dialogs), QStringList{expected});
    // A warning: "Done." and the count above, every failed file in the list below.
    const ScriptedDialogs::Call closing = m_dialogs.callsOf(QStringLiteral("message")).first();
    QCOMPARE(closing.flags, 48);
    // Only the two good files were copied, 4 + 4 = 8 bytes, and the count of failures closes the
    // text, with the list below it.
    QCOMPARE(closing.text, QStringLiteral("Done.\r\n\r\n2 copies written: 8 bytes before, 8 bytes "
                                          "after (0 % smaller).\r\n4 of 6 files could not be "
                                          "processed:"));
    // The details hold the four failures in order; without FoldedDetails they are shown openly,
    // which is why closingMessages appended them.
    QCOMPARE(closing.details.size(), 4);
    QCOMPARE(closing.details.first(),
             (Dialogs::Detail{
                 damaged, QStringLiteral("The input PDF is damaged and could not be repaired.")}));
    // All six files reached the tool, the missing one included: the read failure is the tool's
    // report.
    QCOMPARE(runs().size(), 6);
    QCOMPARE(contentOf(path(QStringLiteral("in/good_NoImg.pdf"))), QByteArray("good"));
    QCOMPARE(contentOf(path(QStringLiteral("in/last_NoImg.pdf"))), QByteArray("last"));
    // A file that fails now keeps the result an earlier run made of it.
    QCOMPARE(contentOf(path(QStringLiteral("in/damaged_NoImg.pdf"))), QByteArray("stale"));
    QCOMPARE(contentOf(path(QStringLiteral("in/silent_NoImg.pdf"))), QByteArray("stale"));
    // A file that never had a result gets none from a failed run.
    for (const char* gone : {"in/missing_NoImg.pdf", "in/crash_NoImg.pdf"})
        QVERIFY2(!QFile::exists(path(QLatin1String(gone))), gone);
    QCOMPARE(contentOf(good), QByteArray("good"));
    // Even the file whose run crashed keeps its original content.
    QCOMPARE(contentOf(crash), QByteArray("CRASH"));
    QVERIFY(!QFile::exists(missing));
    verifyAtRest(*window);
}

// A click while the closing message is open starts nothing and asks nothing:
// the files are done. (During the wait a click asks to stop, see
// escapeAsksToStopAfterTheCurrentFile.)
void BatchRunTest::secondClickIsIgnored()
{
    auto window = makeWindow();
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf"})
        addInput(*window, QLatin1String(name), "SLEEP 0.05");
    saveToFolder(*window, path(QStringLiteral("out")));
    int clicks = 0;
    // The hook runs while the closing message is being shown; clicks == 0 keeps the second click
    // from repeating if the hook is reached again.
    m_dialogs.onMessage = [&](const ScriptedDialogs::Call& call) {
        if (withoutSizes(call.text) == QLatin1String("Done.") && clicks == 0) {
            ++clicks;
            window->controls().PushButton2->click();
        }
    };
    click(*window);
    // The second click was made, and the check on closingMessages shows it brought no second
    // message and no question.
    QCOMPARE(clicks, 1);
    QCOMPARE(closingMessages(m_dialogs), QStringList{QStringLiteral("Done.")});
    // Three runs only: the click during the message started no new run.
    QCOMPARE(runs().size(), 3);
    verifyAtRest(*window);

    // With the hook cleared, a normal click on the same window runs the same three files again.
    m_dialogs.onMessage = nullptr;
    click(*window);
    QCOMPARE(closingMessages(m_dialogs),
             (QStringList{QStringLiteral("Done."), QStringLiteral("Done.")}));
    // The log adds up across runs of one test: three earlier runs and three new ones.
    QCOMPARE(runs().size(), 6);
}

void BatchRunTest::listClearedDuringTheRunNamesWhatWasNotProcessed()
{
    auto window = makeWindow();
    QStringList inputs;
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf"})
        inputs << addInput(*window, QLatin1String(name), "SLEEP 0.2");
    saveToFolder(*window, path(QStringLiteral("out")));
    bool cleared = false;
    click(*window, [&] {
        // Waits for the first run to be logged, so the clear falls while a.pdf is in the tool.
        if (!cleared && runs().size() == 1) {
            // PushButton3 is the "Clear List" button.
            window->controls().PushButton3->click();
            cleared = true;
        }
    });
    QVERIFY(cleared);
    // b and c are named with this reason; a, already in the tool, is finished and copied.
    const QString reason = QStringLiteral(": The list was cleared before this file was processed.");
    QCOMPARE(closingMessages(m_dialogs),
             QStringList{QStringLiteral("Done.\r\n\r\n2 of 3 files could not be processed:\r\n") +
                         inputs.at(1) + reason + QStringLiteral("\r\n") + inputs.at(2) + reason});
    // The clear reached the run before the second file started, so only one tool run exists.
    QCOMPARE(runs().size(), 1);
    QCOMPARE(contentOf(path(QStringLiteral("out/a_NoImg.pdf"))), QByteArray("SLEEP 0.2"));
    QVERIFY(!QFile::exists(path(QStringLiteral("out/b_NoImg.pdf"))));
    // The list stays empty; the run does not put the cleared files back.
    QCOMPARE(window->fileList().EntryCount(), 0);
    verifyAtRest(*window);
}

// "Clear List" ends the run after the file in hand; what is listed after it
// is for the next run, and the closing message says so.
void BatchRunTest::entriesAddedAfterAClearAreNamedAndStayListed()
{
    auto window = makeWindow();
    QStringList inputs;
    for (const char* name : {"a.pdf", "b.pdf"})
        inputs << addInput(*window, QLatin1String(name), "SLEEP 0.3");
    saveToFolder(*window, path(QStringLiteral("out")));
    QString added;
    // The clear and the new entry come in the same callback, while a.pdf is still in the tool.
    click(*window, [&] {
        if (added.isEmpty() && runs().size() == 1) {
            window->controls().PushButton3->click();
            added = addInput(*window, QStringLiteral("d.pdf"), "delta");
        }
    });
    QVERIFY(!added.isEmpty());
    // b.pdf is named as cleared and d.pdf as added after the clear; a.pdf finishes and is not
    // named.
    QCOMPARE(closingMessages(m_dialogs),
             QStringList{QStringLiteral("Done.\r\n\r\n2 of 3 files could not be processed:\r\n") +
                         inputs.at(1) +
                         QStringLiteral(": The list was cleared before this file was processed."
                                        "\r\n") +
                         added +
                         QStringLiteral(": It was added after the list was cleared; it stays "
                                        "listed for the next run.")});
    QCOMPARE(runs().size(), 1);
    // Only the entry added after the clear is still listed.
    QCOMPARE(entriesOf(window->fileList()), QStringList{added});
    // The run did not take the new entry.
    QVERIFY(!QFile::exists(path(QStringLiteral("out/d_NoImg.pdf"))));
    verifyAtRest(*window);
    // The next run takes it.
    click(*window);
    QCOMPARE(closingMessages(m_dialogs).last(), QStringLiteral("Done."));
    QCOMPARE(contentOf(path(QStringLiteral("out/d_NoImg.pdf"))), QByteArray("delta"));
}

void BatchRunTest::escapeAsksToStopAfterTheCurrentFile_data()
{
    QTest::addColumn<bool>("button");
    QTest::addColumn<bool>("stop");
    QTest::newRow("Escape, Yes: stops after the file in hand") << false << true;
    QTest::newRow("Escape, No: the run goes on") << false << false;
    // The mouse's way to the same question.
    QTest::newRow("Start Removing, Yes: stops after the file in hand") << true << true;
    QTest::newRow("Start Removing, No: the run goes on") << true << false;
}

void BatchRunTest::escapeAsksToStopAfterTheCurrentFile()
{
    QFETCH(bool, button);
    QFETCH(bool, stop);
    auto window = makeWindow();
    // The window must be shown and active so the Escape key and the mouse click reach it.
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QStringList inputs;
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf"})
        inputs << addInput(*window, QLatin1String(name), "SLEEP 0.3");
    saveToFolder(*window, path(QStringLiteral("out")));
    const QString question = QStringLiteral("Stop the run after the current file?");
    int runsWhenAsked = -1;
    // Notes how many runs were logged when the question came; 1 means it was asked during the
    // first file.
    m_dialogs.onMessage = [&](const ScriptedDialogs::Call& call) {
        if (call.text.startsWith(question))
            runsWhenAsked = runs().size();
    };
    // The one queued answer is the reply to the stop question; the closing message needs none.
    m_dialogs.messageAnswers.enqueue(stop ? Dialogs::ResultYes : Dialogs::ResultNo);
    bool pressed = false;
    click(*window, [&] {
        // The press happens once, while a.pdf is in the tool.
        if (!pressed && runs().size() == 1) {
            pressed = true;
            if (button)
                QTest::mouseClick(window->controls().PushButton2, Qt::LeftButton);
            else
                QTest::keyClick(window.get(), Qt::Key_Escape);
        }
    });
    QVERIFY(pressed);
    const QList<ScriptedDialogs::Call> messages = m_dialogs.callsOf(QStringLiteral("message"));
    // Exactly two messages, the question and the closing message; the press started no second run.
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages.at(0).text.startsWith(question), qPrintable(messages.at(0).text));
    QCOMPARE(messages.at(0).flags, Dialogs::YesNo);
    // Asked during the first file, not after it finished.
    QCOMPARE(runsWhenAsked, 1);
    if (stop) {
        // The file in hand was finished; the rest are named in one line, not
        // as failures, and stay listed.
        QCOMPARE(closingMessages(m_dialogs).at(1),
                 QStringLiteral("Stopped.\r\n\r\n1 written, 0 failed, 2 not processed.\r\n"
                                "Not processed: b.pdf, c.pdf"));
        // A stop is not a failure: the closing message is plain, with no warning.
        QCOMPARE(messages.at(1).flags, Dialogs::OkOnly);
        QCOMPARE(runs().size(), 1);
        QCOMPARE(contentOf(path(QStringLiteral("out/a_NoImg.pdf"))), QByteArray("SLEEP 0.3"));
        // a's result is the only thing in out/, so stopping left no temporary file.
        QCOMPARE(QDir(path(QStringLiteral("out")))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("a_NoImg.pdf")});
    } else {
        // Answering No lets the run go on as if nothing was asked, and it ends with "Done.".
        QCOMPARE(withoutSizes(messages.at(1).text), QStringLiteral("Done."));
        QCOMPARE(runs().size(), 3);
    }
    // In both cases the list is the same as before the run.
    QCOMPARE(entriesOf(window->fileList()), inputs);
    verifyAtRest(*window);
}

void BatchRunTest::escapeOutsideARunAsksNothing()
{
    auto window = makeWindow();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    addInput(*window, QStringLiteral("a.pdf"), "alpha");
    // Escape outside a run is passed over with no dialog at all.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QVERIFY(m_dialogs.calls.isEmpty());
    // A stop asked for outside a run does not carry over to the next one.
    window->batch().StopAfterCurrentFile();
    saveToFolder(*window, path(QStringLiteral("out")));
    click(*window);
    // The stop asked for before the click did not end this run early.
    QCOMPARE(closingMessages(m_dialogs), QStringList{QStringLiteral("Done.")});
    // Neither Escape nor the run closed the window.
    QVERIFY(window->isVisible());
}

namespace
{

void sendMouse(QWidget* viewport, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    // The event reports the left button as the one that changed and held as the buttons still
    // down, which is what a press, drag and release need.
    QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
    // sendEvent delivers the event to the viewport at once and returns after it is handled, so
    // each step ends before the next.
    QApplication::sendEvent(viewport, &event);
}

} // namespace

void BatchRunTest::listKeepsItsOrderDuringTheRun()
{
    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QStringList inputs;
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf"})
        inputs << addInput(*window, QLatin1String(name), "SLEEP 0.2");
    saveToFolder(*window, path(QStringLiteral("out")));
    QTreeView* view = window->controls().ListView1;
    QWidget* viewport = view->viewport();
    // Positions count from 1; a row's centre is where the mouse is aimed.
    const auto pointOf = [&](int position) {
        return view->visualRect(view->model()->index(position - 1, 0)).center();
    };
    bool tried = false;
    click(*window, [&] {
        // Acts once, while the first file is in the tool.
        if (tried || runs().size() != 1)
            return;
        tried = true;
        // A handler that resets the pointer meanwhile must not lift the hold.
        window->pointer().set(Pointer::Default);
        // A drag of the first entry over the second onto the third would move it if the list
        // allowed it during the run.
        sendMouse(viewport, QEvent::MouseButtonPress, pointOf(1), Qt::LeftButton);
        sendMouse(viewport, QEvent::MouseMove, pointOf(2), Qt::LeftButton);
        sendMouse(viewport, QEvent::MouseMove, pointOf(3), Qt::LeftButton);
        sendMouse(viewport, QEvent::MouseButtonRelease, pointOf(3), {});
        // This press, release, double-click and release order is how a double-click reaches a
        // widget; a double-click would act on the second entry if allowed.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
            sendMouse(viewport, type, pointOf(2),
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton);
        // Adding stays allowed, and what is added is processed in this run.
        inputs << addInput(*window, QStringLiteral("d.pdf"), "delta");
    });
    QVERIFY(tried);
    QCOMPARE(closingMessages(m_dialogs), QStringList{QStringLiteral("Done.")});
    // The files reached the tool in list order, with the one added during the run last.
    QStringList processed;
    for (const FakeTool::Run& run : runs())
        processed << run.input;
    QCOMPARE(processed, inputs);
    // Neither the drag nor the double-click changed the list.
    QCOMPARE(entriesOf(window->fileList()), inputs);
    verifyAtRest(*window);

    // After the run the entries move and go as before.
    sendMouse(viewport, QEvent::MouseButtonPress, pointOf(1), Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, pointOf(2), Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, pointOf(2), {});
    // Dragging the first entry onto the second after the run swaps them; the rest keep their
    // places.
    QCOMPARE(entriesOf(window->fileList()),
             (QStringList{inputs.at(1), inputs.at(0), inputs.at(2), inputs.at(3)}));
}

void BatchRunTest::listedFileIsNeverReplacedByAResult_data()
{
    QTest::addColumn<QStringList>("entries"); // under in/; the user's pair_NoImg.pdf exists
    QTest::addColumn<bool>("option4");        // else Option3 with Text1 naming in/
    QTest::addColumn<QString>("named");       // the listed file the failure names

    QTest::newRow("beside the originals")
        << QStringList{"pair.pdf", "pair_NoImg.pdf"} << true << "pair_NoImg.pdf";
    QTest::newRow("result name listed first")
        << QStringList{"pair_NoImg.pdf", "pair.pdf"} << true << "pair_NoImg.pdf";
    QTest::newRow("to this folder, the same folder")
        << QStringList{"pair.pdf", "pair_NoImg.pdf"} << false << "pair_NoImg.pdf";
    QTest::newRow("listed under another spelling")
        << QStringList{"pair.pdf", "sub/../pair_NoImg.pdf"} << true << "sub/../pair_NoImg.pdf";
    QTest::newRow("listed under another name (hard link)")
        << QStringList{"pair.pdf", "linked.pdf"} << true << "linked.pdf";
}

void BatchRunTest::listedFileIsNeverReplacedByAResult()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, option4);
    QFETCH(QString, named);
    // in/sub exists so that "sub/../pair_NoImg.pdf" spells a real path.
    QVERIFY(QDir().mkpath(path(QStringLiteral("in/sub"))));
    const QString mine = path(QStringLiteral("in/pair_NoImg.pdf"));
    write(mine, "mine");
    write(path(QStringLiteral("in/pair.pdf")), "pair");
    // A hard link gives the user's file a second name, so linked.pdf and pair_NoImg.pdf are one
    // file.
    QVERIFY(::link(QFile::encodeName(mine).constData(),
                   QFile::encodeName(path(QStringLiteral("in/linked.pdf"))).constData()) == 0);
    auto window = makeWindow();
    for (const QString& entry : entries)
        window->fileList().AddEntry(path(QStringLiteral("in/") + entry));
    if (option4)
        window->controls().Option4->setChecked(true);
    else
        saveToFolder(*window, path(QStringLiteral("in")));
    click(*window);

    // pair.pdf is refused because its result path is a listed file, named with the spelling it has
    // in the list.
    QCOMPARE(closingMessages(m_dialogs),
             QStringList{QStringLiteral("Done.\r\n\r\n1 of 2 files could not be processed:\r\n") +
                         path(QStringLiteral("in/pair.pdf")) +
                         QStringLiteral(": Its result would replace the listed file ") +
                         path(QStringLiteral("in/") + named) + QLatin1Char('.')});
    // The user's file and the original both keep their contents.
    QCOMPARE(contentOf(mine), QByteArray("mine"));
    QCOMPARE(contentOf(path(QStringLiteral("in/pair.pdf"))), QByteArray("pair"));
    // One run only: the refused file never reaches the tool.
    QCOMPARE(runs().size(), 1);
    verifyAtRest(*window);
}

void BatchRunTest::toolKilledFromOutsideLeavesNoTemporaryFile()
{
    auto window = makeWindow();
    // "HOLD" keeps the tool running, so the test can act while its unfinished file exists.
    const QString held = addInput(*window, QStringLiteral("held.pdf"), "HOLD");
    addInput(*window, QStringLiteral("next.pdf"), "next");
    saveToFolder(*window, path(QStringLiteral("out")));
    write(path(QStringLiteral("out/held_NoImg.pdf")), "earlier result");
    bool killed = false;
    click(*window, [&] {
        // Waits until the held run has begun writing its unfinished file, so the kill leaves one
        // behind.
        if (!killed && runs().size() == 1 &&
            QFile::exists(unfinishedFile(path(QStringLiteral("out")), runs().first().pid, 0))) {
            // Another machine's tool, writing into the same shared folder
            // under the same process id, keeps its unfinished file.
            write(path(QStringLiteral("out/.cpdf-elsewhere-%1-0.tmp").arg(runs().first().pid)),
                  "another machine's");
            // SIGKILL cannot be caught, so the tool cannot remove its own unfinished file; any
            // cleanup is the run's.
            killed = ::kill(pid_t(runs().first().pid), SIGKILL) == 0;
        }
    });
    QVERIFY(killed);
    // The killed run is reported like a crash, and the next file is still processed.
    QCOMPARE(closingMessages(m_dialogs),
             QStringList{QStringLiteral("Done.\r\n\r\n1 of 2 files could not be processed:\r\n") +
                         held + QStringLiteral(": The tool ran out of memory or crashed.")});
    // Only three entries stay: the other machine's unfinished file, held's earlier result and
    // next's new one; the killed tool's own unfinished file is gone.
    QCOMPARE(QDir(path(QStringLiteral("out")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral(".cpdf-elsewhere-%1-0.tmp").arg(runs().first().pid),
                          QStringLiteral("held_NoImg.pdf"), QStringLiteral("next_NoImg.pdf")}));
    // The earlier result was not replaced by a partial file.
    QCOMPARE(contentOf(path(QStringLiteral("out/held_NoImg.pdf"))), QByteArray("earlier result"));
    verifyAtRest(*window);
}

void BatchRunTest::toolPastItsMemoryLimitFailsThatFileOnly()
{
    // FAKE_TOOL_HOG is set for the tool processes, which inherit it; it takes effect for the input
    // whose content is "ALLOC".
    qputenv("FAKE_TOOL_HOG", QByteArrayLiteral(TARNWELL_MEMORY_HOG));
    auto window = makeWindow();
    // 256 MiB: 256 × 1024 × 1024 = 268435456 bytes.
    window->batch().environment().toolMemoryLimit = qint64(256) * 1024 * 1024;
    const QString big = addInput(*window, QStringLiteral("big.pdf"), "ALLOC");
    addInput(*window, QStringLiteral("small.pdf"), "small");
    saveToFolder(*window, path(QStringLiteral("out")));
    click(*window);
    // Only the file over the limit fails, with the memory reason; the next file is done.
    QCOMPARE(closingMessages(m_dialogs),
             QStringList{QStringLiteral("Done.\r\n\r\n1 of 2 files could not be processed:\r\n") +
                         big +
                         QStringLiteral(": The file is too large for the memory available.")});
    QCOMPARE(contentOf(path(QStringLiteral("out/small_NoImg.pdf"))), QByteArray("small"));
    QVERIFY(!QFile::exists(path(QStringLiteral("out/big_NoImg.pdf"))));
    verifyAtRest(*window);
}

void BatchRunTest::buildChosenByAddressWidth_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<bool>("widthFails");
    QTest::addColumn<int>("build");
    QTest::newRow("64") << "64" << false << 102;
    QTest::newRow("32") << "32" << false << 101;
    // An empty answer picks the 32-bit build, just as "32" does.
    QTest::newRow("empty") << "" << false << 101;
    // A failing question also falls back to the 32-bit build, after its error is reported.
    QTest::newRow("cannot be asked") << "64" << true << 101;
}

void BatchRunTest::buildChosenByAddressWidth()
{
    QFETCH(QString, width);
    QFETCH(bool, widthFails);
    QFETCH(int, build);
    m_width = width;
    // Set before makeWindow, though the callback reads the members only when the run asks.
    m_widthFails = widthFails;
    auto window = makeWindow();
    addInput(*window, QStringLiteral("a.pdf"), "alpha");
    addInput(*window, QStringLiteral("b.pdf"), "beta");
    saveToFolder(*window, path(QStringLiteral("out")));
    click(*window);
    // Asked once for the run, not once per file.
    QCOMPARE(m_widthAsked, 1);
    const QList<FakeTool::Run> ran = runs();
    QCOMPARE(ran.size(), 2);
    // Both files use the same build.
    QCOMPARE(ran.at(0).id, build);
    QCOMPARE(ran.at(1).id, build);
    QStringList expected;
    if (widthFails) {
        // The failure is reported first, as ErrorReportText formats it, and the run still goes on.
        expected.append(ErrorReportText(QStringLiteral("The management service cannot be reached"),
                                        Location, 110));
        const ScriptedDialogs::Call report = m_dialogs.callsOf(QStringLiteral("message")).first();
        QCOMPARE(report.flags, 48);
        // The report has its own title and warning flags, unlike the closing message.
        QCOMPARE(report.title, QStringLiteral("Application Error"));
    }
    expected.append(QStringLiteral("Done."));
    QCOMPARE(closingMessages(m_dialogs), expected);
    verifyAtRest(*window);
}

void BatchRunTest::missingBuildIsReportedAndEachFileFails()
{
    auto window = makeWindow();
    // A path where no file exists, so the 64-bit build init's width asks for is missing.
    window->batch().environment().tool.resource64 = path(QStringLiteral("builds/none"));
    const QString a = addInput(*window, QStringLiteral("a.pdf"), "alpha");
    const QString b = addInput(*window, QStringLiteral("b.pdf"), "beta");
    saveToFolder(*window, path(QStringLiteral("out")));
    click(*window);
    const QStringList messages = closingMessages(m_dialogs);
    QCOMPARE(messages.size(), 2);
    // The first message is an error report and carries the location text.
    QVERIFY2(messages.at(0).contains(Location + QStringLiteral("at line 114\r\r")),
             qPrintable(messages.at(0)));
    QVERIFY(messages.at(0).startsWith(QStringLiteral("The tool build ")));
    // The first line of the report is reused word for word as the reason in the closing message.
    const QString problem = messages.at(0).section(QStringLiteral("\r\n"), 0, 0);
    // One cause for every file: said once, first, and the files named below.
    QCOMPARE(messages.at(1), QStringLiteral("Done.\r\n\r\nThe tool is not available: ") + problem +
                                 QStringLiteral("\r\n2 of 2 files could not be processed:\r\n") +
                                 a + QStringLiteral("\r\n") + b);
    // No tool run at all: every file fails for the one cause.
    QVERIFY(runs().isEmpty());
    verifyAtRest(*window);
}

void BatchRunTest::refusedToolFolderRunsNothing()
{
    const QString elsewhere = path(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(QDir().mkpath(path(QStringLiteral("cache"))));
    // QFile::link makes a symbolic link, so the tool folder points to another folder.
    QVERIFY(QFile::link(elsewhere, toolFolder()));
    auto window = makeWindow();
    addInput(*window, QStringLiteral("a.pdf"), "alpha");
    saveToFolder(*window, path(QStringLiteral("out")));
    click(*window);
    const QStringList messages = closingMessages(m_dialogs);
    QCOMPARE(messages.size(), 2);
    // The report names a symbolic link as the reason.
    QVERIFY2(messages.at(0).contains(QStringLiteral("symbolic link")), qPrintable(messages.at(0)));
    QVERIFY(messages.at(0).contains(Location + QStringLiteral("at line 116\r\r")));
    // The closing message gives the tool folder as the reason for every file.
    QVERIFY(messages.at(1).startsWith(
        QStringLiteral("Done.\r\n\r\nThe tool is not available: The tool folder ")));
    QVERIFY(messages.at(1).contains(QStringLiteral("\r\n1 of 1 file could not be processed:")));
    QVERIFY(runs().isEmpty());
    // Nothing was written through the link into the folder it points to.
    QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
    // The link itself is left as it was.
    QVERIFY(QFileInfo(toolFolder()).isSymLink());
}

void BatchRunTest::plantedToolFileNeverRuns()
{
    // The tool folder exists before the window does, with a file already at the tool's path.
    Provisioning::MakePrivateFolder(toolFolder());
    const QString marker = path(QStringLiteral("planted-ran"));
    const QString planted = Provisioning::ToolPathIn(toolFolder());
    // The script creates the marker file if it is ever run.
    write(planted, "#!/bin/sh\ntouch '" + QFile::encodeName(marker) + "'\n");
    // Owner read, write and execute, so the planted file could run if the batch used it.
    QVERIFY(QFile::setPermissions(planted, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    auto window = makeWindow();
    addInput(*window, QStringLiteral("a.pdf"), "alpha");
    saveToFolder(*window, path(QStringLiteral("out")));
    click(*window);
    QCOMPARE(closingMessages(m_dialogs), QStringList{QStringLiteral("Done.")});
    // The marker is absent, so the planted script never ran.
    QVERIFY(!QFile::exists(marker));
    QCOMPARE(runs().size(), 1);
    // Build 102 ran instead: the tool file was written anew from the build.
    QCOMPARE(runs().first().id, 102);
    verifyAtRest(*window);
}

void BatchRunTest::closingTheWindowEndsTheRun()
{
    // The saved output folder must survive a close during a run.
    Settings::SaveSetting(QLatin1String(Settings::OutputFolder), path(QStringLiteral("out")));
    auto window = makeWindow();
    const QString held = addInput(*window, QStringLiteral("held.pdf"), "HOLD");
    const QString next = addInput(*window, QStringLiteral("next.pdf"), "next");
    saveToFolder(*window, path(QStringLiteral("out")));
    QElapsedTimer clock;
    clock.start();
    click(*window, [&] {
        // Closes once the held run has begun writing, and only once: isClosing turns true when
        // close starts.
        if (!window->isClosing() && runs().size() == 1 &&
            QFile::exists(unfinishedFile(path(QStringLiteral("out")), runs().first().pid, 0)))
            window->close();
    });
    // 20 s caps the wait; the HOLD run would never end by itself.
    QVERIFY2(clock.elapsed() < 20000, "the run ends without waiting for the tool");
    QVERIFY(window->isClosing());
    // No closing message after the window was closed.
    QVERIFY(closingMessages(m_dialogs).isEmpty());
    const QList<FakeTool::Run> ran = runs();
    QCOMPARE(ran.size(), 1);
    // The tool process was ended, not left running.
    QVERIFY(!processExists(ran.first().pid));
    // out/ is empty: no result and no unfinished file.
    QCOMPARE(QDir(path(QStringLiteral("out")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
    QCOMPARE(contentOf(held), QByteArray("HOLD"));
    QCOMPARE(contentOf(next), QByteArray("next"));
    // The setting still names out/.
    QCOMPARE(Settings::GetSetting(QLatin1String(Settings::OutputFolder), QString()),
             path(QStringLiteral("out")));
    verifyAtRest(*window);
}

void BatchRunTest::closingAfterTheResultIsInPlaceKeepsIt()
{
    auto window = makeWindow();
    // "DONEHOLD" has the tool write its whole result and then keep running.
    addInput(*window, QStringLiteral("done.pdf"), "DONEHOLD");
    saveToFolder(*window, path(QStringLiteral("out")));
    const QString result = path(QStringLiteral("out/done_NoImg.pdf"));
    write(result, "earlier result");
    click(*window, [&] {
        // Closes as soon as the result holds the new content, while the tool is still running.
        if (!window->isClosing() && contentOf(result) == "DONEHOLD")
            window->close();
    });
    QVERIFY(window->isClosing());
    // The tool process was ended even though its result was already in place.
    QVERIFY(!processExists(runs().first().pid));
    // The new result was whole and the earlier one already replaced: it stays.
    QCOMPARE(QDir(path(QStringLiteral("out")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("done_NoImg.pdf")});
    QCOMPARE(contentOf(result), QByteArray("DONEHOLD"));
}

void BatchRunTest::resultNeverReplacesAnotherInputsResult_data()
{
    QTest::addColumn<QStringList>("entries"); // under the work folder; content: its clean path
    QTest::addColumn<int>("toolRuns");
    QTest::addColumn<QString>("refused"); // empty: every file is done

    QTest::newRow("same name in two folders")
        << QStringList{"in/plan.pdf", "in/sub/plan.pdf"} << 1 << "in/sub/plan.pdf";
    QTest::newRow("same input twice") << QStringList{"in/plan.pdf", "in/plan.pdf"} << 2 << "";
    QTest::newRow("same input spelt otherwise")
        << QStringList{"in/plan.pdf", "in/sub/../plan.pdf"} << 2 << "";
    QTest::newRow("first input again after the refused one")
        << QStringList{"in/plan.pdf", "in/sub/plan.pdf", "in/plan.pdf"} << 2 << "in/sub/plan.pdf";
}

void BatchRunTest::resultNeverReplacesAnotherInputsResult()
{
    QFETCH(QStringList, entries);
    QFETCH(int, toolRuns);
    QFETCH(QString, refused);
    QVERIFY(QDir().mkpath(path(QStringLiteral("in/sub"))));
    auto window = makeWindow();
    for (const QString& entry : entries) {
        // Each input holds its own cleaned relative path, so a result's content shows which input
        // made it.
        write(path(entry), QDir::cleanPath(entry).toUtf8());
        window->fileList().AddEntry(path(entry));
    }
    saveToFolder(*window, path(QStringLiteral("out")));
    click(*window);

    QString expected = QStringLiteral("Done.");
    // Only a row with a refused file expects a failure, named with the first entry, whose result
    // the refused one would replace.
    if (!refused.isEmpty())
        expected += QStringLiteral("\r\n\r\n1 of %1 files could not be processed:\r\n")
                        .arg(entries.size()) +
                    path(refused) + QStringLiteral(": Its result would replace the result of ") +
                    path(entries.first()) + QStringLiteral(" made in this run.");
    QCOMPARE(closingMessages(m_dialogs), QStringList{expected});
    // The same input listed twice, in any spelling, runs both times; the refused one does not run.
    QCOMPARE(runs().size(), toolRuns);
    // The result comes from the first listed file, whose path is already clean in every row.
    QCOMPARE(contentOf(path(QStringLiteral("out/plan_NoImg.pdf"))), entries.first().toUtf8());
    for (const QString& entry : entries)
        QCOMPARE(contentOf(path(entry)), QDir::cleanPath(entry).toUtf8());
    verifyAtRest(*window);
}

void BatchRunTest::outputFolderChangedDuringTheRun_data()
{
    QTest::addColumn<QString>("text1"); // set while the first file runs; "@": the work folder
    QTest::addColumn<bool>("option4");  // chosen then too
    QTest::newRow("emptied") << "" << false;
    QTest::newRow("relative") << "elsewhere" << false;
    QTest::newRow("missing folder") << "@/gone" << false;
    QTest::newRow("a file") << "@/builds/101" << false;
    QTest::newRow("another folder") << "@/elsewhere" << false;
    QTest::newRow("the other option") << "@/out" << true;
}

void BatchRunTest::outputFolderChangedDuringTheRun()
{
    QFETCH(QString, text1);
    QFETCH(bool, option4);
    // Only "@" becomes the work folder's path; an empty text stays empty.
    text1.replace(QLatin1Char('@'), m_work->path());
    // A name no other file has: an emptied Text1 would put its result in "/".
    const QString second =
        QStringLiteral("tarnwell-test-%1.pdf").arg(QCoreApplication::applicationPid());
    const QString strayInRoot = QStringLiteral("/") + ResultFileName(second);
    // Removes a result made in "/" even when a check fails halfway.
    const auto removeStray = qScopeGuard([&] { QFile::remove(strayInRoot); });
    // A stray file already there would make the later check meaningless.
    QVERIFY(!QFile::exists(strayInRoot));
    QVERIFY(QDir().mkpath(path(QStringLiteral("elsewhere"))));
    // A relative "elsewhere" would put the second result here; the file that already exists must
    // keep its content.
    const QString strayRelative = path(QStringLiteral("elsewhere/") + ResultFileName(second));
    write(strayRelative, "not ours to delete");

    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    addInput(*window, QStringLiteral("a.pdf"), "SLEEP 0.3");
    addInput(*window, second, "beta");
    const QString out = path(QStringLiteral("out"));
    saveToFolder(*window, out);
    QLineEdit* text = window->controls().Text1;
    bool changed = false;
    bool heldDuringRun = false;
    click(*window, [&] {
        // Acts once, while the first file is in the tool.
        if (changed || runs().size() != 1)
            return;
        changed = true;
        // Text1, Option4 and PushButton7 must all be disabled while the run works.
        heldDuringRun = !text->isEnabled() && !window->controls().Option4->isEnabled() &&
                        !window->controls().PushButton7->isEnabled();
        // Typing reaches a held box not at all.
        text->setFocus();
        // Ctrl+A and the text "/t" would replace Text1's text if the box took keys.
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(text, QStringLiteral("/t"));
        // A click on Option4 would switch the output option if it were enabled.
        QTest::mouseClick(window->controls().Option4, Qt::LeftButton);
        // Nor does a change made by other means reach the run.
        text->setText(text1);
        // Changes made through the API can reach the widgets, but the run keeps the folder it
        // started with.
        window->controls().Option4->setChecked(option4);
    });
    QVERIFY(changed);
    QVERIFY2(heldDuringRun, "the output options are held while the run works");
    // The frame holding the output options is enabled again once the run ends.
    QVERIFY(window->controls().Frame1->isEnabled());
    QCOMPARE(closingMessages(m_dialogs), QStringList{QStringLiteral("Done.")});
    QCOMPARE(runs().size(), 2);
    QCOMPARE(contentOf(out + QStringLiteral("/a_NoImg.pdf")), QByteArray("SLEEP 0.3"));
    // The second file's result is in the folder the run started with.
    QCOMPARE(contentOf(out + QLatin1Char('/') + ResultFileName(second)), QByteArray("beta"));
    QVERIFY(!QFile::exists(strayInRoot));
    // Not beside the original either, which Option4 would have chosen.
    QVERIFY(!QFile::exists(path(QStringLiteral("in/") + ResultFileName(second))));
    // The file where a relative folder would put the result is untouched.
    QCOMPARE(contentOf(strayRelative), QByteArray("not ours to delete"));
    verifyAtRest(*window);
}

void BatchRunTest::outputFolderRemovedDuringTheRun()
{
    auto window = makeWindow();
    addInput(*window, QStringLiteral("a.pdf"), "SLEEP 0.3");
    const QString b = addInput(*window, QStringLiteral("b.pdf"), "beta");
    const QString out = path(QStringLiteral("out"));
    saveToFolder(*window, out);
    bool removed = false;
    click(*window, [&] {
        if (!removed && runs().size() == 1)
            removed = QDir(out).removeRecursively();
    });
    QVERIFY(removed);
    const QList<FakeTool::Run> ran = runs();
    QCOMPARE(ran.size(), 1);
    // Both files fail with the same reason, the one in the tool when the folder went and the one
    // after it.
    const QString reason = QStringLiteral(": The output folder does not exist.");
    QCOMPARE(closingMessages(m_dialogs),
             QStringList{QStringLiteral("Done.\r\n\r\n2 of 2 files could not be processed:\r\n") +
                         ran.first().input + reason + QStringLiteral("\r\n") + b + reason});
    verifyAtRest(*window);
}

void BatchRunTest::toolFileRemovedDuringTheRun_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<bool>("removeWhileFirstRuns");
    // Another copy of the program ends its run and removes the shared file.
    QTest::newRow("between files") << QByteArray("SLEEP 0.1") << true;
    // The file goes while the tool starts: that file is tried once more.
    QTest::newRow("while the tool starts") << QByteArray("VANISH") << false;
}

void BatchRunTest::toolFileRemovedDuringTheRun()
{
    QFETCH(QByteArray, first);
    QFETCH(bool, removeWhileFirstRuns);
    auto window = makeWindow();
    const QString a = addInput(*window, QStringLiteral("a.pdf"), first);
    addInput(*window, QStringLiteral("b.pdf"), "beta");
    addInput(*window, QStringLiteral("c.pdf"), "gamma");
    saveToFolder(*window, path(QStringLiteral("out")));
    const QString tool = Provisioning::ToolPathIn(toolFolder());
    bool removed = false;
    click(*window, [&] {
        // Only the first row removes the file, once, while the first file is in the tool.
        if (removeWhileFirstRuns && !removed && runs().size() == 1)
            removed = QFile::remove(tool);
    });
    QVERIFY(removed || !removeWhileFirstRuns);
    QCOMPARE(closingMessages(m_dialogs), QStringList{QStringLiteral("Done.")});
    const QList<FakeTool::Run> ran = runs();
    // Removed between files, three runs; removed while the tool starts, the file is tried once
    // more, so four.
    QCOMPARE(ran.size(), removeWhileFirstRuns ? 3 : 4);
    for (const FakeTool::Run& run : ran)
        QCOMPARE(run.id, 102);
    QCOMPARE(contentOf(path(QStringLiteral("out/a_NoImg.pdf"))), first);
    QCOMPARE(contentOf(path(QStringLiteral("out/b_NoImg.pdf"))), QByteArray("beta"));
    QCOMPARE(contentOf(path(QStringLiteral("out/c_NoImg.pdf"))), QByteArray("gamma"));
    // The input keeps its content after the extra attempt.
    QCOMPARE(contentOf(a), first);
    verifyAtRest(*window);
}

namespace
{

// A bar that refuses every value once the wait shows its count.
class FailingWaitIndicator : public ProgressIndicator
{
public:
    double value() const override { return m_value; }
    void setValue(double value) override
    {
        // The check uses the text set before the value, so values are taken until the text says
        // "Please wait".
        if (m_text.contains(QStringLiteral("Please wait")))
            throw PlatformError(QStringLiteral("The bar refuses the value"));
        m_value = value;
    }
    QString text() const override { return m_text; }
    void setText(const QString& text) override { m_text = text; }

private:
    double m_value = 0;
    QString m_text;
};

} // namespace

void BatchRunTest::failingWaitLeavesNoTemporaryFile()
{
    // BatchRun is built without a window, on its own list, this failing bar, a pointer on a bare
    // widget and the scripted dialogs.
    FileListModel list;
    FailingWaitIndicator bar;
    QWidget surface;
    WindowPointer pointer(&surface);
    BatchRun batch(BatchRun::Window{m_dialogs, list, bar, pointer,
                                    [this] {
                                        RunRequest request;
                                        request.output = {true, false, path(QStringLiteral("out"))};
                                        return request;
                                    },
                                    [] { return false; }});
    batch.environment().tool.resource32 = path(QStringLiteral("builds/101"));
    batch.environment().tool.resource64 = path(QStringLiteral("builds/102"));
    batch.environment().tool.folderBase = path(QStringLiteral("cache"));
    // A 1 ms tick; this BatchRun is not built by makeWindow.
    batch.environment().tick = 1ms;
    const QString held = path(QStringLiteral("in/held.pdf"));
    write(held, "HOLD");
    list.AddEntry(held);
    // Called directly; it returns only after the run and its messages.
    batch.PushButton2_Click();

    const QStringList messages = closingMessages(m_dialogs);
    QCOMPARE(messages.size(), 2);
    // The bar's failure is reported as an error, with the location text.
    QCOMPARE(messages.at(0),
             ErrorReportText(QStringLiteral("The bar refuses the value"), Location, 150));
    // The file is failed as interrupted rather than left half done.
    QCOMPARE(messages.at(1),
             QStringLiteral("Done.\r\n\r\n1 of 1 file could not be processed:\r\n") + held +
                 QStringLiteral(": The tool run was interrupted."));
    QCOMPARE(runs().size(), 1);
    // The tool process was ended.
    QVERIFY(!processExists(runs().first().pid));
    // Neither the output nor the tool's ".cpdf-<process id>-0.tmp" is left.
    QCOMPARE(QDir(path(QStringLiteral("out")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
    QCOMPARE(contentOf(held), QByteArray("HOLD"));
}

// A name that is not valid UTF-8 (a file of an old archive) is processed
// under its real bytes and its result named with them; the list and the
// closing message show it with a replacement mark. A name that already lost
// its bytes (read as text elsewhere) names no file, and the run says why.
void BatchRunTest::nameNotValidUtf8IsProcessedUnderItsBytes()
{
    const QByteArray folder = QFile::encodeName(path(QStringLiteral("in")));
    // The byte 0xE9 on its own is not valid UTF-8, so the name cannot round-trip through text.
    const QByteArray raw = folder + "/caf\xe9.pdf";
    // O_EXCL makes the call fail if the name already exists, so the test writes a new file.
    const int file = ::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QVERIFY(file >= 0);
    QCOMPARE(::write(file, "cafe", 4), ssize_t(4));
    ::close(file);
    auto window = makeWindow();
    // NativeName::Text turns the bytes into an entry that still leads to them.
    window->fileList().AddEntry(NativeName::Text(raw));
    // decodeName replaces the bad byte with U+FFFD, so this entry names no existing file.
    const QString lost = QFile::decodeName(raw);
    QVERIFY(lost.contains(QChar::ReplacementCharacter));
    window->fileList().AddEntry(lost);
    addInput(*window, QStringLiteral("good.pdf"), "good");
    saveToFolder(*window, path(QStringLiteral("out")));
    click(*window);
    // Only the entry that lost its bytes fails; the one made from raw bytes is done.
    QCOMPARE(closingMessages(m_dialogs),
             QStringList{QStringLiteral("Done.\r\n\r\n1 of 3 files could not be processed:\r\n") +
                         lost +
                         QStringLiteral(": It cannot be opened: its name is not valid UTF-8.")});
    // Two runs: the entry that lost its bytes never reaches the tool.
    QCOMPARE(runs().size(), 2);
    // The result name is built as bytes and opened through POSIX calls, since no QString names it.
    const QByteArray result = QFile::encodeName(path(QStringLiteral("out"))) + "/caf\xe9_NoImg.pdf";
    const int made = ::open(result.constData(), O_RDONLY);
    QVERIFY2(made >= 0, result.constData());
    // The buffer starts zeroed and has room for more than the 4 bytes read, so QByteArray(content)
    // stops at the first zero.
    char content[8] = {};
    QCOMPARE(::read(made, content, sizeof content), ssize_t(4));
    ::close(made);
    QCOMPARE(QByteArray(content), QByteArray("cafe"));
    QCOMPARE(contentOf(path(QStringLiteral("out/good_NoImg.pdf"))), QByteArray("good"));
    // Nothing else is left beside the two results.
    const QByteArray out = QFile::encodeName(path(QStringLiteral("out")));
    DIR* listing = ::opendir(out.constData());
    QVERIFY(listing);
    QByteArrayList names;
    // readdir gives the raw names, "." and ".." included, with nothing decoded.
    while (const dirent* entry = ::readdir(listing))
        names.append(QByteArray(entry->d_name));
    ::closedir(listing);
    // A byte-wise sort, so the expected list is in byte order.
    std::sort(names.begin(), names.end());
    // Only the two results are left; no temporary or tool file stays in out/.
    QCOMPARE(names, (QByteArrayList{".", "..", "caf\xe9_NoImg.pdf", "good_NoImg.pdf"}));
    verifyAtRest(*window);
}

void BatchRunTest::toolFolderThatMayNotRunPrograms_data()
{
    QTest::addColumn<bool>("realMount"); // a real noexec mount, else the folder test says so
    QTest::addColumn<bool>("fromMemory");
    QTest::newRow("noexec mount, run from memory") << true << true;
    QTest::newRow("noexec mount, no other way") << true << false;
    QTest::newRow("said so, run from memory") << false << true;
    QTest::newRow("said so, no other way") << false << false;
}

// With the cache on a drive mounted "noexec" the tool cannot run from it;
// no file may fail with "execvp: Permission denied".
void BatchRunTest::toolFolderThatMayNotRunPrograms()
{
    QFETCH(bool, realMount);
    QFETCH(bool, fromMemory);
    const QString cache = path(QStringLiteral("cache"));
    QVERIFY(QDir().mkpath(cache));
    bool mounted = false;
    // The mount made below is undone on every way out, a failing check included.
    const auto unmount = qScopeGuard([&] {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {cache});
    });
    if (realMount) {
        QProcess mount;
        // tmpfs mounted noexec over the cache folder, 16 MB, so no program can run from it.
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("noexec,size=16m,mode=0755"), QStringLiteral("tmpfs"), cache});
        mounted = mount.waitForFinished() && mount.exitStatus() == QProcess::NormalExit &&
                  mount.exitCode() == 0;
        // Without the right to mount, the row is skipped; the rows that inject the test below
        // still run.
        if (!mounted)
            QSKIP("A noexec file system cannot be mounted here (needs root and the right to "
                  "mount); the cases that say so without a mount cover the run.");
        // The real check must find that the mounted folder cannot run programs.
        QVERIFY(!Provisioning::FolderRunsPrograms(cache));
    }
    auto window = makeWindow();
    BatchRun::Environment& environment = window->batch().environment();
    if (!realMount)
        environment.folderRunsPrograms = [](const QString&) { return false; };
    environment.runFromMemory = fromMemory;
    const QString a = addInput(*window, QStringLiteral("a.pdf"), "alpha");
    const QString b = addInput(*window, QStringLiteral("b.pdf"), "beta");
    saveToFolder(*window, path(QStringLiteral("out")));
    click(*window);
    if (fromMemory) {
        // Nothing unusual to see: the files are processed.
        QCOMPARE(closingMessages(m_dialogs), QStringList{QStringLiteral("Done.")});
        QCOMPARE(runs().size(), 2);
        for (const FakeTool::Run& run : runs()) {
            QCOMPARE(run.id, 102);
            // Each run's program is a /proc/self/fd/ path, so it ran from a file descriptor, not
            // from the cache.
            QVERIFY2(run.program.startsWith(QStringLiteral("/proc/self/fd/")),
                     qPrintable(run.program));
        }
        QCOMPARE(contentOf(path(QStringLiteral("out/a_NoImg.pdf"))), QByteArray("alpha"));
        QCOMPARE(contentOf(path(QStringLiteral("out/b_NoImg.pdf"))), QByteArray("beta"));
    } else {
        // One plain reason, said once, and no error box.
        const QString folder = QDir::toNativeSeparators(toolFolder());
        QCOMPARE(closingMessages(m_dialogs),
                 QStringList{QStringLiteral("Done.\r\n\r\nThe tool is not available: the folder ") +
                             folder +
                             QStringLiteral(" may not run programs.\r\n2 of 2 files could not be "
                                            "processed:\r\n") +
                             a + QStringLiteral("\r\n") + b});
        QCOMPARE(m_dialogs.callsOf(QStringLiteral("message")).first().flags, 48);
        // No run at all, and no result was made.
        QVERIFY(runs().isEmpty());
        QVERIFY(!QFile::exists(path(QStringLiteral("out/a_NoImg.pdf"))));
    }
    verifyAtRest(*window);
}

// Three files under one password: asked once, the answer tried first on the
// others. A file under another password: asked again, told the first does not
// open it, then a wrong answer and the right one. Then Skip this file and Skip
// all. The password travels through a pipe, never the command line or the
// environment, and nothing of it stays.
void BatchRunTest::protectedFilesAskOnceForAPassword()
{
    auto window = makeWindow();
    addInput(*window, QStringLiteral("a.pdf"), "PASSWORD sesame");
    addInput(*window, QStringLiteral("plain.pdf"), "plain");
    addInput(*window, QStringLiteral("b.pdf"), "PASSWORD sesame");
    addInput(*window, QStringLiteral("c.pdf"), "PASSWORD sesame");
    addInput(*window, QStringLiteral("d.pdf"), "PASSWORD other");
    const QString e = addInput(*window, QStringLiteral("e.pdf"), "PASSWORD third");
    const QString f = addInput(*window, QStringLiteral("f.pdf"), "PASSWORD fourth");
    const QString g = addInput(*window, QStringLiteral("g.pdf"), "PASSWORD fifth");
    saveToFolder(*window, path(QStringLiteral("out")));
    using Answer = Dialogs::PasswordAnswer;
    // Answers are taken in order: "sesame" for a, "wrong" then "other" for d, Skip this file for
    // e, Skip all for f.
    for (const Answer& answer :
         {Answer{Answer::Ok, "sesame"}, Answer{Answer::Ok, "wrong"}, Answer{Answer::Ok, "other"},
          Answer{Answer::SkipFile, {}}, Answer{Answer::SkipAll, {}}})
        m_dialogs.passwordAnswers.enqueue(answer);
    click(*window);

    QStringList asked;
    for (const ScriptedDialogs::Call& call : m_dialogs.callsOf(QStringLiteral("password")))
        asked << call.text + (call.flags ? QStringLiteral(" (wrong)") : QString());
    // b and c were not asked: the first answer opened them. g was not asked at all after Skip all.
    QCOMPARE(asked, (QStringList{"a.pdf", "d.pdf", "d.pdf (wrong)", "e.pdf", "f.pdf"}));
    // Five results, d's included after its second answer.
    for (const char* made : {"a", "plain", "b", "c", "d"})
        QVERIFY2(QFile::exists(path(QStringLiteral("out/%1_NoImg.pdf").arg(QLatin1String(made)))),
                 made);
    // Three files are named as skipped, e by Skip this file and f and g by Skip all.
    QCOMPARE(
        closingMessages(m_dialogs),
        QStringList{QStringLiteral("Done.\r\n\r\n3 of 8 files could not be processed:\r\n") + e +
                    QStringLiteral(": It is protected by a password and was skipped.\r\n") + f +
                    QStringLiteral(": It is protected by a password and was skipped.\r\n") + g +
                    QStringLiteral(": It is protected by a password and was skipped.")});
    // Never on a command line or in an environment.
    for (const char* log : {"tool.log.cmdlines", "tool.log.environs"}) {
        QFile file(path(QLatin1String(log)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray seen = file.readAll();
        // A log must hold something, so the checks below are not passed by an empty file.
        QVERIFY(!seen.isEmpty());
        for (const char* secret : {"sesame", "other", "wrong"})
            QVERIFY2(!seen.contains(secret), log);
    }
    // A file of the next run is asked about again: nothing was kept.
    m_dialogs.calls.clear();
    // Only the new file is listed.
    window->fileList().ClearEntries();
    addInput(*window, QStringLiteral("again.pdf"), "PASSWORD sesame");
    click(*window);
    // Asked once more, so the run kept no password.
    QCOMPARE(m_dialogs.callsOf(QStringLiteral("password")).size(), 1);
    // With no answer queued the file ends skipped.
    QCOMPARE(closingMessages(m_dialogs),
             QStringList{QStringLiteral("Done.\r\n\r\n1 of 1 file could not be processed:\r\n") +
                         path(QStringLiteral("in/again.pdf")) +
                         QStringLiteral(": It is protected by a password and was skipped.")});
    verifyAtRest(*window);
}

void BatchRunTest::restrictedFilesAreAskedAboutOnce_data()
{
    QTest::addColumn<bool>("copy");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

// Files whose author's settings forbid changes: one question once the others
// are done, No by default; Yes copies them keeping their restrictions.
void BatchRunTest::restrictedFilesAreAskedAboutOnce()
{
    QFETCH(bool, copy);
    auto window = makeWindow();
    const QString first = addInput(*window, QStringLiteral("first.pdf"), "RESTRICTED");
    addInput(*window, QStringLiteral("plain.pdf"), "plain");
    const QString second = addInput(*window, QStringLiteral("second.pdf"), "RESTRICTED");
    saveToFolder(*window, path(QStringLiteral("out")));
    // Only a Yes is queued; with nothing queued the question gets its default, No.
    if (copy)
        m_dialogs.messageAnswers.enqueue(Dialogs::ResultYes);
    click(*window);
    const QStringList messages = closingMessages(m_dialogs);
    QCOMPARE(messages.size(), 2);
    // One question for both files, asked after the other files are done.
    QCOMPARE(messages.at(0),
             QStringLiteral("2 files do not allow changes by their author's settings. Make "
                            "image-free copies anyway? The copies keep the same restrictions."));
    // The question is Yes/No.
    QCOMPARE(m_dialogs.callsOf(QStringLiteral("message")).first().flags, Dialogs::YesNo);
    QVERIFY(QFile::exists(path(QStringLiteral("out/plain_NoImg.pdf"))));
    // Both restricted files follow the single answer.
    QCOMPARE(QFile::exists(path(QStringLiteral("out/first_NoImg.pdf"))), copy);
    QCOMPARE(QFile::exists(path(QStringLiteral("out/second_NoImg.pdf"))), copy);
    if (copy)
        QCOMPARE(messages.at(1), QStringLiteral("Done."));
    else
        QCOMPARE(messages.at(1),
                 QStringLiteral("Done.\r\n\r\n2 of 3 files could not be processed:\r\n") + first +
                     QStringLiteral(": Its author's settings do not allow changes.\r\n") + second +
                     QStringLiteral(": Its author's settings do not allow changes."));
    verifyAtRest(*window);
}

void BatchRunTest::fullDiskRunsTheToolFromMemory_data()
{
    QTest::addColumn<bool>("fromMemory");
    QTest::newRow("run from memory") << true;
    QTest::newRow("no other way") << false;
}

// A cache on a full disk is no fault of the program: no error report; the
// tool runs from memory, and only when it cannot is one plain reason given.
void BatchRunTest::fullDiskRunsTheToolFromMemory()
{
    QFETCH(bool, fromMemory);
    const QString cache = path(QStringLiteral("cache"));
    QVERIFY(QDir().mkpath(cache));
    QProcess mount;
    // tmpfs, 64 KB, mounted over the cache folder so it can be filled.
    mount.start(QStringLiteral("mount"),
                {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                 QStringLiteral("size=64k,mode=0755"), QStringLiteral("tmpfs"), cache});
    const bool mounted = mount.waitForFinished() && mount.exitStatus() == QProcess::NormalExit &&
                         mount.exitCode() == 0;
    const auto unmount = qScopeGuard([&] {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {cache});
    });
    if (!mounted)
        QSKIP("A small file system cannot be mounted here (needs root and the right to mount).");
    // Filled to the last block.
    QFile filler(cache + QStringLiteral("/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    // Writes 4096-byte blocks until a write or a flush falls short, which leaves no room for the
    // tool file.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();

    auto window = makeWindow();
    // Set after makeWindow and before the click.
    window->batch().environment().runFromMemory = fromMemory;
    const QString a = addInput(*window, QStringLiteral("a.pdf"), "alpha");
    const QString b = addInput(*window, QStringLiteral("b.pdf"), "beta");
    saveToFolder(*window, path(QStringLiteral("out")));
    click(*window);
    if (fromMemory) {
        QCOMPARE(closingMessages(m_dialogs), QStringList{QStringLiteral("Done.")});
        QCOMPARE(runs().size(), 2);
        for (const FakeTool::Run& run : runs())
            QVERIFY2(run.program.startsWith(QStringLiteral("/proc/self/fd/")),
                     qPrintable(run.program));
        QCOMPARE(contentOf(path(QStringLiteral("out/a_NoImg.pdf"))), QByteArray("alpha"));
        QCOMPARE(contentOf(path(QStringLiteral("out/b_NoImg.pdf"))), QByteArray("beta"));
    } else {
        const QString tool = QDir::toNativeSeparators(Provisioning::ToolPathIn(toolFolder()));
        // One plain reason naming the tool file, and every file listed below it.
        QCOMPARE(closingMessages(m_dialogs),
                 QStringList{QStringLiteral("Done.\r\n\r\nThe tool is not available: there is no "
                                            "room on the disk for the tool file ") +
                             tool +
                             QStringLiteral(".\r\n2 of 2 files could not be processed:\r\n") + a +
                             QStringLiteral("\r\n") + b});
        // No run at all.
        QVERIFY(runs().isEmpty());
    }
    // Never the internal error report.
    for (const QString& text : m_dialogs.messageTexts())
        QVERIFY2(!text.contains(QLatin1String("Please email")), qPrintable(text));
    verifyAtRest(*window);
}

// Supplies main, builds the application object the widgets need, and runs every test slot in
// declaration order.
QTEST_MAIN(BatchRunTest)
#include "tst_batchrun.moc"
