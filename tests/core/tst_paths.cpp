/*
 * Checks the helpers in PathRoutines. They split a path into name, folder and extension, collapse
 * doubled separators, test whether files and folders are present, delete and write files, and
 * report the processor's address width. The data-driven tests give a PathStyle in each row, so
 * both separator rules run on any platform. In Windows style only backslash separates, and in
 * POSIX style only slash does. Each file test makes its own QTemporaryDir, which is removed when
 * the test ends.
 */
#include "core/PathRoutines.h"
#include "core/PlatformError.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Main;

class PathRoutinesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileNameOfPath_data();
    void fileNameOfPath();
    void folderOfPath_data();
    void folderOfPath();
    void nameWithoutExtension_data();
    void nameWithoutExtension();
    void extensionOfPath_data();
    void extensionOfPath();
    void collapseBackslashes_data();
    void collapseBackslashes();
    void presenceTests();
    void deleteFileQuietly();
    void writeBytesNeverOverwrites();
    void writeBytesFailureThrows();
    void processorAddressWidth();
};

// Each row: path style, input, expected.
void PathRoutinesTest::fileNameOfPath_data()
{
    QTest::addColumn<PathStyle>("style");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("windows file") << PathStyle::Windows << "C:\\Docs\\plan.pdf"
                                  << "plan.pdf";
    QTest::newRow("windows bare name") << PathStyle::Windows << "plan.pdf"
                                       << "plan.pdf";
    // A path ending in a separator names a folder, so its name part is empty.
    QTest::newRow("windows folder") << PathStyle::Windows << "C:\\Docs\\"
                                    << "";
    QTest::newRow("windows drive root") << PathStyle::Windows << "C:\\"
                                        << "";
    QTest::newRow("windows empty") << PathStyle::Windows << ""
                                   << "";
    // In Windows style a slash is an ordinary character, so the name is everything after the last
    // backslash.
    QTest::newRow("windows slash is a character") << PathStyle::Windows << "C:\\a/b.pdf"
                                                  << "a/b.pdf";
    QTest::newRow("posix file") << PathStyle::Posix << "/home/u/plan.pdf"
                                << "plan.pdf";
    QTest::newRow("posix folder") << PathStyle::Posix << "/home/u/"
                                  << "";
    // In POSIX style a backslash is an ordinary character, so it stays in the name.
    QTest::newRow("posix backslash is a character") << PathStyle::Posix << "/x/a\\b.pdf"
                                                    << "a\\b.pdf";
}

void PathRoutinesTest::fileNameOfPath()
{
    QFETCH(PathStyle, style);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(FileNameOfPath(path, style), expected);
}

void PathRoutinesTest::folderOfPath_data()
{
    QTest::addColumn<PathStyle>("style");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("windows file") << PathStyle::Windows << "C:\\Docs\\plan.pdf"
                                  << "C:\\Docs\\";
    // The folder keeps its trailing separator, so folder plus name gives back the path: the folder
    // of C:\plan.pdf is C:\.
    QTest::newRow("windows root file") << PathStyle::Windows << "C:\\plan.pdf"
                                       << "C:\\";
    // A bare name has no folder part, so the result is empty.
    QTest::newRow("windows bare name") << PathStyle::Windows << "plan.pdf"
                                       << "";
    QTest::newRow("windows empty") << PathStyle::Windows << ""
                                   << "";
    QTest::newRow("posix file") << PathStyle::Posix << "/srv/plan.pdf"
                                << "/srv/";
    QTest::newRow("posix root file") << PathStyle::Posix << "/plan.pdf"
                                     << "/";
}

void PathRoutinesTest::folderOfPath()
{
    QFETCH(PathStyle, style);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(FolderOfPath(path, style), expected);
}

void PathRoutinesTest::nameWithoutExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "plan.pdf"
                           << "plan";
    QTest::newRow("two dots") << "plan.v2.pdf"
                              << "plan.v2";
    // Only the final dot and what follows it are dropped, so "a." gives "a".
    QTest::newRow("trailing dot") << "a."
                                  << "a";
    // A name whose only dot is its first character keeps it whole.
    QTest::newRow("leading dot only") << ".pdf"
                                      << ".pdf";
    QTest::newRow("no dot") << "README"
                            << "README";
    QTest::newRow("empty") << ""
                           << "";
}

void PathRoutinesTest::nameWithoutExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(NameWithoutExtension(name), expected);
}

void PathRoutinesTest::extensionOfPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "C:\\Docs\\plan.pdf"
                           << "pdf";
    // The extension comes back without its dot and in its own case.
    QTest::newRow("case kept") << "C:\\Docs\\Scan.PDF"
                               << "PDF";
    QTest::newRow("two dots") << "C:\\Docs\\plan.v2.pdf"
                              << "pdf";
    // A trailing dot leaves an empty extension.
    QTest::newRow("trailing dot") << "C:\\Docs\\a."
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
    // ExtensionOfPath takes no style, yet a POSIX path gives the same result.
    QTest::newRow("posix") << "/home/u/plan.pdf"
                           << "pdf";
}

void PathRoutinesTest::extensionOfPath()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(ExtensionOfPath(path), expected);
}

