// `tarnwell --run`: the real program run without a window, its results
// checked with poppler-utils and qpdf.
#include "batch/BatchReport.h"
#include "pdf_checks.h"
#include "pdf_fixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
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

struct Run {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QByteArray out;
    QByteArray err;
};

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
    void secondRunBesideOriginalsTakesNoResults();
    void summaryCarriesTheSizes();
    void progressLineShowsNamesWithoutObeyingThem_data();
    void progressLineShowsNamesWithoutObeyingThem();

private:
    QString root() const { return m_root->path(); }
    QString at(const QString& relative) const { return root() + QLatin1Char('/') + relative; }
    QString settingsFile() const { return at(QStringLiteral("config/Vantrel/Vantrel.conf")); }
    QString toolFile() const
    {
        return at(QStringLiteral("cache/tarnwell-%1/cpdf").arg(::getuid()));
    }
    QString withRoot(QString text) const { return text.replace(QStringLiteral("{root}"), root()); }
    void store(const StoredSettings& settings) const;
    Run run(const QStringList& arguments, const QProcessEnvironment& environment) const;
    QProcessEnvironment environment(bool unreachableDisplay) const;

    std::unique_ptr<QTemporaryDir> m_root;
};

void HeadlessRunTest::initTestCase()
{
    for (const char* program : {"qpdf", "pdfimages"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(program)).isEmpty(), program);
}

// A tree of inputs, an empty output folder, a desktop, and configuration and
// cache folders of their own.
void HeadlessRunTest::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    for (const char* folder : {"A/Sub", "Out", "Stored", "home/Desktop", "config", "cache"})
        QVERIFY(QDir().mkpath(at(QLatin1String(folder))));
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
    if (settings.isEmpty())
        return;
    QSettings file(settingsFile(), QSettings::IniFormat);
    for (const auto& [key, value] : settings)
        file.setValue(QStringLiteral("Tarnwell/") + key, withRoot(value));
    file.sync();
    QCOMPARE(file.status(), QSettings::NoError);
}

// No display of any kind, unless one that cannot be reached is asked for: a
// run that tried to open a window would then fail.
QProcessEnvironment HeadlessRunTest::environment(bool unreachableDisplay) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CONFIG_HOME",
                             "XDG_CACHE_HOME", "XDG_DESKTOP_DIR"})
        environment.remove(QLatin1String(name));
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
    process.setWorkingDirectory(root());
    process.start(QStringLiteral(TARNWELL_PROGRAM), arguments);
    Run result;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitCode();
    result.status = process.exitStatus();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// A file of an old archive, named in another encoding, named directly and
// met in a folder: processed under its bytes, its result named with them,
// and the lines for scripts carry the same bytes.
void HeadlessRunTest::namesThatAreNotValidUtf8AreProcessed()
{
    const QByteArray folder = QFile::encodeName(at(QStringLiteral("Old")));
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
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
        const int file = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(file >= 0);
        QCOMPARE(::write(file, pdf.constData(), size_t(pdf.size())), ssize_t(pdf.size()));
        ::close(file);
    }
    // The arguments reach the program as bytes through the shell.
    QProcess process;
    process.setProcessEnvironment(environment(false));
    process.setWorkingDirectory(root());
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
    QCOMPARE(out, directResult + '\n' + walkedResult + '\n');
    // Each result, checked under a plain name.
    for (const QByteArray& result : {directResult, walkedResult}) {
        const QString plain = at(QStringLiteral("checked.pdf"));
        QVERIFY2(::rename(result.constData(), QFile::encodeName(plain).constData()) == 0,
                 result.constData());
        QCOMPARE(pdf_checks::imageCount(plain), std::optional<int>(0));
        QVERIFY(pdf_checks::qpdfCheckPasses(plain));
        QVERIFY(QFile::remove(plain));
    }
}

