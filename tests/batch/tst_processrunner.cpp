/*
 * Drives RunAndWaitFor, which starts a command line, waits for it while showing progress, and
 * returns a RunOutcome with start status, exit code, crash and abandon flags, captured output,
 * window style and process id. Each test runs a short shell command or a script that writeScript
 * puts in the shared temporary folder, while a RecordingIndicator keeps every text and value the
 * wait shows. WaitOptions supplies the pass interval, an abandon callback, a callback given the
 * started id, a memory limit and a descriptor to keep open. processExists and processRuns check
 * from outside whether a started process is still there.
 */
#include "RecordingIndicator.h"
#include "batch/ProcessRunner.h"
#include "core/PlatformError.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cerrno>
#include <csignal>

using namespace Shell32;
using namespace std::chrono_literals;

class ProcessRunnerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void waitTextsAndNudges_data();
    void waitTextsAndNudges();
    void returnsAsSoonAsTheProcessEnds();
    void countingStopsWhenTheProcessEndsUnderADialog();
    void resultIsTheExitCodeAndStderrIsKept();
    void startFailure_data();
    void startFailure();
    void argumentsArriveAsGiven();
    void windowStyle_data();
    void windowStyle();
    void abandonedWaitEndsTheProcess();
    void indicatorFailureEndsTheProcessAndIsThrown();
    void processEndsWithTheProgram();
    void memoryLimitBoundsTheProcess_data();
    void memoryLimitBoundsTheProcess();
    void standardOutputIsKeptWithinItsLimit_data();
    void standardOutputIsKeptWithinItsLimit();

private:
    QString writeScript(const QString& name, const QByteArray& body);
    // Signal 0 only probes: success, or any error other than ESRCH (such as EPERM for another
    // user's process), means the id is still taken; a zombie passes too, which is why processRuns
    // exists.
    static bool processExists(qint64 pid) { return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH; }
    // Running, not merely a zombie waiting for whoever adopted it.
    static bool processRuns(qint64 pid);

    // One temporary folder for the whole test object, so scripts, stop files and records from all
    // tests and rows sit side by side and are removed with it.
    QTemporaryDir m_folder;
};

// Writes body after a /bin/sh shebang and makes the file owner-executable, so the runner can start
// it directly by path; returns an empty path when the file cannot be created.
QString ProcessRunnerTest::writeScript(const QString& name, const QByteArray& body)
{
    const QString path = m_folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("#!/bin/sh\n" + body);
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// The empty row checks that no caption means no leading ", " while counting, and that the bar is
// then restored to "Progress Bar" instead of an empty text.
void ProcessRunnerTest::waitTextsAndNudges_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("restored");
    QTest::newRow("file caption") << "Processing: plan.pdf"
                                  << "Processing: plan.pdf";
    QTest::newRow("empty caption") << ""
                                   << "Progress Bar";
}

