/*
 * Tests that constructing the main window records the files found in the Samples folder beside the
 * program folder, scrambled, in the Snapshot setting. They also test that the sample button
 * unscrambles that list and adds each file that still exists and is not yet listed, then asks
 * about opening the folder. init gives every test cleared settings, an empty scripted-dialog log
 * and a new temporary program folder. makeWindow builds windows on those, so windows made in one
 * test share one log of dialog calls. The remaining tests call the scrambling functions directly:
 * adding a repeating key byte by byte with wrap past 255, undoing it, and a round trip through the
 * settings store.
 */
#include "app/Form1.h"
#include "core/Scramble.h"
#include "core/Settings.h"
#include "filelist/FileListModel.h"
#include "filelist/SampleFiles.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSettings.h"
#include "ui_Form1.h"

#include <QDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace Scramble;

// The sample files beside the program and the scrambled list that records
// them.
class SamplesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void startUpRecordsTheSamples();
    void startUpWithoutSamplesStoresEmptyText();
    void aRecordedListIsNotRebuilt();
    void listRecordedElsewhereIsRebuilt_data();
    void listRecordedElsewhereIsRebuilt();
    void samplesBehindARelativeLinkAreLoaded();
    void failedRecordingIsReportedAndTriedAgain();
    void pressingTwiceAddsOnce();
    void sameTextIsSkippedOtherLetterCaseIsAdded();
    void deletedSampleIsSkipped();
    void answerYesOpensTheSamplesFolder();
    void nothingRecordedStillAsks();
    void scrambleWrapsAt255_data();
    void scrambleWrapsAt255();
    void scrambleKnownText();
    void oneCharacterKeyAddsTheSameToEveryCode();
    void textRoundTripsThroughTheSettings_data();
    void textRoundTripsThroughTheSettings();
    void everyByteRoundTripsThroughTheSettings();
    void scramblingLetsEventsRun();

private:
    // Path of the folder the window is expected to read samples from; it does not exist until
    // writeSample first creates it.
    QString samples() const { return m_programFolder->path() + QStringLiteral("/Samples"); }
    void writeSample(const QString& name);
    std::unique_ptr<Form1> makeWindow();
    // Clicks the button whose handler adds the recorded samples to the file list and then asks the
    // open-folder question.
    void press(Form1& window) { window.controls().PushButton5->click(); }
    static QStringList entries(Form1& window);

    // Cleared before each test; nothingRecordedStillAsks also clears it after start-up so that
    // Snapshot is absent when the button is pressed.
    TestSettings m_settings;
    // Handed to every window: it logs each message and openFolder call in calls, answers messages
    // from the messageAnswers queue, and runs onMessage while a message is shown.
    ScriptedDialogs m_dialogs;
    // Held by pointer so init can replace it; each window is told this folder is where the program
    // sits.
    std::unique_ptr<QTemporaryDir> m_programFolder;
};

void SamplesTest::init()
{
    m_settings.clear();
    m_dialogs.calls.clear();
    m_dialogs.messageAnswers.clear();
    // Reassigning deletes the previous test's temporary folder together with any samples written
    // into it.
    m_programFolder = std::make_unique<QTemporaryDir>();
}

