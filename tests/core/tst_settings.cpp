/*
 * Checks the Settings functions that read and write named values in the per-user QSettings store.
 * It covers defaults for missing keys, exact round trips, where values are kept, how text is read
 * as a boolean, and how the store behaves when it is not a regular file or cannot be written. init
 * clears TestSettings before each test, so no values carry over. Failures arrive as PlatformError,
 * which failureOf turns into text. A failure is reported once per key, or once in all for a store
 * that is not a regular file, until NewProgramStart resets that memory.
 */
#include "core/PlatformError.h"
#include "core/Settings.h"
#include "support/PipeWatchdog.h"
#include "support/TestSettings.h"

#include <QtTest>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Settings;

class SettingsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function, so each starts from an empty store.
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
    void storeThatIsNoRegularFile_data();
    void storeThatIsNoRegularFile();
    void failingWriteIsReportedOncePerKey();

private:
    static QString failureOf(const std::function<void()>& action);
    TestSettings m_settings;
};

// The description of what action threw; empty text when it did not.
QString SettingsTest::failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const PlatformError& e) {
        // Only PlatformError is caught; any other exception escapes and fails the test.
        return e.description();
    }
    return {};
}

void SettingsTest::missingKeyGivesDefault()
{
    QCOMPARE(GetSetting(QLatin1String(Extension), QStringLiteral("pdf")), QStringLiteral("pdf"));
    // TextOf(false) gives "False", the same text BooleanOf reads as false.
    QCOMPARE(GetSetting(QLatin1String(Snapshot), TextOf(false)), QStringLiteral("False"));
}

void SettingsTest::emptyValueIsPresent()
{
    // An empty value is stored as present, so reading it gives empty text, not the default.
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
    // Control characters and characters from the top of Latin-1 must also survive the store's file
    // format.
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
    // Reading the store directly with QSettings shows the key kept under a section named after the
    // application.
    const QSettings raw(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vantrel"),
                        QStringLiteral("Vantrel"));
    QCOMPARE(raw.value(QStringLiteral("Tarnwell/LastFolderDot")).toString(),
             QStringLiteral("/srv/out"));
    // The file QSettings uses for the application in the user's configuration
    // folder, so settings kept by earlier versions are found.
    QCOMPARE(StoreFile(), raw.fileName());
    // This comparison holds only when XDG_CONFIG_HOME is set for the test.
    QCOMPARE(StoreFile(),
             qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Vantrel/Vantrel.conf"));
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
    // Any finite nonzero number reads as true and zero as false: -1, 0.5 and 1e3 are all true.
    QTest::newRow("minus one") << "-1" << true;
    QTest::newRow("decimal") << "0.5" << true;
    QTest::newRow("exponent") << "1e3" << true;
    // Blanks around a number are allowed, and " 0.0 " is zero.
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
    // 1e999 overflows a double, so it is refused like infinity.
    QTest::newRow("too large") << "1e999";
}

void SettingsTest::booleanReadingRefusesOtherText()
{
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(PlatformError, BooleanOf(text));
}

void SettingsTest::storeThatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("named");
    QTest::addColumn<bool>("lockFile");
    QTest::newRow("named pipe") << "pipe"
                                << "a named pipe" << false;
    // The link row expects "a named pipe", so the check follows the link and names what it points
    // to.
    QTest::newRow("link to a named pipe") << "link"
                                          << "a named pipe" << false;
    QTest::newRow("folder") << "folder"
                            << "a folder" << false;
    QTest::newRow("socket") << "socket"
                            << "a socket" << false;
    QTest::newRow("device") << "device"
                            << "a device" << false;
    // Here the store itself is a regular file and only the lock file beside it is a pipe.
    QTest::newRow("named pipe for the lock file") << "pipe"
                                                  << "a named pipe" << true;
}

