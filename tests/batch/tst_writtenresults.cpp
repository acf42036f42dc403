/*
 * Checks WrittenResults, which remembers which input produced an output file and, asked about a
 * new output and input, returns the earlier input when both outputs name one file but the inputs
 * differ. Each data row remembers one output and input pair, then asks about a second pair. An
 * empty expected result means no earlier input is reported. initTestCase builds a temporary work
 * folder with out, in/sub and a symbolic link linked-out to out, so rows can spell the same file
 * in several ways. Each row writes "@" for that folder, and earlierInput replaces it before any
 * call.
 */
#include "batch/WrittenResults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class WrittenResultsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void earlierInput_data();
    void earlierInput();

private:
    // Kept for the whole test case, so the folders and the link made in initTestCase still exist
    // when each row runs.
    QTemporaryDir m_work;
};

void WrittenResultsTest::initTestCase()
{
    QVERIFY(m_work.isValid());
    QVERIFY(QDir(m_work.path()).mkpath(QStringLiteral("out")));
    QVERIFY(QDir(m_work.path()).mkpath(QStringLiteral("in/sub")));
    // The link is made after out exists. The linked-folder row expects a path through it to count
    // as the remembered output, so outputs are compared by the file they reach, not by their text.
    QVERIFY(QFile::link(m_work.filePath(QStringLiteral("out")),
                        m_work.filePath(QStringLiteral("linked-out"))));
}

void WrittenResultsTest::earlierInput_data()
{
    // "@" stands for the work folder; the first pair is remembered, the
    // second asked about.
    QTest::addColumn<QString>("writtenOutput");
    QTest::addColumn<QString>("writtenBy");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("earlier");

    QTest::newRow("same name from another folder") << "@/out/plan_NoImg.pdf"
                                                   << "@/in/plan.pdf"
                                                   << "@/out/plan_NoImg.pdf"
                                                   << "@/in/sub/plan.pdf"
                                                   << "@/in/plan.pdf";
    QTest::newRow("same input again") << "@/out/plan_NoImg.pdf"
                                      << "@/in/plan.pdf"
                                      << "@/out/plan_NoImg.pdf"
                                      << "@/in/plan.pdf"
                                      << "";
    // in/sub/../plan.pdf reaches in/plan.pdf, so the inputs count as the same and nothing earlier
    // is reported.
    QTest::newRow("same input spelt otherwise") << "@/out/plan_NoImg.pdf"
                                                << "@/in/plan.pdf"
                                                << "@/out/plan_NoImg.pdf"
                                                << "@/in/sub/../plan.pdf"
                                                << "";
    QTest::newRow("another output") << "@/out/plan_NoImg.pdf"
                                    << "@/in/plan.pdf"
                                    << "@/out/map_NoImg.pdf"
                                    << "@/in/map.pdf"
                                    << "";
    // After the doubled slash and the "." part are dropped, the output matches the remembered one,
    // so the differing input is reported.
    QTest::newRow("output spelt with doubled and dot parts") << "@/out/plan_NoImg.pdf"
                                                             << "@/in/plan.pdf"
                                                             << "@//out/./plan_NoImg.pdf"
                                                             << "@/in/sub/plan.pdf"
                                                             << "@/in/plan.pdf";
    QTest::newRow("output through a linked folder") << "@/out/plan_NoImg.pdf"
                                                    << "@/in/plan.pdf"
                                                    << "@/linked-out/plan_NoImg.pdf"
                                                    << "@/in/sub/plan.pdf"
                                                    << "@/in/plan.pdf";
    // The answer depends on the platform: on Windows and macOS the row expects differently cased
    // names to be one file and the remembered input to come back; elsewhere they are separate
    // files and the answer is empty.
    QTest::newRow("case differs") << "@/out/plan_NoImg.pdf"
                                  << "@/in/plan.pdf"
                                  << "@/out/Plan_NoImg.pdf"
                                  << "@/in/sub/Plan.pdf"
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
                                  << "@/in/plan.pdf";
#else
                                  << "";
#endif
}

void WrittenResultsTest::earlierInput()
{
    QFETCH(QString, writtenOutput);
    QFETCH(QString, writtenBy);
    QFETCH(QString, output);
    QFETCH(QString, input);
    QFETCH(QString, earlier);
    // The argument is taken by value, so replace does not change the fetched strings. An empty
    // expected value has no "@" and stays empty, which is what earlierInputAt must return when
    // there is no clash.
    const auto inWork = [&](QString text) { return text.replace(QLatin1Char('@'), m_work.path()); };
    // Made anew for each row, so no row sees pairs remembered by another.
    WrittenResults written;
    written.remember(inWork(writtenOutput), inWork(writtenBy));
    QCOMPARE(written.earlierInputAt(inWork(output), inWork(input)), inWork(earlier));
}

// No application object is created, since only files are used.
QTEST_APPLESS_MAIN(WrittenResultsTest)
#include "tst_writtenresults.moc"
