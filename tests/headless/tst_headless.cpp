// `tarnwell --run`: the real program run without a window, its results
// checked with poppler-utils and qpdf.
#include "batch/BatchReport.h"
#include "pdf_checks.h"
#include "pdf_fixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using tarnwell::pdf_fixtures::Fixture;

namespace
{

// Settings as the window stores them, in the form the test writes.
using StoredSettings = QList<QPair<QString, QString>>;

// Exit code -1 with CrashExit remain when the run did not finish in time.
struct Run {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QByteArray out;
    QByteArray err;
};

// Splits on '\n' and drops the empty piece a final newline leaves: "a\nb\n" gives two lines, and
// empty text gives none.
QStringList linesOf(const QByteArray& text)
{
    QStringList lines = QString::fromLocal8Bit(text).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Every file under folder (relative path -> hash): what a run changed.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    // Keys are paths relative to folder, values SHA-256 hashes; a file that cannot be opened is
    // still listed, with an empty hash. QMap keeps the keys sorted, so comparisons do not depend
    // on the order of the walk.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    const QDir base(folder);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QByteArray hash;
        if (file.open(QIODevice::ReadOnly))
            hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        files.insert(base.relativeFilePath(path), hash);
    }
    return files;
}

} // namespace

class HeadlessRunTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void runs_data();
    void runs();
    void stopsOnSignal_data();
    void stopsOnSignal();
    void namesThatAreNotValidUtf8AreProcessed();
    void protectedFiles_data();
    void protectedFiles();
    void namesReachATerminalQuoted_data();
    void namesReachATerminalQuoted();
    void secondRunBesideOriginalsTakesNoResults();
    void summaryCarriesTheSizes();
    void progressLineShowsNamesWithoutObeyingThem_data();
    void progressLineShowsNamesWithoutObeyingThem();

private:
    QString root() const { return m_root->path(); }
    // Joins a path relative to the temporary tree onto its root.
    QString at(const QString& relative) const { return root() + QLatin1Char('/') + relative; }
    // The settings file the program reads, under the tree's config folder, which the environment
    // names as XDG_CONFIG_HOME.
    QString settingsFile() const { return at(QStringLiteral("config/Vantrel/Vantrel.conf")); }
    QString toolFile() const
    {
        // The file the program puts in its cache folder, named with the user id; each run must
        // leave it removed.
        return at(QStringLiteral("cache/tarnwell-%1/cpdf").arg(::getuid()));
    }
    // Puts the tree's path wherever the text holds {root}.
    QString withRoot(QString text) const { return text.replace(QStringLiteral("{root}"), root()); }
    void store(const StoredSettings& settings) const;
    Run run(const QStringList& arguments, const QProcessEnvironment& environment) const;
    QProcessEnvironment environment(bool unreachableDisplay) const;

    // Replaced in init, so each test function and each data row gets a tree of its own.
    std::unique_ptr<QTemporaryDir> m_root;
};

void HeadlessRunTest::initTestCase()
{
    // The checks call qpdf directly; the test case stops at once if either tool is not on PATH.
    for (const char* program : {"qpdf", "pdfimages"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(program)).isEmpty(), program);
}

// A tree of inputs, an empty output folder, a desktop, and configuration and
// cache folders of their own.
void HeadlessRunTest::init()
{
    // The previous tree is deleted when the pointer is reassigned.
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    for (const char* folder : {"A/Sub", "Out", "Stored", "home/Desktop", "config", "cache"})
        QVERIFY(QDir().mkpath(at(QLatin1String(folder))));
    // Three readable fixtures holding images and one damaged file, spread over the folder and its
    // subfolder.
    const QList<QPair<const char*, Fixture>> inputs{{"A/good1.pdf", Fixture::JpegImage},
                                                    {"A/good2.pdf", Fixture::LosslessImage},
                                                    {"A/damaged.pdf", Fixture::Damaged},
                                                    {"A/Sub/good3.pdf", Fixture::JpegImage}};
    for (const auto& [name, kind] : inputs)
        QVERIFY(tarnwell::pdf_fixtures::writeFixture(kind, at(QLatin1String(name)), 2));
    // Not a PDF: a folder given to a run leaves it out.
    QFile readme(at(QStringLiteral("A/Sub/readme.txt")));
    QVERIFY(readme.open(QIODevice::WriteOnly));
    QVERIFY(readme.write("Scans of 2024.\n") > 0);
}

void HeadlessRunTest::store(const StoredSettings& settings) const
{
    // With nothing to store, no settings file is created, as the rows that store nothing expect.
    if (settings.isEmpty())
        return;
    QSettings file(settingsFile(), QSettings::IniFormat);
    for (const auto& [key, value] : settings)
        file.setValue(QStringLiteral("Tarnwell/") + key, withRoot(value));
    file.sync();
    // Written out before the run, so a failed write fails the test before the program starts.
    QCOMPARE(file.status(), QSettings::NoError);
}

// No display of any kind, unless one that cannot be reached is asked for: a
// run that tried to open a window would then fail.
QProcessEnvironment HeadlessRunTest::environment(bool unreachableDisplay) const
{
    // Starts from the caller's environment and removes display and XDG variables, so the user's
    // own settings, cache and desktop folder are never reached.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CONFIG_HOME",
                             "XDG_CACHE_HOME", "XDG_DESKTOP_DIR"})
        environment.remove(QLatin1String(name));
    // With HOME in the tree and XDG_DESKTOP_DIR removed, the desktop is the tree's home/Desktop.
    environment.insert(QStringLiteral("HOME"), at(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), at(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), at(QStringLiteral("cache")));
    if (unreachableDisplay) {
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":97"));
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("nowhere-97"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    return environment;
}

