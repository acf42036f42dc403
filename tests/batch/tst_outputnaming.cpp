/*
 * Data-driven Qt tests fix how batch output names and paths are built and how earlier results are
 * recognised. outputPath passes each row's input path, OutputChoice and path style to
 * OutputPathFor and compares the result with the expected string. resultNameNeverEqualsInputName
 * checks ResultFileName on bare names, outputFolder checks IsOutputFolder against real entries in
 * a temporary folder, and earlierResultsAreKnownByName checks that TreeFiles::OriginalOfResult
 * undoes ResultFileName.
 */
#include "batch/OutputNaming.h"
#include "filelist/TreeFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Main::PathStyle;

class OutputNamingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each _data slot declares the columns that its partner slot reads with QFETCH, by name and
    // type, and QtTest runs the partner once per row.
    void earlierResultsAreKnownByName_data();
    void earlierResultsAreKnownByName();
    void outputPath_data();
    void outputPath();
    void resultNameNeverEqualsInputName_data();
    void resultNameNeverEqualsInputName();
    void outputFolder_data();
    void outputFolder();
};

namespace
{

// Only the first flag is set, so rows built with this helper expect the result inside folder,
// whatever the input's own folder is.
OutputChoice toFolder(const QString& folder)
{
    return {true, false, folder};
}

OutputChoice besideInput()
{
    // The folder text is a path that no row expects, so a result that used it instead of the
    // input's folder would fail the comparison.
    return {false, true, QStringLiteral("/no/such/folder")};
}

} // namespace

void OutputNamingTest::outputPath_data()
{
    QTest::addColumn<PathStyle>("style");
    QTest::addColumn<QString>("input");
    QTest::addColumn<OutputChoice>("choice");
    QTest::addColumn<QString>("expected");

    // Windows paths as users write them.
    QTest::newRow("chosen folder") << PathStyle::Windows << "C:\\Docs\\plan.pdf"
                                   << toFolder("D:\\Out") << "D:\\Out\\plan_NoImg.pdf";
    QTest::newRow("drive root") << PathStyle::Windows << "C:\\Docs\\plan.pdf" << toFolder("D:\\")
                                << "D:\\plan_NoImg.pdf";
    // Only the last dot starts the extension, so plan.v2.pdf keeps plan.v2 as its stem and the
    // mark goes before .pdf.
    QTest::newRow("two dots, beside input") << PathStyle::Windows << "C:\\Docs\\plan.v2.pdf"
                                            << besideInput() << "C:\\Docs\\plan.v2_NoImg.pdf";
    QTest::newRow("extension case kept") << PathStyle::Windows << "C:\\Docs\\Scan.PDF"
                                         << besideInput() << "C:\\Docs\\Scan_NoImg.PDF";
    QTest::newRow("network share") << PathStyle::Windows << "\\\\srv\\share\\plan.pdf"
                                   << besideInput() << "\\\\srv\\share\\plan_NoImg.pdf";
    QTest::newRow("chosen folder on a share with trailing separator")
        << PathStyle::Windows << "C:\\Docs\\plan.pdf" << toFolder("\\\\srv\\out\\")
        << "\\\\srv\\out\\plan_NoImg.pdf";
    // Both flags are set here, and the chosen folder is used rather than the input's folder.
    QTest::newRow("option3 wins over option4")
        << PathStyle::Windows << "C:\\Docs\\plan.pdf" << OutputChoice{true, true, "D:\\Out"}
        << "D:\\Out\\plan_NoImg.pdf";

    // Names without a dot after the first character: no trailing dot, no folder dot used.
    QTest::newRow("no extension") << PathStyle::Windows << "C:\\Docs\\README" << besideInput()
                                  << "C:\\Docs\\README_NoImg";
    // The dot in my.docs belongs to the folder and not to the file name, so it must not be taken
    // as an extension.
    QTest::newRow("dot only in folder name") << PathStyle::Windows << "C:\\my.docs\\README"
                                             << toFolder("D:\\Out") << "D:\\Out\\README_NoImg";
    // A trailing dot is an empty extension, kept after "_NoImg".
    QTest::newRow("trailing dot") << PathStyle::Windows << "C:\\Docs\\a." << besideInput()
                                  << "C:\\Docs\\a_NoImg.";
    QTest::newRow("posix trailing dot after two names")
        << PathStyle::Posix << "/home/u/x.y." << toFolder("/srv/out") << "/srv/out/x.y_NoImg.";
    // A dot at the first character does not start an extension, so .pdf is all stem and the mark
    // goes at the end.
    QTest::newRow("leading dot only")
        << PathStyle::Windows << "C:\\Docs\\.pdf" << besideInput() << "C:\\Docs\\.pdf_NoImg";

    // The program's own paths.
    QTest::newRow("posix chosen folder") << PathStyle::Posix << "/home/u/plan.pdf"
                                         << toFolder("/srv/out") << "/srv/out/plan_NoImg.pdf";
    QTest::newRow("posix chosen folder with separator")
        << PathStyle::Posix << "/home/u/plan.pdf" << toFolder("/srv/out/")
        << "/srv/out/plan_NoImg.pdf";
    QTest::newRow("posix root") << PathStyle::Posix << "/home/u/plan.pdf" << toFolder("/")
                                << "/plan_NoImg.pdf";
    QTest::newRow("posix beside input")
        << PathStyle::Posix << "/home/u/Scan.PDF" << besideInput() << "/home/u/Scan_NoImg.PDF";
    QTest::newRow("posix no extension under dotted folder")
        << PathStyle::Posix << "/home/u/my.docs/README" << besideInput()
        << "/home/u/my.docs/README_NoImg";
    QTest::newRow("posix blanks and quotes kept")
        << PathStyle::Posix << "/home/u/a \"b\" 'c'.pdf" << besideInput()
        << "/home/u/a \"b\" 'c'_NoImg.pdf";
    // In Posix style a backslash is an ordinary name character and not a separator, so both
    // backslashes stay in the name.
    QTest::newRow("posix backslash is a character")
        << PathStyle::Posix << "/home/u/a\\\\b.pdf" << besideInput() << "/home/u/a\\\\b_NoImg.pdf";
    // With neither flag set, the expected result is an empty string and the folder text is
    // ignored.
    QTest::newRow("neither option")
        << PathStyle::Posix << "/home/u/plan.pdf" << OutputChoice{false, false, "/srv/out"} << "";
}

