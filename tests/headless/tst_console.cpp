/*
 * Checks that Console::QuotedForTerminal leaves a plain path as it is and otherwise gives shell
 * quoting in the style of ls. That style uses single quotes, the '\'' form for a quote, and $'…'
 * escapes in octal or letters for control bytes, non-UTF-8 bytes and direction overrides. Each
 * result must hold only printable bytes and, read by bash, give back the original name.
 */
#include "cli/Console.h"

#include <QtTest>

class ConsoleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesAreQuotedAsLsQuotesThem_data();
    void namesAreQuotedAsLsQuotesThem();
};

void ConsoleTest::namesAreQuotedAsLsQuotesThem_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("plain") << QByteArray("/in/plan-2024_v1.pdf")
                           << QByteArray("/in/plan-2024_v1.pdf");
    QTest::newRow("letters of any script")
        << QByteArray("/in/caf\xc3\xa9 ") + "x.pdf" << QByteArray("'/in/caf\xc3\xa9 x.pdf'");
    QTest::newRow("a space") << QByteArray("/in/my plan.pdf") << QByteArray("'/in/my plan.pdf'");
    QTest::newRow("shell characters")
        << QByteArray("/in/$(rm)*.pdf") << QByteArray("'/in/$(rm)*.pdf'");
    // A quote closes the quoted part, adds a backslash-escaped quote, and opens a new quoted part.
    QTest::newRow("a quote") << QByteArray("/in/it's.pdf") << QByteArray("'/in/it'\\''s.pdf'");
    QTest::newRow("a line break") << QByteArray("/in/a\nb.pdf")
                                  << QByteArray("'/in/a'$'\\n''b.pdf'");
    QTest::newRow("an escape sequence") << QByteArray("/in/\x1b]0;owned\x07.pdf")
                                        << QByteArray("'/in/'$'\\033'']0;owned'$'\\a''.pdf'");
    // A lone 0xe9 is not valid UTF-8, so it is written in octal, unlike the valid é two rows
    // above.
    QTest::newRow("a byte that is not UTF-8")
        << QByteArray("/in/caf\xe9.pdf") << QByteArray("'/in/caf'$'\\351''.pdf'");
    // The override is valid UTF-8 yet is escaped byte by byte in octal.
    QTest::newRow("a direction override") << QByteArray("/in/txt\xe2\x80\xaepdf.exe")
                                          << QByteArray("'/in/txt'$'\\342\\200\\256''pdf.exe'");
}

// Whatever a name holds, what reaches the terminal moves no cursor, sets no
// colour and keeps to one line; pasted into a shell it names the file.
void ConsoleTest::namesAreQuotedAsLsQuotesThem()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, shown);
    const QByteArray quoted = Console::QuotedForTerminal(name);
    QCOMPARE(quoted, shown);
    // No byte below 0x20 and no DEL: nothing in the result can act as a terminal control.
    for (const char byte : quoted)
        QVERIFY2(static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7f, quoted.constData());
    if (!QFile::exists(QStringLiteral("/bin/sh")))
        return;
    // The shell reads it back as the very same bytes.
    QProcess shell;
    // printf %s prints its argument unchanged, so standard output equals the bytes the quoting
    // stands for. Going through fromUtf8 keeps them, since every non-ASCII byte left unescaped is
    // part of valid UTF-8.
    shell.start(QStringLiteral("/bin/bash"),
                {QStringLiteral("-c"), QStringLiteral("printf %s ") + QString::fromUtf8(quoted)});
    QVERIFY(shell.waitForFinished());
    QCOMPARE(shell.readAllStandardOutput(), name);
}

QTEST_GUILESS_MAIN(ConsoleTest)
#include "tst_console.moc"