Run HeadlessRunTest::run(const QStringList& arguments, const QProcessEnvironment& environment) const
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // Relative arguments such as A/good1.pdf are resolved against the tree.
    process.setWorkingDirectory(root());
    process.start(QStringLiteral(TARNWELL_PROGRAM), arguments);
    Run result;
    // Waits up to 120 s; a run still going is killed and returned with the defaults, which then
    // fails any exit-code check.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitCode();
    result.status = process.exitStatus();
    // Both streams are read whole after the exit.
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// A file of an old archive, named in another encoding, named directly and
// met in a folder: processed under its bytes, its result named with them,
// and the lines for scripts carry the same bytes.
void HeadlessRunTest::namesThatAreNotValidUtf8AreProcessed()
{
    // POSIX calls on raw bytes, because the names hold 0xe9 alone, which is not valid UTF-8.
    const QByteArray folder = QFile::encodeName(at(QStringLiteral("Old")));
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
    // The literal is split so that "e" is not read as one more hex digit of \xe9; a hex escape
    // takes every hex digit that follows.
    QVERIFY(::mkdir((folder + "/Ann\xe9"
                              "e")
                        .constData(),
                    0755) == 0);
    QFile fixture(at(QStringLiteral("A/good1.pdf")));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const QByteArray pdf = fixture.readAll();
    const QByteArray direct = folder + "/caf\xe9.pdf";
    const QByteArray walked = folder + "/Ann\xe9"
                                       "e/r\xe9sum\xe9.pdf";
    for (const QByteArray& name : {direct, walked}) {
        // O_EXCL makes the open fail if the name already exists, so each file is certainly new.
        const int file = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(file >= 0);
        QCOMPARE(::write(file, pdf.constData(), size_t(pdf.size())), ssize_t(pdf.size()));
        ::close(file);
    }
    // The arguments reach the program as bytes through the shell.
    QProcess process;
    process.setProcessEnvironment(environment(false));
    process.setWorkingDirectory(root());
    // sh -c takes the third argument as $0, the program's path. printf turns \351 into the raw
    // byte, so both names reach the program unchanged.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("exec \"$0\" --run --beside-originals --verbose "
                                  "\"$(printf 'Old/caf\\351.pdf')\" \"$(printf 'Old/Ann\\351e')\""),
                   QStringLiteral(TARNWELL_PROGRAM)});
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitCode(), 0);
    const QByteArray out = process.readAllStandardOutput();
    const QByteArray directResult = folder + "/caf\xe9_NoImg.pdf";
    const QByteArray walkedResult = folder + "/Ann\xe9"
                                             "e/r\xe9sum\xe9_NoImg.pdf";
    // With --verbose, standard output names each result with its raw bytes, the direct file first,
    // then the one found in the folder.
    QCOMPARE(out, directResult + '\n' + walkedResult + '\n');
    // Each result, checked under a plain name.
    for (const QByteArray& result : {directResult, walkedResult}) {
        const QString plain = at(QStringLiteral("checked.pdf"));
        // checked.pdf is reused for each result and removed after its checks.
        QVERIFY2(::rename(result.constData(), QFile::encodeName(plain).constData()) == 0,
                 result.constData());
        QCOMPARE(pdf_checks::imageCount(plain), std::optional<int>(0));
        QVERIFY(pdf_checks::qpdfCheckPasses(plain));
        QVERIFY(QFile::remove(plain));
    }
}

void HeadlessRunTest::protectedFiles_data()
{
    // How the call is made: a shell command run with the program as $0.
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QStringList>("err"); // patterns, one a line
    // The options shared by the rows; each row appends its own.
    const QString run = QStringLiteral("\"$0\" --run --output-folder Out ");
    // Three protected files, with the unprotected good1.pdf among them.
    const QString four = QStringLiteral(" P/alpha.pdf P/beta.pdf A/good1.pdf P/gamma.pdf");
    // pw.txt holds beta and alpha, so alpha, beta and good1 are written and gamma fails: exit 1.
    QTest::newRow("password file, two passwords over four files")
        << run + "--password-file pw.txt" + four << false << 1
        << QStringList{"alpha", "beta", "good1"}
        << QStringList{"\\{root\\}/P/gamma\\.pdf: It is protected by a password, and no "
                       "password given opens it\\.",
                       "tarnwell: 1 of 4 files could not be processed; 3 written: .* smaller\\)\\."};
    QTest::newRow("no password given")
        << run + four << false << 1 << QStringList{"good1"}
        << QStringList{".*/alpha\\.pdf: It is protected by a password, and none was given\\.",
                       ".*/beta\\.pdf: It is protected by a password, and none was given\\.",
                       ".*/gamma\\.pdf: It is protected by a password, and none was given\\.",
                       "tarnwell: 3 of 4 files could not be processed; 1 written: .* smaller\\)\\."};
    // Loosened with chmod 644 first: the run stops before any file with exit 2 and writes nothing.
    QTest::newRow("password file readable by others")
        << "chmod 644 pw.txt && " + run + "--password-file pw.txt" + four << false << 2
        << QStringList{}
        << QStringList{"--password-file: \\{root\\}/pw\\.txt may be read by others; make it "
                       "readable by you alone \\(chmod 600\\)\\.",
                       "Try 'tarnwell --help'\\."};
    QTest::newRow("asked on the terminal")
        << run + "--ask-password P/alpha.pdf A/good1.pdf" << true << 0
        << QStringList{"alpha", "good1"} << QStringList{};
    QTest::newRow("asked without a terminal")
        << run + "--ask-password P/alpha.pdf </dev/null" << false << 2 << QStringList{}
        << QStringList{"tarnwell: --ask-password needs a terminal on standard input\\."};
    // An empty user password opens the file, but its permissions forbid changes; without
    // --allow-restricted it fails.
    QTest::newRow("restricted, refused") << run + "P/restricted.pdf" << false << 1
                                         << QStringList{}
                                         << QStringList{".*/restricted\\.pdf: The input PDF is "
                                                        "encrypted and its permissions do not "
                                                        "allow changes\\.",
                                                        "tarnwell: 1 of 1 file could not be "
                                                        "processed; 0 written\\."};
    QTest::newRow("restricted, allowed")
        << run + "--allow-restricted P/restricted.pdf" << false << 0 << QStringList{"restricted"}
        << QStringList{"tarnwell: 1 file written: .* smaller\\)\\."};
}