void OutputNamingTest::outputPath()
{
    QFETCH(PathStyle, style);
    QFETCH(QString, input);
    QFETCH(OutputChoice, choice);
    QFETCH(QString, expected);
    // The style is passed in rather than taken from the host, so Windows and Posix rows both run
    // on the same machine.
    QCOMPARE(OutputPathFor(input, choice, style), expected);
}

void OutputNamingTest::resultNameNeverEqualsInputName_data()
{
    QTest::addColumn<QString>("name");
    // Some names already carry the mark or are the mark alone, so adding it again must still give
    // a different name.
    for (const char* name :
         {"plan.pdf", "plan_NoImg.pdf", "README", "a.", ".pdf", "x.y.z", "_NoImg"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void OutputNamingTest::resultNameNeverEqualsInputName()
{
    QFETCH(QString, name);
    // The /in/ prefix makes a full Posix path, and the result must be a bare file name with no
    // folder part.
    const QString result = ResultFileName(QStringLiteral("/in/") + name, PathStyle::Posix);
    QVERIFY(result != name);
    QVERIFY(!result.contains(QLatin1Char('/')));
    QVERIFY(result.contains(QStringLiteral("_NoImg")));
}

void OutputNamingTest::outputFolder_data()
{
    QTest::addColumn<QString>("text"); // "@" stands for a work folder holding out/ and file
    QTest::addColumn<bool>("usable");
    QTest::newRow("existing folder") << "@/out" << true;
    QTest::newRow("with trailing separator") << "@/out/" << true;
    QTest::newRow("empty") << "" << false;
    // Relative text is refused even though out exists under the current folder that outputFolder
    // sets, so only absolute existing folders count.
    QTest::newRow("relative to the working folder") << "out" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("missing folder") << "@/gone" << false;
    QTest::newRow("a file") << "@/file" << false;
}

void OutputNamingTest::outputFolder()
{
    QFETCH(QString, text);
    QFETCH(bool, usable);
    // QTemporaryDir removes the work folder and its contents when it goes out of scope at the end
    // of each row.
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(QDir(work.path()).mkdir(QStringLiteral("out")));
    QFile file(work.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The relative rows name folders that do exist from here.
    const QString before = QDir::currentPath();
    // The current folder is process-wide state, so it is restored before QCOMPARE, which returns
    // early on a mismatch.
    QVERIFY(QDir::setCurrent(work.path()));
    // QString::replace changes text in place and returns it, turning @ into the temporary folder's
    // path.
    const bool result = IsOutputFolder(text.replace(QLatin1Char('@'), work.path()));
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(result, usable);
}

// The .moc include comes after the class because moc generates the meta-object code for a Q_OBJECT
// class declared in this .cpp.
QTEST_APPLESS_MAIN(OutputNamingTest)
#include "tst_outputnaming.moc"

// A folder walk leaves out "X_NoImg.ext" beside "X.ext": the name it looks for
// is exactly the one whose result the file would be, never more.
void OutputNamingTest::earlierResultsAreKnownByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("original");
    QTest::newRow("plain") << "plan_NoImg.pdf"
                           << "plan.pdf";
    QTest::newRow("extension case kept") << "Scan_NoImg.PDF"
                                         << "Scan.PDF";
    QTest::newRow("two dots") << "plan.v2_NoImg.pdf"
                              << "plan.v2.pdf";
    QTest::newRow("no extension") << "README_NoImg"
                                  << "README";
    QTest::newRow("trailing dot") << "a_NoImg."
                                  << "a.";
    QTest::newRow("leading dot only") << ".pdf_NoImg"
                                      << ".pdf";
    // The mark is removed only once, from the end of the stem, so a result's result maps back to
    // the first result.
    QTest::newRow("a result's result") << "plan_NoImg_NoImg.pdf"
                                       << "plan_NoImg.pdf";
    // A null QString means the name is not a result. The mark must end the stem, follow a
    // non-empty stem and match in letter case.
    QTest::newRow("not a result") << "plan.pdf" << QString();
    QTest::newRow("mark inside the name") << "plan_NoImg2.pdf" << QString();
    QTest::newRow("mark in the extension") << "plan.pdf_NoImg" << QString();
    QTest::newRow("mark alone before the extension") << "_NoImg.pdf" << QString();
    QTest::newRow("mark alone") << "_NoImg" << QString();
    QTest::newRow("other letter case") << "plan_noimg.pdf" << QString();
}

void OutputNamingTest::earlierResultsAreKnownByName()
{
    QFETCH(QString, name);
    QFETCH(QString, original);
    QCOMPARE(TreeFiles::OriginalOfResult(name), original);
    // Passing the recovered original back through ResultFileName must rebuild the name exactly, so
    // the two functions stay inverse.
    if (!original.isEmpty())
        QCOMPARE(ResultFileName(QStringLiteral("/in/") + original, PathStyle::Posix), name);
}