// A process that runs until the bar has counted 460 passes beyond the first
// 50: the texts count up without a gap and the nudges land at 50, 200, 350.
void ProcessRunnerTest::waitTextsAndNudges()
{
    QFETCH(QString, caption);
    QFETCH(QString, restored);
    // The data tag keeps each row's stop file apart; a file left by the first row would otherwise
    // end the second row's wait at once.
    const QString stop = m_folder.filePath(QStringLiteral("stop-") + QTest::currentDataTag());
    RecordingIndicator bar;
    const QString lastCount = QStringLiteral("Please wait.. 460");
    // Called for each text the bar receives; once count 460 is shown the stop file appears and the
    // shell loop notices it within one 5 ms sleep. With a 1 ms pass a few more counts can follow,
    // so the checks below accept any length past 461.
    bar.onText = [&](const QString& text) {
        if (text.endsWith(lastCount)) {
            QFile file(stop);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    };
    // "sh" fills $0 of the -c script, so the stop path arrives as $1.
    const QStringList commandLine = {QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                                     QStringLiteral("while [ ! -e \"$1\" ]; do sleep 0.005; done"),
                                     QStringLiteral("sh"), stop};
    const RunOutcome run =
        RunAndWaitFor(commandLine, HiddenWindow, &bar, caption, 25, 4, WaitOptions{1ms, {}, {}});
    QVERIFY(run.started);
    QCOMPARE(run.result, 0);
    // Counts 0 to 460 are 461 texts, and the restored caption adds one more.
    QVERIFY(bar.texts.size() > 461);
    QCOMPARE(bar.texts.last(), restored);
    const QString lead = caption.isEmpty() ? QString() : caption + QStringLiteral(", ");
    // Each text before the last must carry exactly its own index as count, so no pass was skipped
    // or shown twice.
    for (int i = 0; i < bar.texts.size() - 1; ++i)
        QCOMPARE(bar.texts.at(i), lead + QStringLiteral("Please wait.. ") + QString::number(i));
    // The count shown is the pass minus 50, so the last counted text, at index size - 2, gives the
    // last pass. Nudges fall at 50, 200, 350 and on, so 1 + (lastPass - 50) / 150 of them were
    // reached: counting up to 462 gives lastPass 512 and 1 + 3 = 4 values, 25 to 31.
    const int lastPass = int(bar.texts.size() - 2) + 50;
    // As in the indicator tests, a start of 25 with 4 files steps by 2, since 2.5 rounds half to
    // even.
    const QList<double> all = {25, 27, 29, 31, 33};
    QCOMPARE(bar.values, all.mid(0, 1 + (lastPass - 50) / 150));
}

void ProcessRunnerTest::returnsAsSoonAsTheProcessEnds()
{
    // With a pass of an hour, any wait for a pass would hang the test.
    RecordingIndicator bar;
    const RunOutcome run =
        RunAndWaitFor({QStringLiteral("/bin/true")}, HiddenWindow, &bar,
                      QStringLiteral("Processing: a.pdf"), 50, 2, WaitOptions{1h, {}, {}});
    QCOMPARE(run.result, 0);
    // Only the restored caption is shown: the process ended before the first pass, so no count
    // text was written, yet the caption is still put back.
    QCOMPARE(bar.texts, QStringList{QStringLiteral("Processing: a.pdf")});
    QVERIFY(bar.values.isEmpty());
}

// A dialog opened during the wait (its own event loop) holds the wait open
// after the tool has ended; the bar must stop counting at that moment.
void ProcessRunnerTest::countingStopsWhenTheProcessEndsUnderADialog()
{
    RecordingIndicator bar;
    bool dialogShown = false;
    QStringList textsWhenDialogClosed;
    // The first count text opens a nested event loop for 1.5 s, as a modal dialog would; the 0.4 s
    // command ends inside it, so the runner's finish handling must run there, and the texts are
    // copied when that loop quits.
    bar.onText = [&](const QString& text) {
        // Texts shown while the nested loop runs re-enter this callback; the flag keeps it to one
        // loop.
        if (dialogShown || !text.endsWith(QLatin1String("Please wait.. 0")))
            return;
        dialogShown = true;
        QEventLoop dialog;
        QTimer::singleShot(1500ms, &dialog, &QEventLoop::quit);
        dialog.exec();
        textsWhenDialogClosed = bar.texts;
    };
    const RunOutcome run = RunAndWaitFor(
        {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("sleep 0.4")},
        HiddenWindow, &bar, QStringLiteral("Processing: a.pdf"), 0, 1, WaitOptions{1ms, {}, {}});
    QCOMPARE(run.result, 0);
    QVERIFY(dialogShown);
    // The tool ended long before the dialog closed: by then the bar was back
    // to its caption, and nothing was counted after that.
    QCOMPARE(textsWhenDialogClosed.last(), QStringLiteral("Processing: a.pdf"));
    QCOMPARE(bar.texts, textsWhenDialogClosed);
    // A second caption would mean the restore ran again once the nested loop returned.
    QCOMPARE(bar.texts.count(QStringLiteral("Processing: a.pdf")), 1);
}

void ProcessRunnerTest::resultIsTheExitCodeAndStderrIsKept()
{
    // Writes one line to each stream and exits 7, so the exit code must become the result and the
    // two streams must be kept apart.
    const QString tool = writeScript(QStringLiteral("fails"),
                                     "echo 'to stdout'\necho 'The file is damaged.' >&2\nexit 7\n");
    // A null indicator and an empty caption are accepted when no progress is to be shown.
    const RunOutcome run = RunAndWaitFor({tool}, HiddenWindow, nullptr, {}, 0, 1);
    QVERIFY(run.started);
    QVERIFY(!run.crashed);
    QCOMPARE(run.result, 7);
    QCOMPARE(run.errorOutput, QByteArray("The file is damaged.\n"));
    QCOMPARE(run.output, QByteArray("to stdout\n"));

    // The shell sends itself SIGKILL, so there is no exit code and the outcome is marked crashed.
    const RunOutcome killed = RunAndWaitFor(
        {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("kill -9 $$")},
        HiddenWindow, nullptr, {}, 0, 1);
    QVERIFY(killed.crashed);
}

// Each row names the errno the failed start should report: an empty program name and a name not
// found on PATH give ENOENT like a missing path, and a folder gives EACCES.
void ProcessRunnerTest::startFailure_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("number");
    QTest::newRow("missing program") << m_folder.filePath(QStringLiteral("no-such-tool")) << ENOENT;
    QTest::newRow("no program named") << "" << ENOENT;
    QTest::newRow("missing from PATH") << "tarnwell-no-such-tool-anywhere" << ENOENT;
    QTest::newRow("a folder") << m_folder.path() << EACCES;
}

