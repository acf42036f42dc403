/*
 * Checks the helpers behind the wait bar: half-to-even rounding that throws when a value does not
 * fit an int, the "Please wait.." text whose count is the pass minus 50, the value nudges at
 * passes 50, 200, 350 and onward, and ShowPass, which puts both on an indicator for one pass.
 * RestoredText gives the text put back when the wait ends. Each helper is called directly, without
 * a running process.
 */
#include "RecordingIndicator.h"
#include "batch/WaitIndicator.h"
#include "core/PlatformError.h"

#include <QtTest>

using namespace WaitIndicator;

class WaitIndicatorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundHalfEven_data();
    void roundHalfEven();
    void roundHalfEvenOverflowThrows();
    void waitText_data();
    void waitText();
    void nudges_data();
    void nudges();
    void passesBetweenNudgesSetNoValue();
    void countOfZeroFailsOnlyAtANudge();
    void showPass();
};

void WaitIndicatorTest::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    // Ties go to the even neighbour, for negative values too; anything off a tie rounds to the
    // nearest.
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("3.5") << 3.5 << 4;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("-3.5") << -3.5 << -4;
    QTest::newRow("2.4999") << 2.4999 << 2;
    QTest::newRow("2.5001") << 2.5001 << 3;
    // 100 / 3 is 33.33, rounding to 33; 200 / 3 is 66.67, rounding to 67.
    QTest::newRow("one third") << 100.0 / 3 << 33;
    QTest::newRow("two thirds") << 2.0 / 3 * 100 << 67;
    QTest::newRow("hundred") << 100.0 << 100;
}

void WaitIndicatorTest::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(RoundHalfEven(value), expected);
}

void WaitIndicatorTest::roundHalfEvenOverflowThrows()
{
    // 3e9 is beyond the int range of about 2.1e9, so it throws instead of wrapping.
    QVERIFY_THROWS_EXCEPTION(PlatformError, RoundHalfEven(3e9));
    QVERIFY_THROWS_EXCEPTION(PlatformError, RoundHalfEven(std::numeric_limits<double>::infinity()));
}

void WaitIndicatorTest::waitText_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pass");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first") << "Processing: plan.pdf" << 50
                           << "Processing: plan.pdf, Please wait.. 0";
    // Pass 173 shows 123, the pass minus 50.
    QTest::newRow("later") << "Processing: plan.pdf" << 173
                           << "Processing: plan.pdf, Please wait.. 123";
    // An empty caption drops the ", " joiner.
    QTest::newRow("empty caption") << "" << 51 << "Please wait.. 1";
}

void WaitIndicatorTest::waitText()
{
    QFETCH(QString, caption);
    QFETCH(int, pass);
    QFETCH(QString, expected);
    QCOMPARE(WaitText(caption, pass), expected);
}

// The values the bar takes at the nudges of passes 50, 200, 350, ...
void WaitIndicatorTest::nudges_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("value");
    QTest::addColumn<QList<double>>("expected");
    // Each row name gives the step and the ceiling; once the ceiling is reached the value repeats,
    // and the 4-file row steps by 1 from 47 to reach 48. The row at 100 shows values are not held
    // to the bar's end.
    QTest::newRow("1 file: step 10 up to v+90")
        << 1 << 0 << QList<double>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 90, 90};
    QTest::newRow("1 file at 100: past the bar's end")
        << 1 << 100 << QList<double>{100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 190};
    QTest::newRow("2 files: step 5 up to v+45")
        << 2 << 50 << QList<double>{50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 95};
    QTest::newRow("3 files: step 3 up to 63")
        << 3 << 33 << QList<double>{33, 36, 39, 42, 45, 48, 51, 54, 57, 60, 63, 63};
    QTest::newRow("4 files: 2.5 goes to 2, up to v+23")
        << 4 << 25 << QList<double>{25, 27, 29, 31, 33, 35, 37, 39, 41, 43, 45, 47, 48, 48};
    QTest::newRow("10 files: step 1 up to v+9")
        << 10 << 30 << QList<double>{30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 39};
    QTest::newRow("20 files: stays") << 20 << 5 << QList<double>{5, 5, 5, 5};
    QTest::newRow("40 files: stays") << 40 << 3 << QList<double>{3, 3, 3};
}

void WaitIndicatorTest::nudges()
{
    QFETCH(int, count);
    QFETCH(int, value);
    QFETCH(QList<double>, expected);
    QList<double> seen;
    for (int i = 0; i < expected.size(); ++i) {
        // 50 + 150 * i is the pass of the i-th nudge.
        const std::optional<double> nudged = NudgedValue(50 + 150 * i, value, count);
        QVERIFY(nudged);
        seen.append(*nudged);
    }
    QCOMPARE(seen, expected);
}

void WaitIndicatorTest::passesBetweenNudgesSetNoValue()
{
    // Passes next to each nudge, and those before the first, set no value.
    for (int pass : {0, 1, 49, 51, 199, 201, 349, 351})
        QVERIFY2(!NudgedValue(pass, 10, 3), qPrintable(QString::number(pass)));
}

void WaitIndicatorTest::countOfZeroFailsOnlyAtANudge()
{
    // The count is only used at a nudge, so pass 51 passes while pass 50 throws.
    QVERIFY(!NudgedValue(51, 0, 0));
    QVERIFY_THROWS_EXCEPTION(PlatformError, NudgedValue(50, 0, 0));
}

void WaitIndicatorTest::showPass()
{
    RecordingIndicator bar;
    // Passes 1 to 49 show nothing; 50 to 201 give 152 texts counting 0 to 151.
    for (int pass = 1; pass <= 201; ++pass)
        ShowPass(bar, QStringLiteral("Processing: a.pdf"), 50, 2, pass);
    QCOMPARE(bar.texts.size(), 152);
    QCOMPARE(bar.texts.first(), QStringLiteral("Processing: a.pdf, Please wait.. 0"));
    QCOMPARE(bar.texts.last(), QStringLiteral("Processing: a.pdf, Please wait.. 151"));
    // Two nudges, at 50 and 200; with 2 files the step is 5.
    QCOMPARE(bar.values, (QList<double>{50, 55}));
    QCOMPARE(RestoredText(QStringLiteral("Processing: a.pdf")),
             QStringLiteral("Processing: a.pdf"));
    // An empty caption is restored as "Progress Bar".
    QCOMPARE(RestoredText(QString()), QStringLiteral("Progress Bar"));
}

// No application object: these helpers need no event loop.
QTEST_APPLESS_MAIN(WaitIndicatorTest)
#include "tst_waitindicator.moc"