// Protected files with real encryption: passwords from a file no one else
// may read, or asked on the terminal; restricted files copied when allowed.
// Each copy keeps its protection and holds no picture.
void HeadlessRunTest::protectedFiles()
{
    QFETCH(QString, call);
    QFETCH(bool, terminal);
    QFETCH(int, exitCode);
    QFETCH(QStringList, written);
    QFETCH(QStringList, err);
    QVERIFY(QDir().mkpath(at(QStringLiteral("P"))));
    const QString source = at(QStringLiteral("A/good2.pdf"));
    // The user and owner passwords, the key length in bits and any further qpdf options for one
    // protected copy of good2.pdf.
    struct Protected {
        const char* name;
        const char* user;
        const char* owner;
        const char* bits;
        QStringList extra;
    };
    const QList<Protected> files{{"alpha", "alpha", "alpha-owner", "256", {}},
                                 {"beta", "beta", "beta-owner", "128", {"--use-aes=y"}},
                                 {"gamma", "gamma", "gamma-owner", "256", {}},
                                 {"restricted", "", "keeper", "256", {"--modify=none"}}};
    for (const Protected& file : files) {
        QStringList arguments{QStringLiteral("--encrypt"), QLatin1String(file.user),
                              QLatin1String(file.owner), QLatin1String(file.bits)};
        arguments << file.extra << QStringLiteral("--") << source
                  << at(QStringLiteral("P/%1.pdf").arg(QLatin1String(file.name)));
        // Each input is made with qpdf --encrypt, so the program meets real encryption.
        QCOMPARE(QProcess::execute(QStringLiteral("qpdf"), arguments), 0);
    }
    QFile passwords(at(QStringLiteral("pw.txt")));
    QVERIFY(passwords.open(QIODevice::WriteOnly));
    // The passwords are in a different order from the files named.
    passwords.write("beta\nalpha\n");
    passwords.close();
    // Readable and writable by the owner alone; the program refuses the file otherwise, as the row
    // using chmod 644 shows.
    QVERIFY(passwords.setPermissions(QFile::ReadOwner | QFile::WriteOwner));

    QProcess process;
    process.setProcessEnvironment(environment(false));
    process.setWorkingDirectory(root());
    if (terminal) {
        QProcessEnvironment withProgram = environment(false);
        withProgram.insert(QStringLiteral("TW"), QStringLiteral(TARNWELL_PROGRAM));
        process.setProcessEnvironment(withProgram);
        QString command = call;
        // script runs the command in a shell of its own with no program argument for $0, so the
        // path is passed in the TW variable.
        command.replace(QStringLiteral("\"$0\""), QStringLiteral("\"$TW\""));
        // The answer is typed once the question is on the terminal.
        process.start(QStringLiteral("script"),
                      {QStringLiteral("-qec"), command, QStringLiteral("/dev/null")});
        QVERIFY(process.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        QByteArray seen;
        // Reads what the terminal shows until the prompt appears, each wait at most 1 s and all of
        // them at most 60 s.
        while (!seen.contains("Enter it") && waited.elapsed() < 60000) {
            process.waitForReadyRead(1000);
            seen += process.readAllStandardOutput();
        }
        QVERIFY2(seen.contains("alpha.pdf is protected by a password"), seen.constData());
        // Written to script's standard input, which reaches the program through the terminal.
        process.write("alpha\n");
        QVERIFY(process.waitForFinished(120000));
        seen += process.readAllStandardOutput();
        // Typed without echo: the password is never shown.
        QVERIFY2(!seen.contains("alpha\r") && !seen.contains("alpha\n"), seen.constData());
    } else {
        // The program's path becomes $0 of the shell command.
        process.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), call, QStringLiteral(TARNWELL_PROGRAM)});
        QVERIFY(process.waitForFinished(120000));
    }
    const QByteArray stderrText = process.readAllStandardError();
    // On a wrong exit code the failure message shows what the program wrote to stderr.
    QVERIFY2(process.exitCode() == exitCode, stderrText.constData());
    // Under script, stderr also goes to the terminal and so into standard output, so stderr lines
    // are checked only in the rows without a terminal.
    if (!terminal) {
        const QStringList lines = linesOf(stderrText);
        QCOMPARE(lines.size(), err.size());
        for (qsizetype i = 0; i < err.size(); ++i) {
            // {root} in a pattern becomes the tree's path, escaped, so the path is matched
            // literally.
            const QString pattern = QString(err.at(i)).replace(
                QStringLiteral("\\{root\\}"), QRegularExpression::escape(root()));
            QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(pattern))
                         .match(lines.at(i))
                         .hasMatch(),
                     qPrintable(lines.at(i)));
        }
        // No password may appear at the end of a line of stderr.
        for (const char* secret : {"alpha", "beta"})
            QVERIFY(!stderrText.contains(QByteArray(secret) + '\n'));
    }
    // Out holds exactly the results the row names, each ending in _NoImg.pdf.
    QStringList made = QDir(at(QStringLiteral("Out"))).entryList(QDir::Files);
    made.sort();
    QStringList expected;
    for (const QString& name : written)
        expected << name + QStringLiteral("_NoImg.pdf");
    expected.sort();
    QCOMPARE(made, expected);
    // Each copy keeps its protection: it opens with its own password only,
    // and holds no picture.
    for (const Protected& file : files) {
        const QString copy =
            at(QStringLiteral("Out/%1_NoImg.pdf").arg(QLatin1String(file.name)));
        // Copies the row did not write are skipped.
        if (!QFile::exists(copy))
            continue;
        QProcess check;
        check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), copy});
        QVERIFY(check.waitForFinished());
        // A file with a user password: qpdf must refuse to check its copy without that password
        // and accept it with the password. The restricted file has none and skips this.
        if (*file.user) {
            QVERIFY2(check.exitCode() != 0, file.name); // needs its password
            QCOMPARE(QProcess::execute(QStringLiteral("qpdf"),
                                       {QStringLiteral("--password=") + QLatin1String(file.user),
                                        QStringLiteral("--check"), copy}),
                     0);
        }
        // Decrypted with the owner password into plain.pdf so its images can be counted.
        const QString plain = at(QStringLiteral("plain.pdf"));
        QCOMPARE(QProcess::execute(QStringLiteral("qpdf"),
                                   {QStringLiteral("--password=") + QLatin1String(file.owner),
                                    QStringLiteral("--decrypt"), copy, plain}),
                 0);
        QCOMPARE(pdf_checks::imageCount(plain), std::optional<int>(0));
        QFile::remove(plain);
    }
}