void PathRoutinesTest::collapseBackslashes_data()
{
    QTest::addColumn<PathStyle>("style");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    const auto W = PathStyle::Windows;
    // In Windows style the rows expect the following: a doubled backslash inside a path becomes
    // one, while a run of three or four becomes two. At the start, any run becomes exactly two,
    // even a single backslash.
    QTest::newRow("doubled inside") << W << "C:\\Docs\\\\plan_NoImg.pdf"
                                    << "C:\\Docs\\plan_NoImg.pdf";
    QTest::newRow("after drive") << W << "D:\\\\x.pdf"
                                 << "D:\\x.pdf";
    QTest::newRow("three become two") << W << "a\\\\\\b"
                                      << "a\\\\b";
    QTest::newRow("four become two") << W << "a\\\\\\\\b"
                                     << "a\\\\b";
    // The leading pair of a share path stays; only the later doubled separator shrinks.
    QTest::newRow("share kept") << W << "\\\\srv\\share\\\\x.pdf"
                                << "\\\\srv\\share\\x.pdf";
    QTest::newRow("three leading") << W << "\\\\\\srv\\x.pdf"
                                   << "\\\\srv\\x.pdf";
    QTest::newRow("one leading") << W << "\\dir\\x.pdf"
                                 << "\\\\dir\\x.pdf";
    QTest::newRow("only backslashes") << W << "\\\\\\"
                                      << "\\\\";
    QTest::newRow("windows empty") << W << ""
                                   << "";
    const auto P = PathStyle::Posix;
    // In POSIX style every run of slashes becomes one, at the start as well.
    QTest::newRow("posix doubled inside") << P << "/out//plan_NoImg.pdf"
                                          << "/out/plan_NoImg.pdf";
    QTest::newRow("posix leading run") << P << "///srv/x.pdf"
                                       << "/srv/x.pdf";
    QTest::newRow("posix two leading") << P << "//srv/x.pdf"
                                       << "/srv/x.pdf";
    QTest::newRow("posix only slashes") << P << "///"
                                        << "/";
    QTest::newRow("posix relative") << P << "a//b"
                                    << "a/b";
    // Backslashes are left alone in POSIX style.
    QTest::newRow("posix backslash untouched") << P << "/a\\\\b"
                                               << "/a\\\\b";
    QTest::newRow("posix empty") << P << ""
                                 << "";
}

void PathRoutinesTest::collapseBackslashes()
{
    QFETCH(PathStyle, style);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(CollapseBackslashes(path, style), expected);
}

void PathRoutinesTest::presenceTests()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.pdf"));
    // The temporary QFile creates the empty file and closes it at the end of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    QVERIFY(FileIsPresent(file));
    QVERIFY(!FileIsPresent(dir.filePath(QStringLiteral("missing.pdf"))));
    // An empty path counts as absent.
    QVERIFY(!FileIsPresent(QString()));
    QVERIFY(FolderIsPresent(dir.path()));
    // A trailing slash does not stop a folder from being found.
    QVERIFY(FolderIsPresent(dir.path() + QLatin1Char('/')));
    QVERIFY(FolderIsPresent(QStringLiteral("/")));
    // A file path is not taken for a folder.
    QVERIFY(!FolderIsPresent(file));
    QVERIFY(!FolderIsPresent(dir.filePath(QStringLiteral("missing"))));
    QVERIFY(!FolderIsPresent(QString()));
}

void PathRoutinesTest::deleteFileQuietly()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("old_NoImg.pdf"));
    QFile(file).open(QIODevice::WriteOnly);
    DeleteFileQuietly(file);
    QVERIFY(!QFile::exists(file));
    // Missing files, empty paths and folders are ignored without a failure.
    DeleteFileQuietly(file);
    DeleteFileQuietly(QString());
    DeleteFileQuietly(dir.path());
    // The folder survives: only files are removed.
    QVERIFY(QFileInfo(dir.path()).isDir());
}

void PathRoutinesTest::writeBytesNeverOverwrites()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tool"));
    // The length is given explicitly so the zero byte and what follows it are written, which
    // proves the write does not stop at a zero byte.
    WriteBytesToFile(QByteArray("first\0bytes", 11), file);
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("first\0bytes", 11));
    written.close();
    // Writing to an existing file keeps its first content, and it must not throw either, since an
    // escaping exception would fail the test.
    WriteBytesToFile(QByteArray("second, longer content"), file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("first\0bytes", 11));
}

void PathRoutinesTest::writeBytesFailureThrows()
{
    QTemporaryDir dir;
    // The folder no/such does not exist, so the file cannot be created and a PlatformError is
    // expected.
    QVERIFY_THROWS_EXCEPTION(PlatformError,
                             WriteBytesToFile("x", dir.filePath(QStringLiteral("no/such/file"))));
}

void PathRoutinesTest::processorAddressWidth()
{
    // Independent of Qt: the kernel's own machine name.
    QProcess uname;
    uname.start(QStringLiteral("uname"), {QStringLiteral("-m")});
    QVERIFY(uname.waitForFinished());
    const QString kernelMachine = QString::fromLocal8Bit(uname.readAllStandardOutput()).trimmed();
    // Machine names containing "64" count as 64-bit. s390x is listed on its own because its name
    // lacks "64". The expected answer is the text "64" or "32".
    const bool wide =
        kernelMachine.contains(QLatin1String("64")) || kernelMachine == QLatin1String("s390x");
    QCOMPARE(ProcessorAddressWidth(), wide ? QStringLiteral("64") : QStringLiteral("32"));
}

QTEST_GUILESS_MAIN(PathRoutinesTest)
#include "tst_paths.moc"