// A failing QVERIFY here returns from this helper only; the calling test is still marked failed
// but carries on.
void SamplesTest::writeSample(const QString& name)
{
    QVERIFY(QDir().mkpath(samples()));
    QFile file(samples() + QLatin1Char('/') + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Only the file's existence and name matter to the tests; the content is just a short header
    // line.
    file.write("%PDF-1.4\n");
}

std::unique_ptr<Form1> SamplesTest::makeWindow()
{
    // Every window shares m_dialogs, so calls from two windows in one test end up in one log and
    // are counted together.
    return std::make_unique<Form1>(m_dialogs, m_programFolder->path());
}

QStringList SamplesTest::entries(Form1& window)
{
    QStringList texts;
    // File list entries are numbered from 1 up to EntryCount inclusive, so the loop starts at 1,
    // not 0.
    for (int i = 1; i <= window.fileList().EntryCount(); ++i)
        texts.append(window.fileList().EntryText(i));
    return texts;
}

// A hidden file, a non-ASCII name and a subfolder: the recorded list must hold exactly the three
// files, hidden one included, and no folder.
void SamplesTest::startUpRecordsTheSamples()
{
    writeSample(QStringLiteral("one.pdf"));
    writeSample(QStringLiteral(".hidden sample.pdf"));
    writeSample(QStringLiteral("Ελληνικά.pdf"));
    QVERIFY(QDir().mkpath(samples() + QStringLiteral("/not a file")));
    auto window = makeWindow();
    // A start-up that finds samples shows no dialog at all.
    QVERIFY(m_dialogs.calls.isEmpty());
    const QString stored = Settings::GetSetting(Settings::Snapshot, {});
    QVERIFY(!stored.isEmpty());
    const QStringList recorded =
        UnscrambleText(stored, QLatin1String(SampleListKey)).split(QLatin1Char('|'));
    QStringList expected;
    // The expected paths are read back from the folder with hidden files included. They are
    // compared as sets because this test fixes no order, while the size check of 3 rules out
    // duplicates.
    for (const QString& name : QDir(samples()).entryList(QDir::Files | QDir::Hidden))
        expected.append(samples() + QLatin1Char('/') + name);
    QCOMPARE(QSet<QString>(recorded.begin(), recorded.end()),
             QSet<QString>(expected.begin(), expected.end()));
    QCOMPARE(recorded.size(), 3);
    // The scrambled text is no readable path.
    QVERIFY(!stored.contains(QStringLiteral("Samples")));
}

void SamplesTest::startUpWithoutSamplesStoresEmptyText()
{
    // With no Samples folder at all, Snapshot is still written, as empty text; reading with the
    // default "absent" shows it was stored and not merely missing.
    auto window = makeWindow();
    QVERIFY(m_settings.contains(Settings::Snapshot));
    QCOMPARE(Settings::GetSetting(Settings::Snapshot, QStringLiteral("absent")), QString());
    QVERIFY(m_dialogs.calls.isEmpty());
    // The next start tries again and finds the samples now present.
    writeSample(QStringLiteral("late.pdf"));
    // An empty recorded list does not stop the next start from recording, so the late sample
    // becomes the whole list.
    auto again = makeWindow();
    QCOMPARE(
        UnscrambleText(Settings::GetSetting(Settings::Snapshot, {}), QLatin1String(SampleListKey)),
        samples() + QStringLiteral("/late.pdf"));
}

void SamplesTest::aRecordedListIsNotRebuilt()
{
    writeSample(QStringLiteral("first.pdf"));
    auto window = makeWindow();
    const QString recorded = Settings::GetSetting(Settings::Snapshot, {});
    // second.pdf appears after a non-empty list was recorded: the next start keeps the old list
    // byte for byte, and the press adds only first.pdf.
    writeSample(QStringLiteral("second.pdf"));
    auto again = makeWindow();
    QCOMPARE(Settings::GetSetting(Settings::Snapshot, {}), recorded);
    press(*again);
    QCOMPARE(entries(*again), QStringList{samples() + QStringLiteral("/first.pdf")});
}

void SamplesTest::listRecordedElsewhereIsRebuilt_data()
{
    // In these rows the list is rebuilt when the program folder moved or when none of the recorded
    // files is left. With a.pdf gone but b.pdf still there, the old list stands, so only b.pdf is
    // loaded and the new c.pdf is not.
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QStringList>("removed"); // samples gone after the list was recorded
    QTest::addColumn<QStringList>("added");   // samples new since
    QTest::addColumn<QStringList>("loaded");  // what the button then adds
    const QStringList none;
    QTest::newRow("program moved") << true << none << none << QStringList{"a.pdf", "b.pdf"};
    QTest::newRow("program moved, samples renewed")
        << true << QStringList{"a.pdf"} << QStringList{"c.pdf"} << QStringList{"b.pdf", "c.pdf"};
    QTest::newRow("every recorded sample gone")
        << false << QStringList{"a.pdf", "b.pdf"} << QStringList{"c.pdf"} << QStringList{"c.pdf"};
    // Kept as recorded while some of it is still there.
    QTest::newRow("one recorded sample left")
        << false << QStringList{"a.pdf"} << QStringList{"c.pdf"} << QStringList{"b.pdf"};
}

// A list recorded by the program in another folder names files that are no
// longer there, so "Load Sample/Example Files" added nothing.
void SamplesTest::listRecordedElsewhereIsRebuilt()
{
    QFETCH(bool, moved);
    QFETCH(QStringList, removed);
    QFETCH(QStringList, added);
    QFETCH(QStringList, loaded);
    writeSample(QStringLiteral("a.pdf"));
    writeSample(QStringLiteral("b.pdf"));
    // The window is destroyed at once; only the recording done while it was constructed matters
    // here.
    makeWindow(); // records the list where the program is now
    QVERIFY(!Settings::GetSetting(Settings::Snapshot, {}).isEmpty());

    // Must outlive the window below, since a moved program folder lives inside it.
    QTemporaryDir newPlace;
    QString programFolder = m_programFolder->path();
    if (moved) {
        programFolder = newPlace.filePath(QStringLiteral("Tarnwell"));
        // Renaming the whole temporary folder carries the samples along; the old path of
        // m_programFolder no longer exists afterwards.
        QVERIFY(QDir().rename(m_programFolder->path(), programFolder));
    }
    // Ends with a slash so file names can be appended directly.
    const QString samplesNow = programFolder + QStringLiteral("/Samples/");
    for (const QString& name : removed)
        QVERIFY(QFile::remove(samplesNow + name));
    for (const QString& name : added) {
        QFile file(samplesNow + name);
        // Added samples are left empty; an empty file is still loaded.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    // Constructed directly at programFolder, because makeWindow would pass the old place after a
    // move.
    Form1 window(m_dialogs, programFolder);
    press(window);
    QStringList expected;
    for (const QString& name : loaded)
        expected << samplesNow + name;
    QStringList listed = entries(window);
    // Sorted because each row lists the loaded names alphabetically.
    listed.sort();
    QCOMPARE(listed, expected);
    // Across both windows only one message appears, the question after the press; neither start-up
    // reported anything.
    QVERIFY(m_dialogs.messageTexts() == QStringList{SampleFiles::OpenFolderQuestion()});
}

// As installed: the samples are shared data elsewhere, and the folder beside
// the program is a relative link to them.
void SamplesTest::samplesBehindARelativeLinkAreLoaded()
{
    const QString root = m_programFolder->path();
    // Data at root/share/tarnwell/Samples, program at root/lib/tarnwell; the link beside the
    // program points at the data.
    const QString data = root + QStringLiteral("/share/tarnwell/Samples");
    const QString programFolder = root + QStringLiteral("/lib/tarnwell");
    QVERIFY(QDir().mkpath(data));
    QVERIFY(QDir().mkpath(programFolder));
    for (const char* name : {"a.pdf", "b c.pdf"}) {
        QFile file(data + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString link = programFolder + QStringLiteral("/Samples");
    // A relative link target is resolved from the link's own folder: lib/tarnwell, up two levels,
    // is root.
    QVERIFY(QFile::link(QStringLiteral("../../share/tarnwell/Samples"), link));
    QVERIFY(QFileInfo(link).isSymLink());

    Form1 window(m_dialogs, programFolder);
    press(window);
    QStringList listed = entries(window);
    listed.sort();
    // Entries keep the path through the link, not the resolved data folder; "b c.pdf" checks a
    // name with a space.
    QCOMPARE(listed,
             (QStringList{link + QStringLiteral("/a.pdf"), link + QStringLiteral("/b c.pdf")}));
}

// The store cannot be written at the first try; the user makes room while
// the report is open, and the second try of the start records the list.
void SamplesTest::failedRecordingIsReportedAndTriedAgain()
{
    writeSample(QStringLiteral("a.pdf"));
    m_settings.makeUnwritable();
    // Path of the folder the store file should be in; removing what stands there while the report
    // is open lets the second try write.
    const QString blocker = QFileInfo(m_settings.storeFile()).path();
    m_dialogs.onMessage = [&](const ScriptedDialogs::Call&) { QFile::remove(blocker); };
    // The guard clears the callback on every way out, a failed check's early return included, so a
    // lambda referring to blocker is not left behind in m_dialogs.
    const auto restore = qScopeGuard([&] { m_dialogs.onMessage = nullptr; });
    auto window = makeWindow();
    const auto reports = m_dialogs.callsOf(QStringLiteral("message"));
    // Exactly one report: the retry after the message succeeded, so there is no second.
    QCOMPARE(reports.size(), 1);
    // The report begins with the setting's name and the store file's path; startsWith leaves the
    // rest of its text unchecked.
    QVERIFY(reports[0].text.startsWith(
        QStringLiteral("Cannot save the setting \"Snapshot\" in %1\r\n"
                       "in Brisklet2021/08/31.Form1.Form_Load at line 108\r\r")
            .arg(m_settings.storeFile())));
    QCOMPARE(
        UnscrambleText(Settings::GetSetting(Settings::Snapshot, {}), QLatin1String(SampleListKey)),
        samples() + QStringLiteral("/a.pdf"));
    // The window still finishes its start-up and takes its title after the failed first try.
    QCOMPARE(window->windowTitle(), QStringLiteral("Tarnwell"));
}

void SamplesTest::pressingTwiceAddsOnce()
{
    writeSample(QStringLiteral("a.pdf"));
    writeSample(QStringLiteral("b.pdf"));
    // The entries must follow the recorded order, read back from the stored list.
    auto window = makeWindow();
    const QStringList order =
        UnscrambleText(Settings::GetSetting(Settings::Snapshot, {}), QLatin1String(SampleListKey))
            .split(QLatin1Char('|'));
    press(*window);
    QCOMPARE(entries(*window), order);
    // Every sample is already listed, so the second press adds nothing, yet it still asks the
    // question.
    press(*window);
    QCOMPARE(entries(*window), order);
    const auto questions = m_dialogs.callsOf(QStringLiteral("message"));
    QCOMPARE(questions.size(), 2);
    // Both questions carry the same text, flags and title.
    for (const auto& question : questions) {
        QCOMPARE(question.text,
                 QStringLiteral("Would you like this software to open the folder where these "
                                "sample files are stored (so that you can view them before "
                                "working with them)?"));
        QCOMPARE(question.flags, 4);
        QCOMPARE(question.title, QStringLiteral("Tarnwell"));
    }
    // With messageAnswers empty, neither press led to the folder being opened.
    QVERIFY(m_dialogs.callsOf(QStringLiteral("openFolder")).isEmpty());
}

void SamplesTest::sameTextIsSkippedOtherLetterCaseIsAdded()
{
    writeSample(QStringLiteral("report.pdf"));
    auto window = makeWindow();
    const QString path = samples() + QStringLiteral("/report.pdf");
    const QString otherCase = samples() + QStringLiteral("/REPORT.pdf");
    // Added before the press with a different letter case: the sample's own path is then still
    // added after it.
    window->fileList().AddEntry(otherCase);
    press(*window);
    QCOMPARE(entries(*window), (QStringList{otherCase, path}));
    QVERIFY(SampleFiles::IsListed(window->fileList(), path));
    // IsListed compares the exact text, so a third casing is not found.
    QVERIFY(!SampleFiles::IsListed(window->fileList(), samples() + QStringLiteral("/Report.pdf")));
}

void SamplesTest::deletedSampleIsSkipped()
{
    for (const char* name : {"1.pdf", "2.pdf", "3.pdf"})
        writeSample(QLatin1String(name));
    auto window = makeWindow();
    QStringList order =
        UnscrambleText(Settings::GetSetting(Settings::Snapshot, {}), QLatin1String(SampleListKey))
            .split(QLatin1Char('|'));
    // The middle recorded sample is deleted after start-up; the press adds the other two in
    // recorded order and still asks once.
    QVERIFY(QFile::remove(order[1]));
    order.removeAt(1);
    press(*window);
    QCOMPARE(entries(*window), order);
    QCOMPARE(m_dialogs.callsOf(QStringLiteral("message")).size(), 1);
}

void SamplesTest::answerYesOpensTheSamplesFolder()
{
    writeSample(QStringLiteral("a.pdf"));
    auto window = makeWindow();
    // With 6 queued as the answer, the press opens the Samples folder, named with the platform's
    // native separators.
    m_dialogs.messageAnswers.enqueue(6);
    press(*window);
    const auto opened = m_dialogs.callsOf(QStringLiteral("openFolder"));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].text, QDir::toNativeSeparators(samples()));
}

void SamplesTest::nothingRecordedStillAsks()
{
    auto window = makeWindow();
    m_settings.clear(); // "Snapshot" absent: read as "False", which names no file
    press(*window);
    // An absent Snapshot adds nothing, yet the press still asks once with the same flags as in
    // pressingTwiceAddsOnce.
    QCOMPARE(window->fileList().EntryCount(), 0);
    QCOMPARE(m_dialogs.callsOf(QStringLiteral("message")).size(), 1);
    QCOMPARE(m_dialogs.callsOf(QStringLiteral("message"))[0].flags, 4);
}

void SamplesTest::scrambleWrapsAt255_data()
{
    // Sums up to 255 stay as they are; larger sums lose 255, so 147+109=256 becomes 1 and
    // 255+255=510 becomes 255. In the last row 255+109=364 becomes 109, and unscrambling finds
    // 109-109=0, which must come back as 255.
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("scrambled");
    QTest::newRow("sum 255 stays") << 146 << 109 << 255;
    QTest::newRow("sum 256 becomes 1") << 147 << 109 << 1;
    QTest::newRow("sum 254") << 145 << 109 << 254;
    QTest::newRow("largest sum") << 255 << 255 << 255;
    QTest::newRow("small codes") << 1 << 1 << 2;
    QTest::newRow("difference 0 on the way back") << 255 << 109 << 109;
}

void SamplesTest::scrambleWrapsAt255()
{
    QFETCH(int, code);
    QFETCH(int, key);
    QFETCH(int, scrambled);
    // One-byte input and one-byte key isolate a single addition.
    const QByteArray in(1, char(code)), k(1, char(key));
    // Read through unsigned char because char may be signed, which would turn codes above 127
    // negative.
    QCOMPARE(int(static_cast<unsigned char>(ScrambleBytes(in, k).at(0))), scrambled);
    QCOMPARE(UnscrambleBytes(ScrambleBytes(in, k), k), in);
}

void SamplesTest::scrambleKnownText()
{
    // "/a|" under "marigold": 47+109, 97+97, 124+114; the key restarts for
    // every call.
    const QByteArray expected("\x9c\xc2\xee", 3);
    QCOMPARE(ScrambleText(QStringLiteral("/a|"), QLatin1String(SampleListKey)).toLatin1(),
             expected);
    QCOMPARE(ScrambleText(QStringLiteral("/a|"), QLatin1String(SampleListKey)).toLatin1(),
             expected);
    // The key wraps after its eighth letter: the ninth byte uses "m" again.
    const QString nine(9, QLatin1Char('A'));
    // toLatin1 gives one byte per character because each scrambled character code lies between 1
    // and 255.
    const QByteArray scrambled = ScrambleText(nine, QLatin1String(SampleListKey)).toLatin1();
    QCOMPARE(int(static_cast<unsigned char>(scrambled.at(8))), 65 + 109);
    QCOMPARE(int(static_cast<unsigned char>(scrambled.at(7))), 65 + 100);
    // Empty text scrambles to empty text.
    QCOMPARE(ScrambleText(QString(), QLatin1String(SampleListKey)), QString());
}

void SamplesTest::oneCharacterKeyAddsTheSameToEveryCode()
{
    QByteArray all;
    for (int code = 1; code <= 255; ++code)
        all.append(char(code));
    // Key of one byte, 10: each code gains 10, and sums above 255 lose 255, so 250 becomes 5 and
    // 255 becomes 10.
    const QByteArray scrambled = ScrambleBytes(all, QByteArray(1, char(10)));
    for (int code = 1; code <= 255; ++code) {
        const int expected = code + 10 > 255 ? code + 10 - 255 : code + 10;
        QCOMPARE(int(static_cast<unsigned char>(scrambled.at(code - 1))), expected);
    }
    // Every code from 1 to 255 comes back unchanged after unscrambling.
    QCOMPARE(UnscrambleBytes(scrambled, QByteArray(1, char(10))), all);
}

void SamplesTest::textRoundTripsThroughTheSettings_data()
{
    QTest::addColumn<QString>("text");
    // Rows cover non-Latin scripts, characters outside the basic plane, backslashes, characters
    // with meaning in ini files, and empty text.
    QTest::newRow("paths") << "/opt/tarnwell/Samples/a.pdf|/opt/tarnwell/Samples/b.pdf";
    QTest::newRow("greek") << "/home/Σοφία/Δείγματα/έγγραφο.pdf";
    QTest::newRow("japanese") << "/home/ゆき/サンプル/文書.pdf";
    QTest::newRow("emoji and arabic") << "/srv/📁/ملف.pdf|/tmp/x";
    QTest::newRow("windows path") << "C:\\Program Files\\Tarnwell\\Samples\\a.pdf";
    QTest::newRow("quotes, equals, semicolons") << "a=b;c\"d'e,f#g[h]i%j\\k";
    QTest::newRow("empty") << "";
}

void SamplesTest::textRoundTripsThroughTheSettings()
{
    QFETCH(QString, text);
    const QString scrambled = ScrambleText(text, QLatin1String(SampleListKey));
    Settings::SaveSetting(Settings::Snapshot, scrambled);
    // The stored text must equal the scrambled text before it is unscrambled; for the empty row,
    // an empty value must read as empty, not as the default "absent".
    const QString stored = Settings::GetSetting(Settings::Snapshot, QStringLiteral("absent"));
    QCOMPARE(stored, scrambled);
    QCOMPARE(UnscrambleText(stored, QLatin1String(SampleListKey)), text);
}

void SamplesTest::everyByteRoundTripsThroughTheSettings()
{
    // Scrambled text can hold any code from 1 to 255, control characters
    // included; the store must give every one back.
    QString all;
    for (int code = 1; code <= 255; ++code)
        all.append(QChar(code));
    // Saved without scrambling, so the store itself is tested on each code.
    Settings::SaveSetting(Settings::Snapshot, all);
    QCOMPARE(Settings::GetSetting(Settings::Snapshot, {}), all);
}

void SamplesTest::scramblingLetsEventsRun()
{
    int ran = 0;
    // The zero-delay timer only runs from the event loop; ran reaching 1 without the test entering
    // one shows ScrambleText handles pending events itself.
    QTimer::singleShot(0, this, [&] { ++ran; });
    ScrambleText(QStringLiteral("abc"), QLatin1String(SampleListKey));
    QCOMPARE(ran, 1);
}

// Creates the application object the widgets need and runs each private slot in turn, calling init
// before each.
QTEST_MAIN(SamplesTest)
#include "tst_samples.moc"