void HeadlessRunTest::namesReachATerminalQuoted_data()
{
    QTest::addColumn<QString>("how"); // "terminal", "pipe" or "null"
    QTest::newRow("a terminal") << "terminal";
    QTest::newRow("a pipe") << "pipe";
    QTest::newRow("a pipe, records ended by NUL") << "null";
}

// Failing files whose names hold an escape sequence and a line break: a
// terminal sees them quoted as ls quotes them, so nothing in a name reaches
// it as a command and every record keeps to one line; a pipe gets the bytes,
// and with -0 each record ends with NUL.
void HeadlessRunTest::namesReachATerminalQuoted()
{
    QFETCH(QString, how);
    // One name holds an escape sequence, the other a line break; both files are damaged so that
    // their names appear in failure records.
    const QString red = at(QStringLiteral("A/bad\x1b[31mred.pdf"));
    const QString broken = at(QStringLiteral("A/line\nbreak.pdf"));
    for (const QString& name : {red, broken})
        QVERIFY(tarnwell::pdf_fixtures::writeFixture(Fixture::Damaged, name, 1));
    QProcessEnvironment environment = this->environment(false);
    environment.insert(QStringLiteral("TW"), QStringLiteral(TARNWELL_PROGRAM));
    // The names are passed in variables, so the command line needs no quoting of their bytes.
    environment.insert(QStringLiteral("N1"), red);
    environment.insert(QStringLiteral("N2"), broken);
    // -- ends the options before the names; 2>&1 puts failure records and summary into the one
    // stream read below. -0 is given only in the NUL row.
    const QString call = QStringLiteral("exec \"$TW\" --run --output-folder Out %1 -- \"$N1\" "
                                        "\"$N2\" 2>&1")
                             .arg(how == QLatin1String("null") ? QStringLiteral("-0") : QString());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(root());
    // Under script, standard output is a terminal; under sh it is a pipe.
    if (how == QLatin1String("terminal"))
        process.start(QStringLiteral("script"),
                      {QStringLiteral("-qec"), call, QStringLiteral("/dev/null")});
    else
        process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), call});
    QVERIFY(process.waitForFinished(120000));
    // Both files fail, so the exit code is 1.
    QCOMPARE(process.exitCode(), 1);
    const QByteArray said = process.readAllStandardOutput();
    const QByteArray rawRed = QFile::encodeName(red);
    const QByteArray rawBroken = QFile::encodeName(broken);
    const QByteArray summary = "tarnwell: 2 of 2 files could not be processed; 0 written.";
    if (how == QLatin1String("terminal")) {
        // The name's escape never comes through; the progress line's own
        // "\r\033[K" clears do.
        QVERIFY2(!said.contains("\x1b[31m"), said.constData());
        QVERIFY2(said.contains(QFile::encodeName(at(QStringLiteral("A/"))).prepend('\'') +
                               "bad'$'\\033''[31mred.pdf': "),
                 said.constData());
        // The line break appears as '$'\n'' inside the quoted name, so each record keeps to one
        // line.
        QVERIFY2(said.contains("line'$'\\n''break.pdf': "), said.constData());
        QVERIFY(said.contains(summary));
    } else {
        // Raw bytes, the line break inside a name included: a script that
        // must handle any name reads NUL-ended records.
        const QByteArray end = how == QLatin1String("null") ? QByteArray(1, '\0') : "\n";
        QVERIFY2(said.startsWith(rawRed + ": "), said.constData());
        // The second record must start right after the first record's end.
        const qsizetype second = said.indexOf(end + rawBroken + ": ");
        QVERIFY2(second > 0, said.constData());
        // With newline ends, the name's own line break makes splitting on '\n' unreliable, so only
        // the summary at the very end is checked.
        if (end == "\n") {
            QVERIFY2(said.endsWith(summary + '\n'), said.constData());
            return;
        }
        // Three pieces: two failure records, then the summary, which ends with '\n' and has no NUL
        // after it.
        const QList<QByteArray> records = said.split('\0');
        QCOMPARE(records.size(), 3);
        QVERIFY(records.at(0).startsWith(rawRed + ": "));
        QVERIFY(records.at(1).startsWith(rawBroken + ": "));
        QCOMPARE(records.at(2), summary + '\n');
    }
}

