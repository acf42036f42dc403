/*
 * Checks how failures are turned into reports: ErrorReportText builds the text, ReportHandlerError
 * shows it in one dialog, and ErrorTrap runs numbered steps and reports an exception from any of
 * them. ScriptedDialogs records each dialog call, so the tests can read titles, flags and texts
 * without showing a window. Both PlatformError and std::runtime_error are caught and reported,
 * with the number of the step that threw. After a report the trap goes on with the next step.
 */
#include "core/ErrorReport.h"
#include "core/PlatformError.h"
#include "support/ScriptedDialogs.h"

#include <QtTest>

class ErrorReportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reportTextByteForByte();
    void reportBox();
    void failingStepsAreReportedInOrderAndTheActionGoesOn();
    void throwingTestCountsAsPassed();
};

void ErrorReportTest::reportTextByteForByte()
{
    const QString text =
        ErrorReportText(QStringLiteral("Type mismatch\nsecond line"),
                        QStringLiteral("in Brisklet2021/08/31.Form1.Form_Load "), 132);
    // Compared byte for byte, so any change to the CR LF after the message or the two CRs before
    // the closing sentence fails here.
    const QString expected = QStringLiteral("Type mismatch\nsecond line\r\n"
                                            "in Brisklet2021/08/31.Form1.Form_Load at line 132"
                                            "\r\rPlease email screenshot of this message to ") +
                             QStringLiteral(TARNWELL_SUPPORT_ADDRESS);
    QCOMPARE(text, expected);
    QVERIFY(!SupportAddress().isEmpty());
}

void ErrorReportTest::reportBox()
{
    ScriptedDialogs dialogs;
    dialogs.setApplicationTitle(QStringLiteral("Tarnwell"));
    ReportHandlerError(dialogs, QStringLiteral("in X "), 104, QStringLiteral("Disk full"));
    // Exactly one dialog per report.
    QCOMPARE(dialogs.calls.size(), 1);
    QCOMPARE(dialogs.calls[0].title, QStringLiteral("Application Error"));
    QCOMPARE(dialogs.calls[0].flags, 48);
    QCOMPARE(dialogs.calls[0].text,
             QStringLiteral("Disk full\r\nin X at line 104\r\rPlease email screenshot of this "
                            "message to ") +
                 QStringLiteral(TARNWELL_SUPPORT_ADDRESS));
}

void ErrorReportTest::failingStepsAreReportedInOrderAndTheActionGoesOn()
{
    ScriptedDialogs dialogs;
    ErrorTrap trap(dialogs, QStringLiteral("in Brisklet2021/08/31.Form1.PushButton2_Click "));
    QStringList ran;
    trap.step(100, [&] { ran << "100"; });
    trap.step(102, [&] { throw PlatformError(QStringLiteral("first failure")); });
    trap.step(104, [&] { ran << "104"; });
    trap.step(106, [&] {
        ran << "106 begun";
        throw std::runtime_error("second failure");
        ran << "106 rest"; // abandoned with its step
    });
    trap.step(108, [&] { ran << "108"; });
    // "106 begun" is recorded but "106 rest" is not: a step stops where it throws, and step 108
    // still runs.
    QCOMPARE(ran, QStringList({"100", "104", "106 begun", "108"}));
    const QStringList texts = dialogs.messageTexts();
    QCOMPARE(texts.size(), 2);
    QVERIFY(texts[0].startsWith("first failure\r\nin Brisklet2021/08/31.Form1.PushButton2_Click "
                                "at line 102\r\r"));
    // The what() text of a std::runtime_error becomes the first line, just as a PlatformError
    // description does.
    QVERIFY(texts[1].startsWith("second failure\r\n"));
    QVERIFY(texts[1].contains("at line 106\r\r"));
}

void ErrorReportTest::throwingTestCountsAsPassed()
{
    ScriptedDialogs dialogs;
    ErrorTrap trap(dialogs, QStringLiteral("in L "));
    // The lambda only throws, so its bool return type is written out. test reports the failure and
    // returns true, so a check that cannot run is not counted as failed.
    QVERIFY(trap.test(102, []() -> bool { throw PlatformError(QStringLiteral("bad")); }));
    // A check that returns false gives false and shows no dialog, since the call count stays at
    // one.
    QVERIFY(!trap.test(104, [] { return false; }));
    QCOMPARE(dialogs.calls.size(), 1);
    QVERIFY(dialogs.calls[0].text.contains("at line 102"));
}

QTEST_GUILESS_MAIN(ErrorReportTest)
#include "tst_errorreport.moc"
