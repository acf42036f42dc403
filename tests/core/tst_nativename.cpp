/*
 * Checks that NativeName turns file-name bytes into text and back without loss. Valid UTF-8
 * becomes ordinary text. Bytes that are not valid UTF-8 are kept in a raw form that Bytes
 * restores, HasRawBytes detects and Shown displays as replacement marks. Each row gives the bytes,
 * the expected shown text and whether raw bytes are expected.
 */
#include "core/NativeName.h"

#include <QtTest>

class NativeNameTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bytesSurviveTheRoundTrip_data();
    void bytesSurviveTheRoundTrip();
};

void NativeNameTest::bytesSurviveTheRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("raw");
    const QString mark(QChar::ReplacementCharacter);
    QTest::newRow("ASCII") << QByteArray("/in/plan.pdf") << "/in/plan.pdf" << false;
    QTest::newRow("UTF-8 in several scripts") << QByteArray("/in/Ελληνικά/日本語/caf\xc3\xa9.pdf")
                                              << "/in/Ελληνικά/日本語/café.pdf" << false;
    // A character beyond the first plane is a surrogate pair in text: its low
    // half is no raw byte.
    QTest::newRow("emoji") << QByteArray("/in/emoji \xf0\x9f\x93\x81.pdf") << "/in/emoji 📁.pdf"
                           << false;
    // A lone Latin-1 byte is not valid UTF-8, so it is kept raw and shown as one mark.
    QTest::newRow("Latin-1") << QByteArray("/in/caf\xe9.pdf") << "/in/caf" + mark + ".pdf" << true;
    QTest::newRow("emoji then a stray byte")
        << QByteArray("\xf0\x9f\x93\x81\xc1") << "📁" + mark << true;
    QTest::newRow("cut sequence at the end")
        << QByteArray("a\xe6\x97") << "a" + mark + mark << true;
    QTest::newRow("overlong slash") << QByteArray("a\xc0\xaf") << "a" + mark + mark << true;
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << mark + mark + mark << true;
    // Each of the four bytes gets its own mark.
    QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << QString(4, mark[0]) << true;
}

void NativeNameTest::bytesSurviveTheRoundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(bool, raw);
    const QString text = NativeName::Text(bytes);
    QCOMPARE(NativeName::Bytes(text), bytes);
    QCOMPARE(NativeName::HasRawBytes(text), raw);
    QCOMPARE(NativeName::Shown(text), shown);
    // For valid UTF-8 the text equals plain decoding, so raw handling leaves ordinary names
    // untouched.
    if (!raw)
        QCOMPARE(text, QString::fromUtf8(bytes));
}

QTEST_GUILESS_MAIN(NativeNameTest)
#include "tst_nativename.moc"
