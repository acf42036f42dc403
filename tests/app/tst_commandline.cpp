/*
 * Tests the command-line layer. ReadCommandLine turns arguments and a working folder into a
 * CommandLineRequest: an action, cleaned absolute paths, run options and an error text.
 * AnswerCommandLine turns help, version and refusals into output and an exit code. The built
 * program is also run as a child process, with and without a reachable display. ListPathsOnStart
 * must fill a Form1's list as a drop of the same items does. init builds a fresh temporary tree
 * before each test and marks its Locked folder unreadable in m_reader, which the listing test
 * installs through FolderReader::Override.
 */
#include "app/Form1.h"
#include "app/StartPaths.h"
#include "cli/CommandLine.h"
#include "filelist/FileListModel.h"
#include "filelist/FolderStandIns.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSettings.h"
#include "ui_Form1.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

// The program's command line: what it reads, what it answers, and how the
// paths it names reach the list.
class CommandLineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs init before each test function and before each of its data rows.
    void init();
    void readsTheCommandLine_data();
    void readsTheCommandLine();
    void readsTheRunOptions_data();
    void readsTheRunOptions();
    void readsShowScannedText_data();
    void readsShowScannedText();
    void answersWithoutAWindow_data();
    void answersWithoutAWindow();
    void programAnswersWhereNoWindowSystemIsReachable_data();
    void programAnswersWhereNoWindowSystemIsReachable();
    void windowWithoutAnyDisplay();
    void qtOptionsReachTheWindowSystem();
    void programStaysUpWhateverThePaths();
    void pathsAreListedAsADropOfThemIs_data();
    void pathsAreListedAsADropOfThemIs();
    void pathsAreListedOnceTheWindowIsUp();

private:
    // Valid only after init has created m_tree.
    QString root() const { return m_tree->path(); }
    QStringList relativeList(const Form1& window) const;
    void drop(Form1& window, const QStringList& paths);
    QStringList atRoot(QStringList paths) const;

    TestSettings m_settings;
    ScriptedDialogs m_dialogs;
    SortedFolderReader m_reader;
    // One folder for the whole test object, given to each Form1 as its program folder.
    QTemporaryDir m_programFolder;
    // A unique_ptr, so init can replace the tree for each test; the earlier folder is removed when
    // it is replaced.
    std::unique_ptr<QTemporaryDir> m_tree;
};

namespace
{

// It only needs to serve as an absolute base, and the folder does not have to exist. Relative
// arguments are joined to it and cleaned, so "../up.pdf" gives "/home/user/up.pdf".
const QString Work = QStringLiteral("/home/user/Documents");

// The real program, run with arguments under an environment.
struct Run {
    // The defaults, -1 and CrashExit, stand for a program that did not end within the timeout.
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out;
    QString err;
};

// Waits at most 30 s. On a timeout the process is killed and the defaults are returned. Output is
// decoded with the local 8-bit encoding after the process ends.
Run runProgram(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TARNWELL_PROGRAM), arguments);
    Run run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.status = process.exitStatus();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// An environment in which opening any window fails at once: the X platform
// with no display to reach.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Forcing X with neither DISPLAY nor WAYLAND_DISPLAY set means any try to open a window fails.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

} // namespace

void CommandLineTest::init()
{
    // The settings and the recorded dialog calls are cleared, so no test sees what an earlier one
    // left.
    m_settings.clear();
    m_dialogs.calls.clear();
    m_tree = std::make_unique<QTemporaryDir>();
    // Names with spaces, a leading dash, non-ASCII letters, shell quoting and glob characters, a
    // newline and a backslash, plus "~$" and dot names inside Folder, a nested folder and an empty
    // one.
    makeTree(root(),
             {"a.pdf", "b c.pdf", "notes.txt", "-dash.pdf", "ünï ✓.pdf", "quote'\"$`.pdf",
              "new\nline.pdf", "star*?[].pdf", "back\\slash.pdf", "Folder/x.pdf", "Folder/y.txt",
              "Folder/~$t.pdf", "Folder/.h.pdf", "Folder/Sub/z.pdf", "Locked/u.pdf", "Empty/"});
    // m_reader lives across tests, so its failures are cleared and set again. Locked exists on
    // disk but is reported as PermissionDenied.
    m_reader.failing.clear();
    m_reader.failing.insert(QDir::cleanPath(root() + QStringLiteral("/Locked")),
                            FolderReader::PermissionDenied);
}