// As from cron: the same folder run twice with its results beside the
// originals. The second run takes no result as an input, fails nothing and
// says how many earlier results it left out.
void HeadlessRunTest::secondRunBesideOriginalsTakesNoResults()
{
    QVERIFY(QFile::copy(at(QStringLiteral("A/good1.pdf")), at(QStringLiteral("A/Sub/good1.pdf"))));
    const QStringList arguments{"--run", "--beside-originals", "--verbose", "A/Sub"};
    const Run first = run(arguments, environment(false));
    QVERIFY2(first.exitCode == 0, first.err.constData());
    QCOMPARE(linesOf(first.out),
             (QStringList{at("A/Sub/good1_NoImg.pdf"), at("A/Sub/good3_NoImg.pdf")}));
    const QMap<QString, QByteArray> afterFirst = snapshot(at(QStringLiteral("A/Sub")));

    const Run second = run(arguments, environment(false));
    QCOMPARE(second.status, QProcess::NormalExit);
    QVERIFY2(second.exitCode == 0, second.err.constData());
    QCOMPARE(linesOf(second.out), linesOf(first.out));
    const QStringList err = linesOf(second.err);
    QVERIFY2(!err.isEmpty(), second.err.constData());
    QCOMPARE(err.first(), QStringLiteral("tarnwell: 2 earlier results (names ending in _NoImg "
                                         "beside their originals) were left out."));
    QCOMPARE(snapshot(at(QStringLiteral("A/Sub"))).keys(), afterFirst.keys());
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
    const qint64 percent = ((before - after) * 100 + before / 2) / before;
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
    QTest::newRow("stored folder") << QStringList{"--run", "A/good1.pdf"}
                                   << StoredSettings{{"Option3", "True"},
                                                     {"Option4", "False"},
                                                     {"Output Folder", "{root}/Stored/"}}
                                   << false << 0 << QStringList{"Stored/good1_NoImg.pdf"}
                                   << QStringList{} << QStringList{oneWritten};
    QTest::newRow("stored beside originals")
        << QStringList{"--run", "A/good2.pdf"}
        << StoredSettings{{"Option3", "False"}, {"Option4", "True"}, {"Output Folder", "/nowhere/"}}
        << false << 0 << QStringList{"A/good2_NoImg.pdf"} << QStringList{}
        << QStringList{oneWritten};
    QTest::newRow("nothing stored: the desktop folder")
        << QStringList{"--run", "A/good1.pdf"} << none << false << 0
        << QStringList{"home/Desktop/good1_NoImg.pdf"} << QStringList{} << QStringList{oneWritten};
    QTest::newRow("option given over the stored one")
        << QStringList{"--run", "--output-folder", "Out", "A/good1.pdf"}
        << StoredSettings{{"Option3", "False"}, {"Option4", "True"}} << false << 0
        << QStringList{"Out/good1_NoImg.pdf"} << QStringList{} << QStringList{oneWritten};
    QTest::newRow("a folder gives its PDF files, the rest counted")
        << QStringList{"--run", "--output-folder", "Out", "--verbose", "A/Sub"} << none << false
        << 0 << QStringList{"Out/good3_NoImg.pdf"} << QStringList{"{root}/Out/good3_NoImg.pdf"}
        << QStringList{"tarnwell: 1 other file in the folders was left out: its name does not "
                       "end in \\.pdf\\.",
                       oneWritten};
    QTest::newRow("a folder with a text file")
        << QStringList{"--run", "--output-folder", "Out", "A/Sub"} << none << false << 0
        << QStringList{"Out/good3_NoImg.pdf"} << QStringList{} << QStringList{oneWritten};
    QTest::newRow("a text file named directly is taken as given")
        << QStringList{"--run", "--output-folder", "Out", "A/Sub/readme.txt", "A/Sub/good3.pdf"}
        << none << false << 1 << QStringList{"Out/good3_NoImg.pdf"} << QStringList{}
        << QStringList{root + "/A/Sub/readme\\.txt: \\S.*",
                       "tarnwell: 1 of 2 files could not be processed; 1 written" + sizes};
    QTest::newRow("a damaged file among good ones")
        << QStringList{"--run",       "--output-folder", "Out",           "--verbose",
                       "A/good1.pdf", "A/damaged.pdf",   "A/missing.pdf", "A/good2.pdf"}
        << none << false << 1 << QStringList{"Out/good1_NoImg.pdf", "Out/good2_NoImg.pdf"}
        << QStringList{"{root}/Out/good1_NoImg.pdf", "{root}/Out/good2_NoImg.pdf"}
        << QStringList{root + "/A/damaged\\.pdf: \\S.*",
                       root + "/A/missing\\.pdf: The input file does not exist\\.",
                       "tarnwell: 2 of 4 files could not be processed; 2 written" + sizes};
    QTest::newRow("a display that cannot be reached")
        << QStringList{"--run", "--output-folder", "Out", "A/good1.pdf"} << none << true << 0
        << QStringList{"Out/good1_NoImg.pdf"} << QStringList{} << QStringList{oneWritten};

    const QString usage = QStringLiteral("Usage: .*");
    QTest::newRow("unknown option")
        << QStringList{"--run", "--bogus", "A/good1.pdf"} << none << false << 2 << QStringList{}
        << QStringList{} << QStringList{"Unknown option 'bogus'\\.", "", usage};
    QTest::newRow("both output options")
        << QStringList{"--run", "--output-folder", "Out", "--beside-originals", "A/good1.pdf"}
        << none << false << 2 << QStringList{} << QStringList{}
        << QStringList{"--output-folder and --beside-originals exclude each other\\.", "", usage};
    QTest::newRow("a missing output folder")
        << QStringList{"--run", "--output-folder", "Gone", "A/good1.pdf"} << none << false << 2
        << QStringList{} << QStringList{}
        << QStringList{"tarnwell: --output-folder: " + root + "/Gone is no existing folder\\."};
    QTest::newRow("an output folder that is a file")
        << QStringList{"--run", "--output-folder", "A/good1.pdf", "A/good2.pdf"} << none << false
        << 2 << QStringList{} << QStringList{}
        << QStringList{"tarnwell: --output-folder: " + root +
                       "/A/good1\\.pdf is no existing folder\\."};
    QTest::newRow("a missing stored folder")
        << QStringList{"--run", "A/good1.pdf"}
        << StoredSettings{{"Option3", "True"}, {"Output Folder", "{root}/Gone/"}} << false << 2
        << QStringList{} << QStringList{}
        << QStringList{"tarnwell: the output folder in the settings, " + root +
                       "/Gone/, does not exist; give --output-folder DIR or --beside-originals\\."};
    QTest::newRow("no place stored")
        << QStringList{"--run", "A/good1.pdf"}
        << StoredSettings{{"Option3", "False"}, {"Option4", "False"}} << false << 2 << QStringList{}
        << QStringList{}
        << QStringList{"tarnwell: no place for the results is chosen in the settings; give "
                       "--output-folder DIR or --beside-originals\\."};
    QTest::newRow("nothing to process")
        << QStringList{"--run", "--beside-originals"} << none << false << 2 << QStringList{}
        << QStringList{} << QStringList{"--run needs files or folders to process\\.", "", usage};
    QTest::newRow("a run option without --run")
        << QStringList{"--verbose", "A/good1.pdf"} << none << true << 2 << QStringList{}
        << QStringList{} << QStringList{"--verbose is used with --run\\.", "", usage};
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

    store(settings);
    const QMap<QString, QByteArray> configBefore = snapshot(at(QStringLiteral("config")));
    const QMap<QString, QByteArray> inputsBefore = snapshot(at(QStringLiteral("A")));

    const Run done = run(arguments, environment(unreachableDisplay));
    QCOMPARE(done.status, QProcess::NormalExit);
    QVERIFY2(done.exitCode == exitCode, done.err.constData());

    // Read, never written: the settings file byte for byte, and nothing
    // added beside it.
    QCOMPARE(snapshot(at(QStringLiteral("config"))), configBefore);

    // Each result whole and without images; no other file written anywhere,
    // the originals unchanged, the tool file gone.
    QStringList written;
    for (const QString& path : snapshot(root()).keys()) {
        if (path.contains(QLatin1String("_NoImg")))
            written.append(path);
    }
    written.sort();
    results.sort();
    QCOMPARE(written, results);
    for (const QString& result : std::as_const(results)) {
        QCOMPARE(pdf_checks::imageCount(at(result)), std::optional<int>(0));
        QVERIFY2(pdf_checks::qpdfCheckPasses(at(result)), qPrintable(result));
    }
    QMap<QString, QByteArray> inputsAfter = snapshot(at(QStringLiteral("A")));
    for (const QString& result : std::as_const(results)) {
        if (result.startsWith(QLatin1String("A/")))
            inputsAfter.remove(result.mid(2));
    }
    QCOMPARE(inputsAfter, inputsBefore);
    QVERIFY(!QFile::exists(toolFile()));

    QStringList expectedOut;
    for (const QString& line : std::as_const(out))
        expectedOut.append(withRoot(line));
    QCOMPARE(linesOf(done.out), expectedOut);
    const QStringList errLines = linesOf(done.err);
    QVERIFY2(errLines.size() >= err.size(), done.err.constData());
    for (qsizetype i = 0; i < err.size(); ++i) {
        const QString pattern = QString(err.at(i)).replace(QStringLiteral("\\{root\\}"),
                                                           QRegularExpression::escape(root()));
        const QRegularExpression line(QRegularExpression::anchoredPattern(pattern));
        QVERIFY2(line.match(errLines.at(i)).hasMatch(),
                 qPrintable(QStringLiteral("line %1: %2").arg(i).arg(errLines.at(i))));
    }
    // The usage may run on; a run's stderr holds exactly the lines expected.
    if (!err.last().startsWith(QLatin1String("Usage")))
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
    constexpr int Copies = 40;
    QStringList arguments{"--run", "--output-folder", "Out", "--verbose"};
    for (int i = 0; i < Copies; ++i) {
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
    while (!out.contains('\n') && process.waitForReadyRead(30000))
        out += process.readAllStandardOutput();
    QVERIFY2(out.contains('\n'), process.readAllStandardError().constData());
    QCOMPARE(::kill(pid_t(process.processId()), signal), 0);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    out += process.readAllStandardOutput();
    const QStringList err = linesOf(process.readAllStandardError());

    const QStringList results =
        QDir(at(QStringLiteral("Out"))).entryList(QDir::Files | QDir::Hidden);
    QVERIFY(results.size() < Copies);
    for (const QString& name : results) {
        QVERIFY2(name.endsWith(QLatin1String("_NoImg.pdf")), qPrintable(name));
        QCOMPARE(pdf_checks::imageCount(at(QStringLiteral("Out/") + name)), std::optional<int>(0));
    }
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
    QVERIFY2(stopped.match(err.last()).hasMatch(), qPrintable(err.last()));
}

void HeadlessRunTest::progressLineShowsNamesWithoutObeyingThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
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
    QVERIFY2(!script.isEmpty(), "script (bsdutils) gives the run a terminal");
    QVERIFY(QDir().mkpath(at(QStringLiteral("T"))));
    QVERIFY(QFile::copy(at(QStringLiteral("A/good1.pdf")), at(QStringLiteral("T/")) + name));
    QProcess process;
    process.setProcessEnvironment(environment(false));
    process.setWorkingDirectory(root());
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
    for (qsizetype at = terminal.indexOf(redraw); at >= 0;) {
        const qsizetype next = terminal.indexOf(redraw, at + redraw.size());
        drawn.append(terminal.mid(at + redraw.size(), next < 0 ? -1 : next - at - redraw.size()));
        at = next;
    }
    QVERIFY2(std::any_of(drawn.cbegin(), drawn.cend(),
                         [&](const QByteArray& line) {
                             return line.endsWith("Processing: " + shown.toUtf8());
                         }),
             terminal.toPercentEncoding());
    QVERIFY2(!QByteArray(terminal).replace(redraw, "").contains('\x1b') &&
                 !terminal.contains("\xc2\x9b"),
             terminal.toPercentEncoding());
}

QTEST_MAIN(HeadlessRunTest)
#include "tst_headless.moc"
