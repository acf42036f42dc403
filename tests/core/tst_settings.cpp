#include "core/PlatformError.h"
#include "core/Settings.h"
#include "support/TestSettings.h"

#include <QtTest>

using namespace Settings;

class SettingsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_settings.clear(); }
    void missingKeyGivesDefault();
    void emptyValueIsPresent();
    void roundTrip_data();
    void roundTrip();
    void storedUnderApplicationAndSection();
    void booleanReading_data();
    void booleanReading();
    void booleanReadingRefusesOtherText_data();
    void booleanReadingRefusesOtherText();

private:
    TestSettings m_settings;
};

void SettingsTest::missingKeyGivesDefault()
{
    QCOMPARE(GetSetting(QLatin1String(Extension), QStringLiteral("pdf")), QStringLiteral("pdf"));
    QCOMPARE(GetSetting(QLatin1String(Snapshot), TextOf(false)), QStringLiteral("False"));
}

void SettingsTest::emptyValueIsPresent()
{
    SaveSetting(QLatin1String(Snapshot), QString());
    QCOMPARE(GetSetting(QLatin1String(Snapshot), QStringLiteral("default")), QString());
}

// Values must come back exactly as written, whatever characters they hold.
void SettingsTest::roundTrip_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("folder") << "/home/user/Desktop/";
    QTest::newRow("comma") << "/home/a,b/";
    QTest::newRow("semicolon and equals") << "a;b=c";
    QTest::newRow("quotes") << "say \"hi\" 'there'";
    QTest::newRow("leading at") << "@Variant(junk)";
    QTest::newRow("backslashes") << "C:\\Docs\\\\x";
    QTest::newRow("newline") << "line1\nline2\r\n";
    QTest::newRow("other scripts") << "/tmp/Ελληνικά/日本語/";
    QTest::newRow("leading blanks") << "  padded  ";
    QTest::newRow("true text") << "True";
    QTest::newRow("very long") << QString(20000, QLatin1Char('x'));
    QTest::newRow("scrambled bytes") << QString::fromLatin1("\x01\x7f\xff\xfe|");
}

void SettingsTest::roundTrip()
{
    QFETCH(QString, value);
    SaveSetting(QLatin1String(OutputFolder), value);
    QCOMPARE(GetSetting(QLatin1String(OutputFolder), QStringLiteral("default")), value);
}

void SettingsTest::storedUnderApplicationAndSection()
{
    SaveSetting(QLatin1String(LastFolderDot), QStringLiteral("/srv/out"));
    const QSettings raw(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vantrel"),
                        QStringLiteral("Vantrel"));
    QCOMPARE(raw.value(QStringLiteral("Tarnwell/LastFolderDot")).toString(),
             QStringLiteral("/srv/out"));
}

void SettingsTest::booleanReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("True") << "True" << true;
    QTest::newRow("False") << "False" << false;
    QTest::newRow("lower true") << "true" << true;
    QTest::newRow("upper FALSE") << "FALSE" << false;
    QTest::newRow("one") << "1" << true;
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("minus one") << "-1" << true;
    QTest::newRow("decimal") << "0.5" << true;
    QTest::newRow("exponent") << "1e3" << true;
    QTest::newRow("zero with blanks") << " 0.0 " << false;
}

void SettingsTest::booleanReading()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(BooleanOf(text), expected);
}

void SettingsTest::booleanReadingRefusesOtherText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("word") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("yes") << "yes";
    QTest::newRow("long garbage") << QString(5000, QLatin1Char('z'));
    // No finite number, though some convert to a double.
    QTest::newRow("nan") << "nan";
    QTest::newRow("NaN") << "NaN";
    QTest::newRow("inf") << "inf";
    QTest::newRow("minus inf") << "-inf";
    QTest::newRow("plus inf") << "+inf";
    QTest::newRow("INF") << "INF";
    QTest::newRow("infinity") << "infinity";
    QTest::newRow("minus Infinity") << "-Infinity";
    QTest::newRow("too large") << "1e999";
}

void SettingsTest::booleanReadingRefusesOtherText()
{
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(PlatformError, BooleanOf(text));
}

QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