void CommandLineTest::readsTheCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("paths");

    // Actions are stored as int, so the column and QFETCH use one plain type.
    const int open = CommandLineRequest::OpenWindow;
    const int help = CommandLineRequest::ShowHelp;
    const int version = CommandLineRequest::ShowVersion;
    const int refuse = CommandLineRequest::Refuse;
    const QString w = Work + QLatin1Char('/');

    QTest::newRow("nothing") << QStringList{} << open << QStringList{};
    QTest::newRow("files and a folder in their order")
        << QStringList{"a.pdf", "b c.pdf", "SomeFolder"} << open
        << QStringList{w + "a.pdf", w + "b c.pdf", w + "SomeFolder"};
    QTest::newRow("absolute paths kept")
        << QStringList{"/tmp/x.pdf", "/"} << open << QStringList{"/tmp/x.pdf", "/"};
    // "Sub/../b.pdf" cleans to Work/b.pdf, and "../up.pdf" leaves Work for its parent.
    QTest::newRow("dots and doubled separators cleaned")
        << QStringList{"./a.pdf", "Sub/../b.pdf", "Sub//c.pdf", "../up.pdf"} << open
        << QStringList{w + "a.pdf", w + "b.pdf", w + "Sub/c.pdf", "/home/user/up.pdf"};
    QTest::newRow("trailing separator of a folder")
        << QStringList{"SomeFolder/"} << open << QStringList{w + "SomeFolder"};
    // Empty arguments are skipped and add no path.
    QTest::newRow("empty arguments name nothing")
        << QStringList{"", "a.pdf", ""} << open << QStringList{w + "a.pdf"};
    QTest::newRow("names with any characters")
        << QStringList{"ünï ✓.pdf", "new\nline.pdf", "star*?[].pdf", "quote'\"$`.pdf", " "} << open
        << QStringList{w + "ünï ✓.pdf", w + "new\nline.pdf", w + "star*?[].pdf",
                       w + "quote'\"$`.pdf", w + " "};
    QTest::newRow("a lone dash is a name") << QStringList{"-"} << open << QStringList{w + "-"};
    QTest::newRow("after a double dash all are names")
        << QStringList{"--", "-dash.pdf", "--help"} << open
        << QStringList{w + "-dash.pdf", w + "--help"};
    // Qt's options that take a value ("-style", "-platform", "-qwindowtitle") take the next
    // argument with them. "-reverse" takes none, and "--session=abc" carries its value inside.
    QTest::newRow("Qt's options and their values are no paths")
        << QStringList{"-style",   "Fusion", "a.pdf",         "-platform",     "xcb",
                       "-reverse", "b.pdf",  "--session=abc", "-qwindowtitle", "T"}
        << open << QStringList{w + "a.pdf", w + "b.pdf"};

    QTest::newRow("--help") << QStringList{"--help"} << help << QStringList{};
    QTest::newRow("-h") << QStringList{"-h"} << help << QStringList{};
    // Help wins over paths.
    QTest::newRow("help among paths") << QStringList{"a.pdf", "--help"} << help << QStringList{};
    QTest::newRow("--version") << QStringList{"--version"} << version << QStringList{};
    QTest::newRow("-v") << QStringList{"-v"} << version << QStringList{};

    QTest::newRow("unknown long option") << QStringList{"--bogus"} << refuse << QStringList{};
    QTest::newRow("unknown short option") << QStringList{"a.pdf", "-x"} << refuse << QStringList{};
    // A leading dash makes it an option unless it comes after "--".
    QTest::newRow("a name that looks like an option")
        << QStringList{"-dash.pdf"} << refuse << QStringList{};
    QTest::newRow("letters are not bundled") << QStringList{"-hv"} << refuse << QStringList{};
    QTest::newRow("value for a switch") << QStringList{"--version=2"} << refuse << QStringList{};
    QTest::newRow("Qt option without its value")
        << QStringList{"-platform"} << refuse << QStringList{};
    // The unknown option is refused even though help follows it.
    QTest::newRow("unknown option before help")
        << QStringList{"--bogus", "--help"} << refuse << QStringList{};
}