// As from cron: the same folder run twice with its results beside the
// originals. The second run takes no result as an input, fails nothing and
// says how many earlier results it left out.
void HeadlessRunTest::secondRunBesideOriginalsTakesNoResults()
{
    // A copy of good1.pdf makes the folder hold two PDF files beside readme.txt.
    QVERIFY(QFile::copy(at(QStringLiteral("A/good1.pdf")), at(QStringLiteral("A/Sub/good1.pdf"))));
    const QStringList arguments{"--run", "--beside-originals", "--verbose", "A/Sub"};
    const Run first = run(arguments, environment(false));
    QVERIFY2(first.exitCode == 0, first.err.constData());
    QCOMPARE(linesOf(first.out),
             (QStringList{at("A/Sub/good1_NoImg.pdf"), at("A/Sub/good3_NoImg.pdf")}));
    // Taken after the first run, so its results are part of what the second must leave as it is.
    const QMap<QString, QByteArray> afterFirst = snapshot(at(QStringLiteral("A/Sub")));

    const Run second = run(arguments, environment(false));
    QCOMPARE(second.status, QProcess::NormalExit);
    QVERIFY2(second.exitCode == 0, second.err.constData());
    // The second run names the same two results again.
    QCOMPARE(linesOf(second.out), linesOf(first.out));
    const QStringList err = linesOf(second.err);
    QVERIFY2(!err.isEmpty(), second.err.constData());
    QCOMPARE(err.first(), QStringLiteral("tarnwell: 2 earlier results (names ending in _NoImg "
                                         "beside their originals) were left out."));
    // Only the names are compared: no file was added to or removed from the folder.
    QCOMPARE(snapshot(at(QStringLiteral("A/Sub"))).keys(), afterFirst.keys());
    // Nowhere in the tree is a result made from a result.
    for (const QString& path : snapshot(root()).keys())
        QVERIFY2(!path.contains(QLatin1String("_NoImg_NoImg")), qPrintable(path));
}

// The summary's totals are those of the files: every input before, every
// result after.
void HeadlessRunTest::summaryCarriesTheSizes()
{
    const Run done =
        run({"--run", "--output-folder", "Out", "A/good1.pdf", "A/good2.pdf"}, environment(false));
    QVERIFY2(done.exitCode == 0, done.err.constData());
    const qint64 before = QFileInfo(at(QStringLiteral("A/good1.pdf"))).size() +
                          QFileInfo(at(QStringLiteral("A/good2.pdf"))).size();
    const qint64 after = QFileInfo(at(QStringLiteral("Out/good1_NoImg.pdf"))).size() +
                         QFileInfo(at(QStringLiteral("Out/good2_NoImg.pdf"))).size();
    QVERIFY(after > 0 && after < before);
    // Rounded half up in integer arithmetic by adding before/2 before dividing: with before 1000
    // and after 333, (667*100+500)/1000 gives 67.
    const qint64 percent = ((before - after) * 100 + before / 2) / before;
    // Exactly one line of stderr, whose sizes are the program's own SizeText of the totals.
    QCOMPARE(linesOf(done.err),
             QStringList{QStringLiteral("tarnwell: 2 files written: %1 before, %2 after (%3 % "
                                        "smaller).")
                             .arg(SizeText(before), SizeText(after))
                             .arg(std::min<qint64>(percent, 99))});
}