void ProcessRunnerTest::startFailure()
{
    QFETCH(QString, program);
    QFETCH(int, number);
    RecordingIndicator bar;
    const RunOutcome run =
        RunAndWaitFor({program, QStringLiteral("-draft")}, HiddenWindow, &bar,
                      QStringLiteral("Processing: a.pdf"), 0, 1, WaitOptions{1h, {}, {}});
    QVERIFY(!run.started);
    // StartErrorBase plus the errno gives the result, which the next check requires to be
    // negative, unlike the exit codes seen in the other tests.
    QCOMPARE(run.result, StartErrorBase + number);
    QVERIFY(run.result < 0);
    QVERIFY(!run.startError.isEmpty());
    // A start that fails shows nothing on the bar, not even the restored caption.
    QVERIFY(bar.texts.isEmpty());
    QVERIFY(bar.values.isEmpty());
}

void ProcessRunnerTest::argumentsArriveAsGiven()
{
    const QString record = m_folder.filePath(QStringLiteral("arguments"));
    // The tool writes every argument after the first, each NUL-terminated, into the record file
    // the first one names; its own name contains a space, so the program path must not be split
    // either.
    const QString tool = writeScript(QStringLiteral("echo args"),
                                     "out=$1; shift\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; "
                                     "done > \"$out\"\n");
    const QString marker = m_folder.filePath(QStringLiteral("marker"));
    // Spaces, quotes, a line break, command substitution, a glob, an empty string, non-ASCII text
    // and backslashes must all reach the tool unchanged, none interpreted by a shell.
    const QStringList arguments = {QStringLiteral("-draft"),
                                   QStringLiteral("/in/a b  c.pdf"),
                                   QStringLiteral("\"quoted\" 'single'"),
                                   QStringLiteral("line\nbreak"),
                                   QStringLiteral("-o"),
                                   QStringLiteral("$(touch %1)").arg(marker),
                                   QStringLiteral("`touch %1`; touch %1 && echo").arg(marker),
                                   QStringLiteral("*"),
                                   QString(),
                                   QStringLiteral("ünï cödé €.pdf"),
                                   QStringLiteral("back\\slash\\\\")};
    const RunOutcome run =
        RunAndWaitFor(QStringList{tool, record} + arguments, HiddenWindow, nullptr, {}, 0, 1);
    QCOMPARE(run.result, 0);
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Splitting on NUL leaves an empty piece after the last terminator, removed next; the empty
    // argument stays as its own empty element.
    QStringList received = QString::fromUtf8(file.readAll()).split(QChar(0));
    QCOMPARE(received.takeLast(), QString());
    QCOMPARE(received, arguments);
    // Had either substitution run, the marker file would exist.
    QVERIFY(!QFile::exists(marker));
}

void ProcessRunnerTest::windowStyle_data()
{
    // Absent, negative and too large styles become 6; 0, 3 and 6 are kept.
    QTest::addColumn<std::optional<int>>("given");
    QTest::addColumn<int>("used");
    QTest::newRow("missing") << std::optional<int>() << 6;
    QTest::newRow("-1") << std::optional<int>(-1) << 6;
    QTest::newRow("7") << std::optional<int>(7) << 6;
    QTest::newRow("0 hidden") << std::optional<int>(0) << 0;
    QTest::newRow("3") << std::optional<int>(3) << 3;
    QTest::newRow("6") << std::optional<int>(6) << 6;
}