void CommandLineTest::readsTheCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QStringList, paths);
    const CommandLineRequest request =
        ReadCommandLine(QStringList{QStringLiteral("tarnwell")} + arguments, Work);
    QCOMPARE(int(request.action), action);
    QCOMPARE(request.paths, paths);
    // The error text is empty exactly when the request is not refused.
    QCOMPARE(request.error.isEmpty(), action != CommandLineRequest::Refuse);
}

void CommandLineTest::readsTheRunOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("outputFolder");
    QTest::addColumn<bool>("besideOriginals");
    QTest::addColumn<bool>("verbose");
    QTest::addColumn<QString>("error");

    const int run = CommandLineRequest::RunWithoutWindow;
    const int refuse = CommandLineRequest::Refuse;
    const int help = CommandLineRequest::ShowHelp;
    QTest::newRow("stored choice")
        << QStringList{"--run", "a.pdf"} << run << "" << false << false << "";
    // The relative value is resolved against Work and its trailing separator dropped: "../Out/"
    // gives "/home/user/Out".
    QTest::newRow("output folder, relative")
        << QStringList{"--run", "--output-folder", "../Out/", "a.pdf"} << run << "/home/user/Out"
        << false << false << "";
    QTest::newRow("output folder with =")
        << QStringList{"--output-folder=/srv/out", "--run", "a.pdf"} << run << "/srv/out" << false
        << false << "";
    QTest::newRow("beside originals, verbose")
        << QStringList{"--run", "--beside-originals", "--verbose", "a.pdf"} << run << "" << true
        << true << "";
    // --run counts even after the paths.
    QTest::newRow("an option after the paths")
        << QStringList{"a.pdf", "--run"} << run << "" << false << false << "";
    QTest::newRow("options after a double dash are names")
        << QStringList{"--run", "--", "--verbose"} << run << "" << false << false << "";
    QTest::newRow("an unknown option beside --run")
        << QStringList{"--run", "--bogus-free", "--help"} << refuse << "" << false << false
        << "Unknown option 'bogus-free'.";
    QTest::newRow("help among paths, no run")
        << QStringList{"a.pdf", "--help"} << help << "" << false << false << "";
    // Help and version stand alone; beside other options they are a usage error.
    QTest::newRow("help with --run") << QStringList{"--run", "--help", "a.pdf"} << refuse << ""
                                     << false << false << "--help cannot be combined with --run.";
    // -v is version, never verbose, so beside --run it is refused.
    QTest::newRow("-v meant as verbose")
        << QStringList{"--run", "-v", "a.pdf"} << refuse << "" << false << false
        << "--version cannot be combined with --run.";
    QTest::newRow("version with verbose")
        << QStringList{"--version", "--verbose"} << refuse << "" << false << false
        << "--version cannot be combined with --verbose.";
    QTest::newRow("help and version") << QStringList{"-h", "-v"} << refuse << "" << false << false
                                      << "--help cannot be combined with --version.";
    // A Qt option does not count as combined with --version.
    QTest::newRow("version with a Qt option")
        << QStringList{"-v", "-platform", "offscreen"} << int(CommandLineRequest::ShowVersion) << ""
        << false << false << "";
    QTest::newRow("-0 without --run") << QStringList{"-0", "a.pdf"} << refuse << "" << false
                                      << false << "--null is used with --run.";
    QTest::newRow("both output options")
        << QStringList{"--run", "--output-folder", "Out", "--beside-originals", "a.pdf"} << refuse
        << "" << false << false << "--output-folder and --beside-originals exclude each other.";
    QTest::newRow("output folder without its value")
        << QStringList{"--run", "a.pdf", "--output-folder"} << refuse << "" << false << false
        << "Missing value after '--output-folder'.";
    QTest::newRow("empty output folder")
        << QStringList{"--run", "--output-folder", "", "a.pdf"} << refuse << "" << false << false
        << "--output-folder needs a folder.";
    // The empty argument is no path, so --run has nothing to process.
    QTest::newRow("nothing to process")
        << QStringList{"--run", "--verbose", ""} << refuse << "" << false << false
        << "--run needs files or folders to process.";
    QTest::newRow("output folder without --run")
        << QStringList{"--output-folder", "Out", "a.pdf"} << refuse << "" << false << false
        << "--output-folder is used with --run.";
    QTest::newRow("beside originals without --run")
        << QStringList{"--beside-originals"} << refuse << "" << false << false
        << "--beside-originals is used with --run.";
}