void HeadlessRunTest::runs_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<StoredSettings>("settings");
    QTest::addColumn<bool>("unreachableDisplay");
    QTest::addColumn<int>("exitCode");
    // Relative to the tree: every result the run must write, and no other.
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QStringList>("out");
    // Patterns, each matching one whole line of stderr, in order.
    QTest::addColumn<QStringList>("err");

    // Escaped braces, because each err entry is a regular expression; runs() replaces this text
    // with the tree's path.
    const QString root = QStringLiteral("\\{root\\}");
    const StoredSettings none;
    // What the copies saved: the totals before and after.
    const QString sizes =
        QStringLiteral(": [0-9.]+ (bytes|kB|MB) before, [0-9.]+ (bytes|kB|MB) after "
                       "\\(\\d+ % smaller\\)\\.");
    const QString twoWritten = QStringLiteral("tarnwell: 2 files written") + sizes;
    const QString oneWritten = QStringLiteral("tarnwell: 1 file written") + sizes;
    QTest::newRow("output folder")
        << QStringList{"--run", "--output-folder", "Out", "A/good1.pdf", "A/good2.pdf"} << none
        << false << 0 << QStringList{"Out/good1_NoImg.pdf", "Out/good2_NoImg.pdf"} << QStringList{}
        << QStringList{twoWritten};
    QTest::newRow("beside originals, results named")
        << QStringList{"--run", "--beside-originals", "--verbose",
                       "--",    "A/good1.pdf",        "A/Sub/good3.pdf"}
        << none << false << 0 << QStringList{"A/good1_NoImg.pdf", "A/Sub/good3_NoImg.pdf"}
        << QStringList{"{root}/A/good1_NoImg.pdf", "{root}/A/Sub/good3_NoImg.pdf"}
        << QStringList{twoWritten};
    // Option3 True with a stored folder: the result goes to that folder.
    QTest::newRow("stored folder") << QStringList{"--run", "A/good1.pdf"}
                                   << StoredSettings{{"Option3", "True"},
                                                     {"Option4", "False"},
                                                     {"Output Folder", "{root}/Stored/"}}
                                   << false << 0 << QStringList{"Stored/good1_NoImg.pdf"}
                                   << QStringList{} << QStringList{oneWritten};
    // Option4 True: the result goes beside the original, and the stored folder /nowhere/ is not
    // used.
    QTest::newRow("stored beside originals")
        << QStringList{"--run", "A/good2.pdf"}
        << StoredSettings{{"Option3", "False"}, {"Option4", "True"}, {"Output Folder", "/nowhere/"}}
        << false << 0 << QStringList{"A/good2_NoImg.pdf"} << QStringList{}
        << QStringList{oneWritten};
    // No settings file at all: the result goes to the tree's home/Desktop.
    QTest::newRow("nothing stored: the desktop folder")
        << QStringList{"--run", "A/good1.pdf"} << none << false << 0
        << QStringList{"home/Desktop/good1_NoImg.pdf"} << QStringList{} << QStringList{oneWritten};
    // --output-folder wins over stored settings that would put the result beside its original.
    QTest::newRow("option given over the stored one")
        << QStringList{"--run", "--output-folder", "Out", "A/good1.pdf"}
        << StoredSettings{{"Option3", "False"}, {"Option4", "True"}} << false << 0
        << QStringList{"Out/good1_NoImg.pdf"} << QStringList{} << QStringList{oneWritten};
    // With --verbose, the non-PDF file found in the folder is counted on stderr.
    QTest::newRow("a folder gives its PDF files, the rest counted")
        << QStringList{"--run", "--output-folder", "Out", "--verbose", "A/Sub"} << none << false
        << 0 << QStringList{"Out/good3_NoImg.pdf"} << QStringList{"{root}/Out/good3_NoImg.pdf"}
        << QStringList{"tarnwell: 1 other file in the folders was left out: its name does not "
                       "end in \\.pdf\\.",
                       oneWritten};
    // Without --verbose, the same folder gives no line about the left-out file.
    QTest::newRow("a folder with a text file")
        << QStringList{"--run", "--output-folder", "Out", "A/Sub"} << none << false << 0
        << QStringList{"Out/good3_NoImg.pdf"} << QStringList{} << QStringList{oneWritten};
    // A non-PDF named directly is tried and fails; \S.* accepts whatever reason is given, and the
    // exit code is 1.
    QTest::newRow("a text file named directly is taken as given")
        << QStringList{"--run", "--output-folder", "Out", "A/Sub/readme.txt", "A/Sub/good3.pdf"}
        << none << false << 1 << QStringList{"Out/good3_NoImg.pdf"} << QStringList{}
        << QStringList{root + "/A/Sub/readme\\.txt: \\S.*",
                       "tarnwell: 1 of 2 files could not be processed; 1 written" + sizes};
    // Among four files, the damaged one and the missing one fail, in the order given, and the two
    // good ones are written.
    QTest::newRow("a damaged file among good ones")
        << QStringList{"--run",       "--output-folder", "Out",           "--verbose",
                       "A/good1.pdf", "A/damaged.pdf",   "A/missing.pdf", "A/good2.pdf"}
        << none << false << 1 << QStringList{"Out/good1_NoImg.pdf", "Out/good2_NoImg.pdf"}
        << QStringList{"{root}/Out/good1_NoImg.pdf", "{root}/Out/good2_NoImg.pdf"}
        << QStringList{root + "/A/damaged\\.pdf: \\S.*",
                       root + "/A/missing\\.pdf: The input file does not exist\\.",
                       "tarnwell: 2 of 4 files could not be processed; 2 written" + sizes};
    // An unreachable display still lets the run finish.
    QTest::newRow("a display that cannot be reached")
        << QStringList{"--run", "--output-folder", "Out", "A/good1.pdf"} << none << true << 0
        << QStringList{"Out/good1_NoImg.pdf"} << QStringList{} << QStringList{oneWritten};

    // The usage errors end with exit code 2, no results and this last line.
    const QString tryHelp = QStringLiteral("Try 'tarnwell --help'\\.");
    QTest::newRow("unknown option")
        << QStringList{"--run", "--bogus", "A/good1.pdf"} << none << false << 2 << QStringList{}
        << QStringList{} << QStringList{"Unknown option 'bogus'\\.", tryHelp};
    QTest::newRow("both output options")
        << QStringList{"--run", "--output-folder", "Out", "--beside-originals", "A/good1.pdf"}
        << none << false << 2 << QStringList{} << QStringList{}
        << QStringList{"--output-folder and --beside-originals exclude each other\\.", tryHelp};
    QTest::newRow("a missing output folder")
        << QStringList{"--run", "--output-folder", "Gone", "A/good1.pdf"} << none << false << 2
        << QStringList{} << QStringList{}
        << QStringList{"tarnwell: --output-folder: " + root + "/Gone is no existing folder\\."};
    QTest::newRow("an output folder that is a file")
        << QStringList{"--run", "--output-folder", "A/good1.pdf", "A/good2.pdf"} << none << false
        << 2 << QStringList{} << QStringList{}
        << QStringList{"tarnwell: --output-folder: " + root +
                       "/A/good1\\.pdf is no existing folder\\."};
    // The stored folder does not exist: nothing is written, and the message names the stored path.
    QTest::newRow("a missing stored folder")
        << QStringList{"--run", "A/good1.pdf"}
        << StoredSettings{{"Option3", "True"}, {"Output Folder", "{root}/Gone/"}} << false << 2
        << QStringList{} << QStringList{}
        << QStringList{"tarnwell: the output folder in the settings, " + root +
                       "/Gone/, does not exist; give --output-folder DIR or --beside-originals\\."};
    // Neither option chosen in the settings and none given: exit code 2.
    QTest::newRow("no place stored")
        << QStringList{"--run", "A/good1.pdf"}
        << StoredSettings{{"Option3", "False"}, {"Option4", "False"}} << false << 2 << QStringList{}
        << QStringList{}
        << QStringList{"tarnwell: no place for the results is chosen in the settings; give "
                       "--output-folder DIR or --beside-originals\\."};
    QTest::newRow("nothing to process")
        << QStringList{"--run", "--beside-originals"} << none << false << 2 << QStringList{}
        << QStringList{} << QStringList{"--run needs files or folders to process\\.", tryHelp};
    // --verbose without --run is refused with exit code 2.
    QTest::newRow("a run option without --run")
        << QStringList{"--verbose", "A/good1.pdf"} << none << true << 2 << QStringList{}
        << QStringList{} << QStringList{"--verbose is used with --run\\.", tryHelp};
}

