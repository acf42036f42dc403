#include "batch/OutputNaming.h"

#include <QtTest>

using Main::PathStyle;

class OutputNamingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void outputPath_data();
    void outputPath();
    void resultNameNeverEqualsInputName_data();
    void resultNameNeverEqualsInputName();
};

namespace
{

OutputChoice toFolder(const QString& folder)
{
    return {true, false, folder};
}

OutputChoice besideInput()
{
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
    QTest::newRow("two dots, beside input") << PathStyle::Windows << "C:\\Docs\\plan.v2.pdf"
                                            << besideInput() << "C:\\Docs\\plan.v2_NoImg.pdf";
    QTest::newRow("extension case kept") << PathStyle::Windows << "C:\\Docs\\Scan.PDF"
                                         << besideInput() << "C:\\Docs\\Scan_NoImg.PDF";
    QTest::newRow("network share") << PathStyle::Windows << "\\\\srv\\share\\plan.pdf"
                                   << besideInput() << "\\\\srv\\share\\plan_NoImg.pdf";
    QTest::newRow("chosen folder on a share with trailing separator")
        << PathStyle::Windows << "C:\\Docs\\plan.pdf" << toFolder("\\\\srv\\out\\")
        << "\\\\srv\\out\\plan_NoImg.pdf";
    QTest::newRow("option3 wins over option4")
        << PathStyle::Windows << "C:\\Docs\\plan.pdf" << OutputChoice{true, true, "D:\\Out"}
        << "D:\\Out\\plan_NoImg.pdf";

    // Names without an extension: no trailing dot, no folder dot used.
    QTest::newRow("no extension") << PathStyle::Windows << "C:\\Docs\\README" << besideInput()
                                  << "C:\\Docs\\README_NoImg";
    QTest::newRow("dot only in folder name") << PathStyle::Windows << "C:\\my.docs\\README"
                                             << toFolder("D:\\Out") << "D:\\Out\\README_NoImg";
    QTest::newRow("trailing dot") << PathStyle::Windows << "C:\\Docs\\a." << besideInput()
                                  << "C:\\Docs\\a_NoImg";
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
    QTest::newRow("posix backslash is a character")
        << PathStyle::Posix << "/home/u/a\\\\b.pdf" << besideInput() << "/home/u/a\\\\b_NoImg.pdf";
    QTest::newRow("neither option")
        << PathStyle::Posix << "/home/u/plan.pdf" << OutputChoice{false, false, "/srv/out"} << "";
}

void OutputNamingTest::outputPath()
{
    QFETCH(PathStyle, style);
    QFETCH(QString, input);
    QFETCH(OutputChoice, choice);
    QFETCH(QString, expected);
    QCOMPARE(OutputPathFor(input, choice, style), expected);
}

void OutputNamingTest::resultNameNeverEqualsInputName_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name :
         {"plan.pdf", "plan_NoImg.pdf", "README", "a.", ".pdf", "x.y.z", "_NoImg"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void OutputNamingTest::resultNameNeverEqualsInputName()
{
    QFETCH(QString, name);
    const QString result = ResultFileName(QStringLiteral("/in/") + name, PathStyle::Posix);
    QVERIFY(result != name);
    QVERIFY(!result.contains(QLatin1Char('/')));
    QVERIFY(result.contains(QStringLiteral("_NoImg")));
}

QTEST_APPLESS_MAIN(OutputNamingTest)
#include "tst_outputnaming.moc"