void CommandLineTest::readsTheRunOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, outputFolder);
    QFETCH(bool, besideOriginals);
    QFETCH(bool, verbose);
    QFETCH(QString, error);
    const CommandLineRequest request =
        ReadCommandLine(QStringList{QStringLiteral("tarnwell")} + arguments, Work);
    QCOMPARE(int(request.action), action);
    QCOMPARE(request.error, error);
    QCOMPARE(request.outputFolder, outputFolder);
    QCOMPARE(request.besideOriginals, besideOriginals);
    QCOMPARE(request.verbose, verbose);
    // An accepted run always carries at least one path.
    if (action == CommandLineRequest::RunWithoutWindow)
        QVERIFY(!request.paths.isEmpty());
}

void CommandLineTest::readsShowScannedText_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("showScannedText");
    QTest::addColumn<QString>("error");
    const int run = CommandLineRequest::RunWithoutWindow;
    QTest::newRow("asked for") << QStringList{"--run", "--show-scanned-text", "a.pdf"} << run
                               << true << "";
    QTest::newRow("after the paths")
        << QStringList{"--run", "a.pdf", "--show-scanned-text"} << run << true << "";
    QTest::newRow("not asked for") << QStringList{"--run", "a.pdf"} << run << false << "";
    // After "--", the option's spelling is a file name.
    QTest::newRow("a name after a double dash")
        << QStringList{"--run", "--", "--show-scanned-text"} << run << false << "";
    QTest::newRow("without --run")
        << QStringList{"--show-scanned-text", "a.pdf"} << int(CommandLineRequest::Refuse) << false
        << "--show-scanned-text is used with --run.";
}

void CommandLineTest::readsShowScannedText()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(bool, showScannedText);
    QFETCH(QString, error);
    const CommandLineRequest request =
        ReadCommandLine(QStringList{QStringLiteral("tarnwell")} + arguments, Work);
    QCOMPARE(int(request.action), action);
    QCOMPARE(request.error, error);
    QCOMPARE(request.showScannedText, showScannedText);
}

void CommandLineTest::answersWithoutAWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // "usage" is a placeholder, replaced with the help text before comparing.
    QTest::newRow("help") << QStringList{"--help"} << 0 << "usage"
                          << "";
    QTest::newRow("version") << QStringList{"--version"} << 0
                             << "TestedName 9.8.7\n"
                                "Licence: GPL-3.0-or-later (GNU General Public License, "
                                "version 3 or later)\n"
                             << "";
    // A refusal goes to stderr with exit code 2: the error line, then a pointer to --help.
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << ""
                                    << "Unknown option 'bogus'.\nTry 'tarnwell --help'.\n";
    QTest::newRow("missing value") << QStringList{"-platform"} << 2 << ""
                                   << "Missing value after '-platform'.\nTry 'tarnwell --help'.\n";
}