// Reading a pipe waits for a writer that never comes, so the start hung with
// no window; writing through the store would replace whatever stands there.
void SettingsTest::storeThatIsNoRegularFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, named);
    QFETCH(bool, lockFile);
    const QString store = m_settings.storeFile();
    const QString node = lockFile ? store + QStringLiteral(".lock") : store;
    const QByteArray path = QFile::encodeName(node);
    // The folder must exist before a node can be made in it.
    QVERIFY(QDir().mkpath(QFileInfo(store).path()));
    if (lockFile)
        SaveSetting(QLatin1String(Extension), QStringLiteral("stored before"));
    int socketFd = -1;
    if (kind == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    } else if (kind == QLatin1String("link")) {
        const QByteArray target = QFile::encodeName(store + QStringLiteral(".pipe"));
        QCOMPARE(::mkfifo(target.constData(), 0600), 0);
        // The pipe stands at store + ".pipe" and the link at the store path itself.
        QCOMPARE(::symlink(target.constData(), path.constData()), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(node));
    } else if (kind == QLatin1String("socket")) {
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        // The address was zeroed, so copying the path without its ending zero still leaves it
        // terminated, provided the path is shorter than sun_path.
        QVERIFY(size_t(path.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        QCOMPARE(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    } else if (::geteuid() != 0) {
        QSKIP("Making a device node takes root");
    } else {
        QCOMPARE(::mknod(path.constData(), S_IFCHR | 0600, makedev(1, 3)), 0);
    }
    // Closes the socket on every way out, including a failed comparison that returns early.
    const auto closeSocket = qScopeGuard([&] {
        if (socketFd >= 0)
            ::close(socketFd);
    });
    struct stat before = {};
    // stat follows links, so in the link row the mode and inode recorded are the pipe's.
    QCOMPARE(::stat(path.constData(), &before), 0);
    // Hidden and System entries are listed so pipes, sockets, devices and lock files all count.
    const QStringList entriesBefore =
        QDir(QFileInfo(store).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    // It watches the node while the store is used. Per the message below, finish returning true
    // means the store waited on the pipe.
    PipeWatchdog watchdog({node});
    const QString read = GetSetting(QLatin1String(Extension), QStringLiteral("pdf"));
    const QString firstWrite =
        failureOf([] { SaveSetting(QLatin1String(OutputFolder), QStringLiteral("/a/")); });
    const QString sameKeyAgain =
        failureOf([] { SaveSetting(QLatin1String(OutputFolder), QStringLiteral("/a/b/")); });
    const QString otherKey =
        failureOf([] { SaveSetting(QLatin1String(LastFolder), QStringLiteral("/c/")); });
    // Failed writes are not kept in memory either, so reading gives the default.
    const QString readAfterWrites = GetSetting(QLatin1String(OutputFolder), QStringLiteral("def"));
    QVERIFY2(!watchdog.finish(), "the store waited on the pipe");

    QCOMPARE(read, QStringLiteral("pdf"));
    // The message names the node actually found, which is the lock file in the lock-file row, and
    // its kind.
    QCOMPARE(firstWrite, QStringLiteral("The settings file %1 cannot be used: it is %2, not a "
                                        "regular file. The default settings apply and no change "
                                        "is kept until the program starts again.")
                             .arg(node, named));
    // One report for the store, not one per key.
    QCOMPARE(sameKeyAgain, QString());
    QCOMPARE(otherKey, QString());
    QCOMPARE(readAfterWrites, QStringLiteral("def"));
    // Nothing replaced, nothing added beside it.
    struct stat after = {};
    QCOMPARE(::stat(path.constData(), &after), 0);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(
        QDir(QFileInfo(store).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System),
        entriesBefore);

    // The defaults hold for the rest of this start, even once the way is clear.
    QVERIFY(::unlink(path.constData()) == 0 || QDir(node).removeRecursively());
    // With the way clear, the defaults still apply; only NewProgramStart lets the store be used
    // again.
    QCOMPARE(GetSetting(QLatin1String(Extension), QStringLiteral("pdf")), QStringLiteral("pdf"));
    NewProgramStart();
    SaveSetting(QLatin1String(OutputFolder), QStringLiteral("/kept/"));
    QCOMPARE(GetSetting(QLatin1String(OutputFolder), QString()), QStringLiteral("/kept/"));
}

// A folder box writes at every keystroke: a store that cannot be written
// says so once per key, not once per character.
void SettingsTest::failingWriteIsReportedOncePerKey()
{
    // Saved while the store can still be written.
    SaveSetting(QLatin1String(OutputFolder), QStringLiteral("/before/"));
    m_settings.makeUnwritable();
    // Gives the failure text of one save, or empty text when nothing was reported.
    const auto write = [](const char* key, const QString& value) {
        return failureOf([&] { SaveSetting(QLatin1String(key), value); });
    };
    const QString expected = QStringLiteral("Cannot save the setting \"%1\" in %2");
    QCOMPARE(write(OutputFolder, QStringLiteral("/")),
             expected.arg(QLatin1String(OutputFolder), m_settings.storeFile()));
    // Further writes to a key that has already failed report nothing.
    for (const char* typed : {"/t", "/tm", "/tmp", "/tmp/"})
        QCOMPARE(write(OutputFolder, QLatin1String(typed)), QString());
    // Another key reports its own failure once.
    QCOMPARE(write(Option3, QStringLiteral("True")),
             expected.arg(QLatin1String(Option3), m_settings.storeFile()));
    QCOMPARE(write(Option3, QStringLiteral("False")), QString());
    // Going back to the first key stays silent.
    QCOMPARE(write(OutputFolder, QStringLiteral("/x/")), QString());
    // The next start of the program says it again.
    NewProgramStart();
    QCOMPARE(write(OutputFolder, QStringLiteral("/y/")),
             expected.arg(QLatin1String(OutputFolder), m_settings.storeFile()));
}

QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