void HeadlessRunTest::runs()
{
    QFETCH(QStringList, arguments);
    QFETCH(StoredSettings, settings);
    QFETCH(bool, unreachableDisplay);
    QFETCH(int, exitCode);
    QFETCH(QStringList, results);
    QFETCH(QStringList, out);
    QFETCH(QStringList, err);

    // Stored before the snapshot, so the settings file itself is what must not change.
    store(settings);
    const QMap<QString, QByteArray> configBefore = snapshot(at(QStringLiteral("config")));
    // The inputs before the run, compared below with results beside originals removed.
    const QMap<QString, QByteArray> inputsBefore = snapshot(at(QStringLiteral("A")));

    const Run done = run(arguments, environment(unreachableDisplay));
    QCOMPARE(done.status, QProcess::NormalExit);
    // On a wrong exit code the failure message shows stderr.
    QVERIFY2(done.exitCode == exitCode, done.err.constData());

    // Read, never written: the settings file byte for byte, and nothing
    // added beside it.
    QCOMPARE(snapshot(at(QStringLiteral("config"))), configBefore);

    // Each result whole and without images; no other file written anywhere,
    // the originals unchanged, the tool file gone.
    QStringList written;
    // Any file whose path contains _NoImg, anywhere in the tree, counts as written; the set must
    // equal the row's results.
    for (const QString& path : snapshot(root()).keys()) {
        if (path.contains(QLatin1String("_NoImg")))
            written.append(path);
    }
    written.sort();
    results.sort();
    QCOMPARE(written, results);
    for (const QString& result : std::as_const(results)) {
        // Each result holds no image and passes qpdf's check.
        QCOMPARE(pdf_checks::imageCount(at(result)), std::optional<int>(0));
        QVERIFY2(pdf_checks::qpdfCheckPasses(at(result)), qPrintable(result));
    }
    QMap<QString, QByteArray> inputsAfter = snapshot(at(QStringLiteral("A")));
    // Results beside their originals are removed from the after-snapshot, mid(2) dropping "A/";
    // what remains must match before exactly, so the inputs are unchanged and nothing else was
    // added.
    for (const QString& result : std::as_const(results)) {
        if (result.startsWith(QLatin1String("A/")))
            inputsAfter.remove(result.mid(2));
    }
    QCOMPARE(inputsAfter, inputsBefore);
    // The tool file in the cache folder is removed by every run, failing or not.
    QVERIFY(!QFile::exists(toolFile()));

    QStringList expectedOut;
    for (const QString& line : std::as_const(out))
        expectedOut.append(withRoot(line));
    QCOMPARE(linesOf(done.out), expectedOut);
    const QStringList errLines = linesOf(done.err);
    // At least as many lines as patterns, so at(i) below stays in range; the exact count is
    // checked after the patterns, so a wrong line is reported first.
    QVERIFY2(errLines.size() >= err.size(), done.err.constData());
    for (qsizetype i = 0; i < err.size(); ++i) {
        const QString pattern = QString(err.at(i)).replace(QStringLiteral("\\{root\\}"),
                                                           QRegularExpression::escape(root()));
        const QRegularExpression line(QRegularExpression::anchoredPattern(pattern));
        QVERIFY2(line.match(errLines.at(i)).hasMatch(),
                 qPrintable(QStringLiteral("line %1: %2").arg(i).arg(errLines.at(i))));
    }
    // Stderr holds exactly the lines expected.
    QCOMPARE(errLines.size(), err.size());
}

void HeadlessRunTest::stopsOnSignal_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("Ctrl+C") << int(SIGINT);
    QTest::newRow("SIGTERM") << int(SIGTERM);
}