void CommandLineTest::answersWithoutAWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // The destructor restores the application's name and version, so later tests see the originals
    // even when a check returns early.
    struct Names {
        QString name = QCoreApplication::applicationName();
        QString version = QCoreApplication::applicationVersion();
        ~Names()
        {
            QCoreApplication::setApplicationName(name);
            QCoreApplication::setApplicationVersion(version);
        }
    } restored;
    // The version answer is built from these: "TestedName 9.8.7".
    QCoreApplication::setApplicationName(QStringLiteral("TestedName"));
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
    const CommandLineAnswer answer =
        AnswerCommandLine(ReadCommandLine(QStringList{"tarnwell"} + arguments, Work));
    QCOMPARE(answer.exitCode, exitCode);

    // "usage" stands for the help text, checked here for what it must say.
    const QString usage = AnswerCommandLine(ReadCommandLine({"tarnwell", "-h"}, Work)).out;
    QVERIFY2(usage.startsWith(QStringLiteral("Usage: ")), qPrintable(usage));
    for (const char* shown :
         {"[paths...]", "-h, --help", "-v, --version", "images", "--run", "--output-folder <DIR>",
          "--beside-originals", "--verbose", "--show-scanned-text"})
        QVERIFY2(usage.contains(QLatin1String(shown)), shown);
    // Qt's options are accepted, not offered.
    for (const char* hidden : {"platform", "style", "session"})
        QVERIFY2(!usage.contains(QLatin1String(hidden)), hidden);
    QCOMPARE(answer.out, QString(out).replace(QStringLiteral("usage"), usage));
    QCOMPARE(answer.err, QString(err).replace(QStringLiteral("usage"), usage));
}

void CommandLineTest::programAnswersWhereNoWindowSystemIsReachable_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("outStart");
    QTest::addColumn<QString>("errStart");

    // The version comes from the build's macro and is checked only up to the licence line's start.
    const QString version =
        QStringLiteral("Tarnwell " TARNWELL_VERSION "\nLicence: GPL-3.0-or-later ");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: "
                            << "";
    QTest::newRow("-h with paths") << QStringList{"a.pdf", "-h"} << 0 << "Usage: "
                                   << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << version << "";
    QTest::newRow("-v") << QStringList{"-v"} << 0 << version << "";
    const QString tryHelp = QStringLiteral("\nTry 'tarnwell --help'.\n");
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << ""
                                    << "Unknown option 'bogus'." + tryHelp;
    QTest::newRow("unknown option among paths") << QStringList{"a.pdf", "-x", "b.pdf"} << 2 << ""
                                                << "Unknown option 'x'." + tryHelp;
    // A Qt option with its value before the unknown option must not hide the refusal.
    QTest::newRow("Qt's option does not hide an unknown one")
        << QStringList{"-platform", "offscreen", "--bogus"} << 2 << ""
        << "Unknown option 'bogus'." + tryHelp;
    QTest::newRow("-v with --run") << QStringList{"--run", "-v", "a.pdf"} << 2 << ""
                                   << "--version cannot be combined with --run." + tryHelp;
}

// Answers come before any window: run where none can open, the program
// still answers and ends with the right code.
void CommandLineTest::programAnswersWhereNoWindowSystemIsReachable()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, outStart);
    QFETCH(QString, errStart);
    const Run run = runProgram(arguments, withoutDisplay());
    QCOMPARE(run.status, QProcess::NormalExit);
    // The message on a mismatch shows stderr, where the reason is.
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
    QVERIFY2(outStart.isEmpty() ? run.out.isEmpty() : run.out.startsWith(outStart),
             qPrintable(run.out));
    QVERIFY2(errStart.isEmpty() ? run.err.isEmpty() : run.err.startsWith(errStart),
             qPrintable(run.err));
    // A refusal is two lines: what is wrong, and where help is.
    if (exitCode == 2)
        QCOMPARE(run.err.count(QLatin1Char('\n')), 2);
}

// Started where no display is named (over ssh): one line that says so and
// how to work without a window; no abort.
void CommandLineTest::windowWithoutAnyDisplay()
{
    QProcessEnvironment environment = withoutDisplay();
    // With no platform forced, Qt chooses its default, and the program must notice the missing
    // display itself and refuse with exit code 2.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Checked with no arguments and with one path.
    for (const QStringList& arguments : {QStringList{}, QStringList{QStringLiteral("a.pdf")}}) {
        const Run run = runProgram(arguments, environment);
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err, QStringLiteral("Tarnwell needs a desktop session (no display was found). "
                                         "To make copies without a window, use: tarnwell --run "
                                         "...\n"));
    }
}

