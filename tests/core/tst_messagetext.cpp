/*
 * Checks MessageDisplayText, which prepares report and prompt text for a plain-text message box. A
 * CR LF pair becomes one line feed, and each lone CR becomes a line feed too. Long unbroken runs,
 * such as paths, get break-chance characters so the box can wrap them. The helpers strip those
 * characters so comparisons see only the visible text, and build a failure message with a
 * 240-character file name. The last test shows a real QMessageBox, so it needs the full
 * application object made by QTEST_MAIN.
 */
#include "core/MessageText.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QtTest>

class MessageTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineBreaksBecomeLineFeeds_data();
    void lineBreaksBecomeLineFeeds();
    void longPathsGetBreakChances();
    void longNameKeepsTheBoxOnTheScreen();
};

namespace
{

QString withoutBreakChances(QString text)
{
    return text.remove(QChar(0x200B));
}

QString longFailure()
{
    // The 240-character name far exceeds the 40-character run allowed below, so it must be broken
    // inside the name itself.
    return QStringLiteral("Done.\r\rThe input file is empty: /tmp/in/") +
           QString(240, QLatin1Char('x')) + QStringLiteral(".pdf");
}

} // namespace

void MessageTextTest::lineBreaksBecomeLineFeeds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("report") << "Disk full\r\nin X at line 104\r\rPlease email"
                            << "Disk full\nin X at line 104\n\nPlease email";
    QTest::newRow("prompt") << "Enter file extension to load:\r\r(* for all files)"
                            << "Enter file extension to load:\n\n(* for all files)";
    QTest::newRow("plain") << "Done."
                           << "Done.";
}

void MessageTextTest::lineBreaksBecomeLineFeeds()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(withoutBreakChances(MessageDisplayText(text)), shown);
}

void MessageTextTest::longPathsGetBreakChances()
{
    const QString shown = MessageDisplayText(longFailure());
    QVERIFY(withoutBreakChances(shown).endsWith(QString(240, QLatin1Char('x')) + ".pdf"));
    // No run of more than 40 characters without a blank or a break chance.
    int run = 0;
    for (const QChar c : shown) {
        // A blank or break chance resets the count and any other character adds one, so 41
        // unbroken characters in a row fail.
        run = (c.isSpace() || c == QChar(0x200B)) ? 0 : run + 1;
        QVERIFY2(run <= 40, qPrintable(shown));
    }
    // A break chance follows each slash of the folder part.
    QVERIFY(shown.contains(QStringLiteral("/\u200Btmp/\u200Bin/\u200B")));
}

void MessageTextTest::longNameKeepsTheBoxOnTheScreen()
{
    QMessageBox box;
    box.setTextFormat(Qt::PlainText);
    box.setText(MessageDisplayText(longFailure()));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The bound can only hold if the 240-character name wraps at its break chances instead of
    // setting the width of one long line.
    QVERIFY2(box.width() < 700, qPrintable(QString::number(box.width())));
}

QTEST_MAIN(MessageTextTest)
#include "tst_messagetext.moc"