// Stopped in the middle of a long list: the running tool is ended, its
// unfinished file removed, no further file begun; what was written stays,
// the tool file goes, and the program ends by the signal.
void HeadlessRunTest::stopsOnSignal()
{
    QFETCH(int, signal);
    // Enough copies that the run is still working when the signal arrives.
    constexpr int Copies = 40;
    QStringList arguments{"--run", "--output-folder", "Out", "--verbose"};
    for (int i = 0; i < Copies; ++i) {
        // Two-digit names copy00 to copy39, so the names sort in the order they are given.
        const QString name = QStringLiteral("A/copy%1.pdf").arg(i, 2, 10, QLatin1Char('0'));
        QVERIFY(QFile::copy(at(QStringLiteral("A/good1.pdf")), at(name)));
        arguments.append(name);
    }
    QProcess process;
    process.setProcessEnvironment(environment(false));
    process.setWorkingDirectory(root());
    process.start(QStringLiteral(TARNWELL_PROGRAM), arguments);
    QVERIFY(process.waitForStarted());
    // Stopped once the first result is named, while the next is worked on.
    QByteArray out;
    // With --verbose, a newline on standard output means the first result is complete; each wait
    // is at most 30 s.
    while (!out.contains('\n') && process.waitForReadyRead(30000))
        out += process.readAllStandardOutput();
    QVERIFY2(out.contains('\n'), process.readAllStandardError().constData());
    // The signal goes straight to the program's process id.
    QCOMPARE(::kill(pid_t(process.processId()), signal), 0);
    QVERIFY(process.waitForFinished(30000));
    // A CrashExit shows that the program ended by the signal, not by returning from main.
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    out += process.readAllStandardOutput();
    const QStringList err = linesOf(process.readAllStandardError());

    const QStringList results =
        QDir(at(QStringLiteral("Out"))).entryList(QDir::Files | QDir::Hidden);
    // Some copies were never written.
    QVERIFY(results.size() < Copies);
    for (const QString& name : results) {
        // Every file in Out, hidden ones included, is a complete result without images: no
        // unfinished file is left behind.
        QVERIFY2(name.endsWith(QLatin1String("_NoImg.pdf")), qPrintable(name));
        QCOMPARE(pdf_checks::imageCount(at(QStringLiteral("Out/") + name)), std::optional<int>(0));
    }
    // One line of standard output for each result written.
    QCOMPARE(linesOf(out).size(), results.size());
    QVERIFY(!QFile::exists(toolFile()));
    QVERIFY(!err.isEmpty());
    // The counts, and what the copies written saved.
    const QRegularExpression stopped(QRegularExpression::anchoredPattern(
        QStringLiteral(
            "tarnwell: stopped: %1 of %2 files written, 0 failed, %3 not processed; "
            "[0-9.]+ (bytes|kB|MB) before, [0-9.]+ (bytes|kB|MB) after \\(\\d+ % smaller\\)\\.")
            .arg(results.size())
            .arg(Copies)
            .arg(Copies - results.size())));
    // With 3 written, the last line reads "3 of 40 files written, 0 failed, 37 not processed",
    // followed by the sizes.
    QVERIFY2(stopped.match(err.last()).hasMatch(), qPrintable(err.last()));
}

void HeadlessRunTest::progressLineShowsNamesWithoutObeyingThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // Each control character, whether one byte or several, is shown as a single '?': the two bytes
    // c2 9b give one.
    QTest::newRow("plain") << "plan.pdf"
                           << "plan.pdf";
    QTest::newRow("terminal title") << "\x1b]0;owned\x07plan.pdf"
                                    << "?]0;owned?plan.pdf";
    QTest::newRow("clear screen") << "\x1b[2Jplan.pdf"
                                  << "?[2Jplan.pdf";
    QTest::newRow("line break") << "plan\nnext.pdf"
                                << "plan?next.pdf";
    QTest::newRow("8-bit escape") << QString::fromUtf8("\xc2\x9b"
                                                       "2Jplan.pdf")
                                  << "?2Jplan.pdf";
    QTest::newRow("direction override") << QString::fromUtf8("\xe2\x80\xae"
                                                             "fdp.pdf")
                                        << "?fdp.pdf";
}

// On a terminal the progress line names the file in hand: a name is shown,
// its control characters as "?", never carried out by the terminal.
void HeadlessRunTest::progressLineShowsNamesWithoutObeyingThem()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
    // script gives the run a terminal; the test fails if it is missing.
    QVERIFY2(!script.isEmpty(), "script (bsdutils) gives the run a terminal");
    QVERIFY(QDir().mkpath(at(QStringLiteral("T"))));
    // The name goes into the copy's file name, so the progress line must show it.
    QVERIFY(QFile::copy(at(QStringLiteral("A/good1.pdf")), at(QStringLiteral("T/")) + name));
    QProcess process;
    process.setProcessEnvironment(environment(false));
    process.setWorkingDirectory(root());
    // The program's path is single-quoted inside the command that script runs.
    process.start(
        script,
        {QStringLiteral("-qec"),
         QStringLiteral("'%1' --run --output-folder Out T").arg(QStringLiteral(TARNWELL_PROGRAM)),
         QStringLiteral("/dev/null")});
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitCode(), 0);
    const QByteArray terminal = process.readAllStandardOutput();
    // What each redrawing of the line shows; nothing else may steer the
    // terminal.
    const QByteArray redraw = "\r\x1b[K";
    QList<QByteArray> drawn;
    // Splits the output at each "\r\x1b[K": each piece up to the next one is one drawing of the
    // line, and the last runs to the end.
    for (qsizetype at = terminal.indexOf(redraw); at >= 0;) {
        const qsizetype next = terminal.indexOf(redraw, at + redraw.size());
        drawn.append(terminal.mid(at + redraw.size(), next < 0 ? -1 : next - at - redraw.size()));
        at = next;
    }
    // Some drawing ends with "Processing: " and the name as it must be shown.
    QVERIFY2(std::any_of(drawn.cbegin(), drawn.cend(),
                         [&](const QByteArray& line) {
                             return line.endsWith("Processing: " + shown.toUtf8());
                         }),
             terminal.toPercentEncoding());
    // Once every redraw sequence is removed, no ESC byte remains, and the two-byte form of the
    // 8-bit escape appears nowhere.
    QVERIFY2(!QByteArray(terminal).replace(redraw, "").contains('\x1b') &&
                 !terminal.contains("\xc2\x9b"),
             terminal.toPercentEncoding());
}

// Creates the application object and runs each private slot in turn, with init before each and
// initTestCase once before all.
QTEST_MAIN(HeadlessRunTest)
#include "tst_headless.moc"