// Qt's own options still reach it: told on the command line to draw
// offscreen, the program opens its window though no display is reachable.
void CommandLineTest::qtOptionsReachTheWindowSystem()
{
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    // "-platform offscreen" on the command line overrides the environment's xcb. A process still
    // running after 1.5 s has opened its window, so the test kills it.
    process.start(QStringLiteral(TARNWELL_PROGRAM),
                  {QStringLiteral("-platform"), QStringLiteral("offscreen"), root()});
    QVERIFY(process.waitForStarted());
    QVERIFY2(!process.waitForFinished(1500), process.readAllStandardError().constData());
    process.kill();
    process.waitForFinished();
}

// Missing files, folders that cannot be read, files of any kind and names
// with any characters: the program keeps running with its window.
void CommandLineTest::programStaysUpWhateverThePaths()
{
    // Drawn offscreen and started in the tree, so the relative names resolve there. A process
    // still alive after 3 s neither crashed nor quit.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(root());
    process.start(QStringLiteral(TARNWELL_PROGRAM),
                  {"gone.pdf", "notes.txt", "Locked", "Empty", "new\nline.pdf", "--", "-dash.pdf",
                   root() + "/Folder", "/dev/null"});
    QVERIFY(process.waitForStarted());
    QVERIFY2(!process.waitForFinished(3000), process.readAllStandardError().constData());
    process.kill();
    process.waitForFinished();
}

QStringList CommandLineTest::relativeList(const Form1& window) const
{
    // fileList() is not const, so the const window is cast to reach it.
    auto& list = const_cast<Form1&>(window).fileList();
    QStringList entries;
    // Entries are numbered from 1. Paths inside the tree lose the root prefix, and any other text
    // is kept as it stands.
    for (int i = 1; i <= list.EntryCount(); ++i) {
        const QString text = list.EntryText(i);
        entries.append(text.startsWith(root() + QLatin1Char('/')) ? text.mid(root().size() + 1)
                                                                  : text);
    }
    return entries;
}

QStringList CommandLineTest::atRoot(QStringList paths) const
{
    // Turns the tree-relative names into absolute paths, as a file manager hands them over.
    for (QString& path : paths)
        path = root() + QLatin1Char('/') + path;
    return paths;
}

// A drop of local files as a file manager makes it.
void CommandLineTest::drop(Form1& window, const QStringList& paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
    QWidget* viewport = window.controls().ListView1->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    // The view must accept the enter event, or the drop would not be delivered.
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &dropped);
    QVERIFY(dropped.isAccepted());
}