void ProcessRunnerTest::windowStyle()
{
    QFETCH(std::optional<int>, given);
    QFETCH(int, used);
    QCOMPARE(NormalisedWindowStyle(given), used);
    const RunOutcome run = RunAndWaitFor({QStringLiteral("/bin/true")}, given, nullptr, {}, 0, 1);
    // The outcome reports the style actually used, the same as NormalisedWindowStyle gives.
    QCOMPARE(run.windowStyle, used);
    QCOMPARE(run.result, 0);
}

void ProcessRunnerTest::abandonedWaitEndsTheProcess()
{
    RecordingIndicator bar;
    int asked = 0;
    QElapsedTimer clock;
    clock.start();
    // exec makes sleep itself the runner's child, so the id in the outcome is the sleeping
    // process. The callback is asked each pass and answers yes at its fifth call, long before the
    // first count at pass 50.
    const RunOutcome run = RunAndWaitFor(
        {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("exec sleep 30")},
        HiddenWindow, &bar, QStringLiteral("Processing: a.pdf"), 0, 1,
        WaitOptions{1ms, [&] { return ++asked >= 5; }, {}});
    // Well under the 30 s sleep, so the process was ended rather than waited out.
    QVERIFY(clock.elapsed() < 20000);
    QVERIFY(run.started);
    QVERIFY(run.abandoned);
    QCOMPARE(asked, 5);
    // processExists also sees zombies, so this shows the process was ended and reaped.
    QVERIFY(!processExists(run.processId));
    QCOMPARE(bar.texts, QStringList{QStringLiteral("Processing: a.pdf")});
}