void CommandLineTest::pathsAreListedAsADropOfThemIs_data()
{
    // arguments: given in the tree's folder; dropped: what a file manager
    // hands over for the same items; expected: the list after either.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("expected");

    // The listing expected for Folder: the walk leaves out "~$t.pdf" but keeps y.txt and ".h.pdf",
    // and lists Sub's file after the folder's own.
    const QStringList folderFiles{"Folder/.h.pdf", "Folder/x.pdf", "Folder/y.txt",
                                  "Folder/Sub/z.pdf"};
    QTest::newRow("files in their order")
        << QStringList{"b c.pdf", "a.pdf"} << QStringList{"b c.pdf", "a.pdf"}
        << QStringList{"b c.pdf", "a.pdf"};
    QTest::newRow("files and a folder")
        << QStringList{"a.pdf", "Folder", "b c.pdf"} << QStringList{"a.pdf", "Folder", "b c.pdf"}
        << QStringList{"a.pdf"} + folderFiles + QStringList{"b c.pdf"};
    // Naming Sub after Folder lists z.pdf twice, since the list keeps duplicates.
    QTest::newRow("a sub-folder after its folder")
        << QStringList{"Folder", "Folder/Sub"} << QStringList{"Folder", "Folder/Sub"}
        << folderFiles + QStringList{"Folder/Sub/z.pdf"};
    // A missing path is listed as given, not dropped.
    QTest::newRow("a missing file")
        << QStringList{"gone.pdf", "a.pdf"} << QStringList{"gone.pdf", "a.pdf"}
        << QStringList{"gone.pdf", "a.pdf"};
    QTest::newRow("a missing folder")
        << QStringList{"Gone/"} << QStringList{"Gone"} << QStringList{"Gone"};
    QTest::newRow("a file that is no PDF")
        << QStringList{"notes.txt"} << QStringList{"notes.txt"} << QStringList{"notes.txt"};
    // Named directly, a file that the folder walk skips is listed.
    QTest::newRow("a file the folder walk skips")
        << QStringList{"Folder/~$t.pdf"} << QStringList{"Folder/~$t.pdf"}
        << QStringList{"Folder/~$t.pdf"};
    QTest::newRow("a folder that cannot be read")
        << QStringList{"Locked", "a.pdf"} << QStringList{"Locked", "a.pdf"} << QStringList{"a.pdf"};
    QTest::newRow("an empty folder")
        << QStringList{"Empty", "a.pdf"} << QStringList{"Empty", "a.pdf"} << QStringList{"a.pdf"};
    QTest::newRow("the same file twice")
        << QStringList{"a.pdf", "a.pdf"} << QStringList{"a.pdf", "a.pdf"}
        << QStringList{"a.pdf", "a.pdf"};
    const QStringList odd{"ünï ✓.pdf", "quote'\"$`.pdf", "new\nline.pdf", "star*?[].pdf",
                          "back\\slash.pdf"};
    QTest::newRow("names with any characters") << odd << odd << odd;
    // The command line needs "--" before the name; a drop hands it over directly.
    QTest::newRow("a name starting with a dash")
        << QStringList{"--", "-dash.pdf"} << QStringList{"-dash.pdf"} << QStringList{"-dash.pdf"};
    QTest::newRow("dots and a trailing separator")
        << QStringList{"./Folder/../a.pdf", "Folder/Sub/"} << QStringList{"a.pdf", "Folder/Sub"}
        << QStringList{"a.pdf", "Folder/Sub/z.pdf"};
}

// Each command line against a drop of the same items on a second window:
// both lists come out the same, and as expected.
void CommandLineTest::pathsAreListedAsADropOfThemIs()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, expected);
    // m_reader, with its sorted order and the unreadable Locked, serves both windows for the rest
    // of the test.
    FolderReader::Override sorted(m_reader);

    Form1 started(m_dialogs, m_programFolder.path());
    const CommandLineRequest request =
        ReadCommandLine(QStringList{QStringLiteral("tarnwell")} + arguments, root());
    QCOMPARE(int(request.action), int(CommandLineRequest::OpenWindow));
    ListPathsOnStart(started, request.paths);
    // Listing ends later than ListPathsOnStart returns, so the comparison waits.
    QTRY_COMPARE(relativeList(started), expected);

    Form1 dropTarget(m_dialogs, m_programFolder.path());
    drop(dropTarget, atRoot(dropped));
    QTRY_COMPARE(relativeList(dropTarget), expected);
    // Neither window may have called the dialogs, whatever the paths were.
    QVERIFY(m_dialogs.calls.isEmpty());
}

void CommandLineTest::pathsAreListedOnceTheWindowIsUp()
{
    Form1 window(m_dialogs, m_programFolder.path());
    ListPathsOnStart(window, atRoot({"a.pdf", "Folder/Sub"}));
    // Nothing is listed yet when ListPathsOnStart returns; the entries appear once the event loop
    // runs.
    QCOMPARE(window.fileList().EntryCount(), 0);
    QTRY_COMPARE(relativeList(window), (QStringList{"a.pdf", "Folder/Sub/z.pdf"}));
}

QTEST_MAIN(CommandLineTest)
#include "tst_commandline.moc"