void ProcessRunnerTest::indicatorFailureEndsTheProcessAndIsThrown()
{
    RecordingIndicator bar;
    const QString pidFile = m_folder.filePath(QStringLiteral("pid"));
    qint64 startedId = 0;
    // $0 is the pid file; exec keeps the written pid valid for the sleep that replaces the shell.
    const auto run = [&] {
        // A count of 0 divides by zero at the first nudge, 50 passes in.
        RunAndWaitFor({QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                       QStringLiteral("echo $$ > \"$0\"; exec sleep 30"), pidFile},
                      HiddenWindow, &bar, QStringLiteral("cap"), 0, 0,
                      WaitOptions{1ms, {}, [&](qint64 id) { startedId = id; }});
    };
    QElapsedTimer clock;
    clock.start();
    // The PlatformError from the indicator leaves RunAndWaitFor; the checks after it show the
    // process was still ended and the bar restored.
    QVERIFY_THROWS_EXCEPTION(PlatformError, run());
    QVERIFY(clock.elapsed() < 20000);
    QFile file(pidFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const qint64 pid = file.readAll().trimmed().toLongLong();
    QVERIFY(pid > 0);
    // The caller learns the id although the wait threw.
    QCOMPARE(startedId, pid);
    QVERIFY(!processExists(pid));
    // The caption is put back even though the wait ended by exception.
    QCOMPARE(bar.texts.last(), QStringLiteral("cap"));
}

bool ProcessRunnerTest::processRuns(qint64 pid)
{
    // A missing /proc entry means the process is gone or already reaped.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The state letter follows ") " after the command name, which may itself contain ')', hence
    // the last one; Z marks a zombie.
    const qsizetype end = line.lastIndexOf(')');
    return end > 0 && line.size() > end + 2 && line.at(end + 2) != 'Z';
}

void ProcessRunnerTest::processEndsWithTheProgram()
{
    // The host runs the command through the runner and is killed as a crash,
    // the out-of-memory killer or a logout would end it. The command is asked
    // to stop (SIGTERM), so it can tidy up, and says so in the marker.
    const QString pidFile = m_folder.filePath(QStringLiteral("child.pid"));
    const QString marker = m_folder.filePath(QStringLiteral("asked"));
    QProcess host;
    // The TERM trap writes the marker, ends the background sleep and exits; sleeping in the
    // background and waiting lets the trap run at once, where a foreground sleep would hold it
    // back until the sleep ended.
    host.start(QStringLiteral(TARNWELL_RUN_HOST),
               {QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                QStringLiteral("trap 'echo asked > \"$1\"; kill $!; exit 0' TERM; "
                               "echo $$ > \"$0\"; sleep 60 & wait"),
                pidFile, marker});
    QVERIFY(host.waitForStarted());
    // The pid is written after the trap is set, so once the file has content the command is ready
    // to be asked.
    QTRY_VERIFY_WITH_TIMEOUT(QFile(pidFile).size() > 0, 10000);
    QFile file(pidFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const qint64 child = file.readAll().trimmed().toLongLong();
    QVERIFY(child > 0);
    QVERIFY(processRuns(child));
    // SIGKILL cannot be caught, so the host gets no chance to stop its child itself.
    QVERIFY(::kill(pid_t(host.processId()), SIGKILL) == 0);
    QVERIFY(host.waitForFinished());
    // If a check below fails, the child is still killed so it cannot outlive the test.
    const auto stopChild = qScopeGuard([&] { ::kill(pid_t(child), SIGKILL); });
    // Waits up to 5 s for the child to stop running after the host's death.
    QTRY_VERIFY_WITH_TIMEOUT(!processRuns(child), 5000);
    QFile asked(marker);
    QVERIFY2(asked.open(QIODevice::ReadOnly), "the command was not asked to stop");
    QCOMPARE(asked.readAll().trimmed(), QByteArray("asked"));
}

void ProcessRunnerTest::memoryLimitBoundsTheProcess_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QByteArray>("seen"); // what `ulimit -v` says in the process, in KiB
    // A limit of 0 leaves the process unlimited.
    QTest::newRow("none") << qint64(0) << QByteArray("unlimited");
    // 256 MiB is 268435456 bytes, which ulimit -v shows as 262144 KiB.
    QTest::newRow("256 MB") << qint64(256) * 1024 * 1024 << QByteArray("262144");
    QTest::newRow("half the machine")
        << DefaultMemoryLimit() << QByteArray::number(DefaultMemoryLimit() / 1024);
}

void ProcessRunnerTest::memoryLimitBoundsTheProcess()
{
    QFETCH(qint64, limit);
    QFETCH(QByteArray, seen);
    WaitOptions options;
    options.memoryLimit = limit;
    const RunOutcome run = RunAndWaitFor(
        {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("ulimit -v >&2")},
        HiddenWindow, nullptr, {}, 0, 1, options);
    QVERIFY(run.started);
    QCOMPARE(run.result, 0);
    QCOMPARE(run.errorOutput.trimmed(), seen);
}

// Creates a QCoreApplication without a GUI, so the runner's timers and event loops have an
// application.
QTEST_GUILESS_MAIN(ProcessRunnerTest)
#include "tst_processrunner.moc"

// The tool's standard output is read as it comes (a full pipe would stall a
// talkative tool) and kept up to 64 KiB, its start whole.
void ProcessRunnerTest::standardOutputIsKeptWithinItsLimit_data()
{
    // Rows sit below, at and far above the 64 KiB limit; the first line pushes the middle row past
    // it too.
    QTest::addColumn<int>("bytes");
    QTest::newRow("a line") << 30;
    QTest::newRow("just the limit") << 64 * 1024;
    QTest::newRow("far past it, both streams") << 1024 * 1024;
}

void ProcessRunnerTest::standardOutputIsKeptWithinItsLimit()
{
    QFETCH(int, bytes);
    // One line, then bytes x's on standard output and as many y's on standard error, made from
    // /dev/zero through tr.
    const QString script =
        QStringLiteral("echo 'image-only pages: 1 of 2'; head -c %1 /dev/zero | tr '\\0' x; "
                       "head -c %1 /dev/zero | tr '\\0' y >&2; exit 0")
            .arg(bytes);
    const RunOutcome run = RunAndWaitFor({QStringLiteral("/bin/sh"), QStringLiteral("-c"), script},
                                         HiddenWindow, nullptr, {}, 0, 1);
    QCOMPARE(run.result, 0);
    QVERIFY(!run.abandoned);
    // 25 bytes including the newline.
    const QByteArray first = "image-only pages: 1 of 2\n";
    // The 1 MiB row keeps 65536 bytes, the 25-byte line and 65511 x's; the 30-byte row keeps all
    // 55.
    QCOMPARE(run.output.size(), std::min<qsizetype>(first.size() + bytes, 64 * 1024));
    QVERIFY(run.output.startsWith(first));
    // Everything after the first line is x, so no standard error bytes were mixed in and the kept
    // part is the start.
    QCOMPARE(run.output.count('x'), run.output.size() - first.size());
    // Standard error has its own 64 KiB limit: the middle row's 65536 y's are kept whole.
    QCOMPARE(run.errorOutput.size(), std::min(bytes, 64 * 1024));
}
