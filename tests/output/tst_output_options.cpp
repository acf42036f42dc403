/*
 * Qt Test cases that drive a Form1 window through a scripted dialogs double and a test settings
 * store. They check how the output folder and the Option3/Option4 pair are restored at load,
 * written back on each click, keystroke and folder pick, and reported when a write fails. Each
 * test seeds values with store before makeWindow builds the form, then reads results back through
 * stored and through widgets looked up by object name. init and cleanup bracket every test, so
 * each one gets fresh settings, empty dialog queues and a new window. reportLines reduces message
 * calls to "handler at line step" strings so tests can compare error reports in order.
 */
#include "app/Form1.h"
#include "core/DesktopFolder.h"
#include "core/Settings.h"
#include "output/StoredOutputOptions.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSettings.h"

#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// A stored value, or no key at all.
using Stored = std::optional<QString>;

} // namespace

// Qt runs each private slot as a test, with init before and cleanup after each one. A slot ending
// in _data supplies the rows for the test of the same name.
class OutputOptionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    // Destroying the window here means the next makeWindow builds a new form that reads the
    // settings as that test seeded them.
    void cleanup() { m_window.reset(); }
    void firstStart();
    void storedFolderIsRestored();
    void restoreOptions_data();
    void restoreOptions();
    void noDesktopFolderFailsTheFolderStep();
    void clickingTheOptions();
    void clickingAnOptionWhenNoneIsSelected();
    void choosingAnOptionWithTheKeyboard();
    void typingWritesEveryChange();
    void picker_data();
    void picker();
    void pickerOpensAtLastFolderDot();
    void pickerCancelChangesNothing();
    void failingWritesAreReportedAndTheWindowGoesOn();

private:
    void makeWindow();
    Stored stored(const char* key) const;
    void store(const char* key, const Stored& value);
    QRadioButton* option(const char* name) const;
    QGroupBox* frame2() const;
    QLineEdit* text1() const;
    void clickButton(QAbstractButton* button);
    QStringList reportLines() const;
    void makeSettingsUnwritable();

    // Shared by every test: init clears the settings and dialog queues, but m_programFolder lives
    // as long as the test object and is reused as a form argument, a fake HOME base and a picker
    // answer.
    TestSettings m_settings;
    ScriptedDialogs m_dialogs;
    QTemporaryDir m_programFolder;
    std::unique_ptr<Form1> m_window;
};

void OutputOptionsTest::init()
{
    // Clearing the queued folder answers too keeps an answer a test did not consume from being
    // handed to a later test's picker.
    m_settings.clear();
    m_dialogs.calls.clear();
    m_dialogs.folderAnswers.clear();
}

void OutputOptionsTest::makeWindow()
{
    // The form must be built after the settings are seeded, because its load step reads them then.
    m_window = std::make_unique<Form1>(m_dialogs, m_programFolder.path());
    m_window->show();
    // Waiting for exposure makes sure the mouse and key events sent later reach a mapped window.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

Stored OutputOptionsTest::stored(const char* key) const
{
    // Checking contains first separates a missing key (nullopt) from a stored empty string, which
    // typingWritesEveryChange relies on.
    if (!m_settings.contains(QLatin1String(key)))
        return std::nullopt;
    return Settings::GetSetting(QLatin1String(key), QString());
}

void OutputOptionsTest::store(const char* key, const Stored& value)
{
    // An empty optional writes nothing, so a row using none really tests the missing-key case.
    if (value)
        Settings::SaveSetting(QLatin1String(key), *value);
}

QRadioButton* OutputOptionsTest::option(const char* name) const
{
    // findChild returns null when no child has that object name, so a renamed widget shows up as a
    // crash or failure at the first use.
    return m_window->findChild<QRadioButton*>(QLatin1String(name));
}

QGroupBox* OutputOptionsTest::frame2() const
{
    return m_window->findChild<QGroupBox*>(QStringLiteral("Frame2"));
}

QLineEdit* OutputOptionsTest::text1() const
{
    return m_window->findChild<QLineEdit*>(QStringLiteral("Text1"));
}

void OutputOptionsTest::clickButton(QAbstractButton* button)
{
    // The click lands 6 pixels in from the left edge at half height, not at the widget centre.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// "<handler> at line <step>" of every report shown.
QStringList OutputOptionsTest::reportLines() const
{
    QStringList lines;
    const QRegularExpression where(QStringLiteral("Form1\\.(\\w+ at line \\d+)"));
    for (const auto& call : m_dialogs.callsOf(QStringLiteral("message"))) {
        const auto match = where.match(call.text);
        // A message without that pattern is kept whole, so an unexpected message still makes the
        // comparison fail visibly.
        lines << (match.hasMatch() ? match.captured(1) : call.text);
    }
    return lines;
}

// Every later write fails.
void OutputOptionsTest::makeSettingsUnwritable()
{
    m_settings.makeUnwritable();
}

void OutputOptionsTest::firstStart()
{
    // With nothing stored, reading the options yields the default folder, and the next check shows
    // that reading wrote no key.
    QCOMPARE(ReadStoredOutputOptions().outputFolder, DefaultOutputFolder());
    QCOMPARE(stored(Settings::OutputFolder), Stored());
    makeWindow();
    const QString desktop = DefaultOutputFolder();
    QVERIFY(desktop.endsWith(QDir::separator()));
    QCOMPARE(text1()->text(), desktop);
    // Loading writes the shown folder back, so after the first start the key exists with the
    // desktop path.
    QCOMPARE(stored(Settings::OutputFolder), Stored(desktop));
    QVERIFY(option("Option3")->isChecked());
    QVERIFY(!option("Option4")->isChecked());
    QVERIFY(frame2()->isEnabled());
    // The design's selection is kept, not chosen, so nothing else is written.
    QCOMPARE(stored(Settings::Option3), Stored());
    QCOMPARE(stored(Settings::Option4), Stored());
    // No dialog calls at all means no error report and no picker during a clean first start.
    QVERIFY(m_dialogs.calls.isEmpty());
}

void OutputOptionsTest::storedFolderIsRestored()
{
    // The blank in the path checks that it survives storing and restoring unchanged.
    store(Settings::OutputFolder, QStringLiteral("/srv/out put/"));
    QCOMPARE(ReadStoredOutputOptions().outputFolder, QStringLiteral("/srv/out put/"));
    makeWindow();
    QCOMPARE(text1()->text(), QStringLiteral("/srv/out put/"));
    QCOMPARE(stored(Settings::OutputFolder), Stored(QStringLiteral("/srv/out put/")));
}

void OutputOptionsTest::restoreOptions_data()
{
    QTest::addColumn<Stored>("option3");
    QTest::addColumn<Stored>("option4");
    QTest::addColumn<bool>("selected3");
    QTest::addColumn<bool>("selected4");
    QTest::addColumn<Stored>("after3");
    QTest::addColumn<Stored>("after4");
    QTest::addColumn<QStringList>("reports");

    const Stored none;
    const Stored t(QStringLiteral("True")), f(QStringLiteral("False"));
    const auto s = [](const char* text) { return Stored(QLatin1String(text)); };
    // A chosen pair that equals the design's selection (Option3 on) is left as stored, as in
    // "1"/"0". Any other pair is rewritten as "True"/"False", so "0"/"1" becomes f/t.
    QTest::newRow("nothing stored")
        << none << none << true << false << none << none << QStringList();
    QTest::newRow("folder chosen") << t << f << true << false << t << f << QStringList();
    QTest::newRow("beside originals") << f << t << false << true << f << t << QStringList();
    QTest::newRow("numbers 1 and 0")
        << s("1") << s("0") << true << false << s("1") << s("0") << QStringList();
    QTest::newRow("numbers 0 and 1, rewritten")
        << s("0") << s("1") << false << true << f << t << QStringList();
    QTest::newRow("letter case") << s("fALSE") << s("tRUE") << false << true << f << t
                                 << QStringList();
    // When both are true, Option4 wins and load rewrites the pair as False/True.
    QTest::newRow("both true") << t << t << false << true << f << t << QStringList();
    QTest::newRow("both false") << f << f << false << false << f << f << QStringList();
    // An unreadable value is reported by Form_Load at step 138 (Option3) or 140 (Option4) and left
    // as stored. An empty string counts as unreadable, as the last row shows.
    QTest::newRow("garbage Option3") << s("abc") << none << true << false << s("abc") << none
                                     << QStringList{"Form_Load at line 138"};
    QTest::newRow("garbage Option4") << f << s("maybe") << false << false << f << s("maybe")
                                     << QStringList{"Form_Load at line 140"};
    QTest::newRow("both garbage") << s("") << s("x") << true << false << s("") << s("x")
                                  << QStringList{"Form_Load at line 138", "Form_Load at line 140"};
}

void OutputOptionsTest::restoreOptions()
{
    QFETCH(Stored, option3);
    QFETCH(Stored, option4);
    QFETCH(bool, selected3);
    QFETCH(bool, selected4);
    QFETCH(Stored, after3);
    QFETCH(Stored, after4);
    QFETCH(QStringList, reports);
    store(Settings::Option3, option3);
    store(Settings::Option4, option4);
    // A run without the window reads the same choice and writes nothing.
    const StoredOutputOptions read = ReadStoredOutputOptions();
    QCOMPARE(read.selection.option3, selected3);
    QCOMPARE(read.selection.option4, selected4);
    QCOMPARE(stored(Settings::Option3), option3);
    QCOMPARE(stored(Settings::Option4), option4);
    // Neither reading the options nor load touches the folder key, because this test stores none
    // and no window exists yet.
    QCOMPARE(stored(Settings::OutputFolder), Stored());
    makeWindow();
    QCOMPARE(option("Option3")->isChecked(), selected3);
    QCOMPARE(option("Option4")->isChecked(), selected4);
    // The frame is enabled exactly when Option3 is checked.
    QCOMPARE(frame2()->isEnabled(), selected3);
    QCOMPARE(stored(Settings::Option3), after3);
    QCOMPARE(stored(Settings::Option4), after4);
    QCOMPARE(reportLines(), reports);
    // A bad stored value is reported, but the window still opens.
    QVERIFY(m_window->isVisible());
    // The pair stays usable: a click selects exactly the clicked option.
    clickButton(option("Option4"));
    QVERIFY(!option("Option3")->isChecked());
    QVERIFY(option("Option4")->isChecked());
    clickButton(option("Option3"));
    QVERIFY(option("Option3")->isChecked());
    QVERIFY(!option("Option4")->isChecked());
}

void OutputOptionsTest::noDesktopFolderFailsTheFolderStep()
{
    store(Settings::OutputFolder, QStringLiteral("/srv/out/"));
    // HOME points at a missing folder only while the form loads, then is restored so later tests
    // see the real home.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", m_programFolder.filePath(QStringLiteral("no-such-home")).toLocal8Bit());
    makeWindow();
    qputenv("HOME", home);
    // The folder step reports at step 132, leaves the text box empty and keeps the stored folder.
    QCOMPARE(reportLines(), QStringList{"Form_Load at line 132"});
    QCOMPARE(text1()->text(), QString());
    QCOMPARE(stored(Settings::OutputFolder), Stored(QStringLiteral("/srv/out/")));
    // The later steps still ran.
    QVERIFY(option("Option3")->isChecked());
    QVERIFY(frame2()->isEnabled());
}

void OutputOptionsTest::clickingTheOptions()
{
    store(Settings::OutputFolder, QStringLiteral("/srv/out/"));
    makeWindow();
    clickButton(option("Option4"));
    QVERIFY(option("Option4")->isChecked());
    QVERIFY(!option("Option3")->isChecked());
    // Choosing Option4 disables both the frame and the folder box and stores the strings
    // "False"/"True".
    QVERIFY(!frame2()->isEnabled());
    QVERIFY(!text1()->isEnabled());
    QCOMPARE(stored(Settings::Option3), Stored(QStringLiteral("False")));
    QCOMPARE(stored(Settings::Option4), Stored(QStringLiteral("True")));
    clickButton(option("Option3"));
    QVERIFY(option("Option3")->isChecked());
    QVERIFY(frame2()->isEnabled());
    QCOMPARE(stored(Settings::Option3), Stored(QStringLiteral("True")));
    QCOMPARE(stored(Settings::Option4), Stored(QStringLiteral("False")));
    // Switching options never rewrites the folder.
    QCOMPARE(text1()->text(), QStringLiteral("/srv/out/"));
    QCOMPARE(stored(Settings::OutputFolder), Stored(QStringLiteral("/srv/out/")));
    QVERIFY(m_dialogs.calls.isEmpty());
}

void OutputOptionsTest::clickingAnOptionWhenNoneIsSelected()
{
    // With both stored as False, neither is checked at load, and one click must still leave
    // exactly one selected.
    store(Settings::Option3, QStringLiteral("False"));
    store(Settings::Option4, QStringLiteral("False"));
    makeWindow();
    QVERIFY(!option("Option3")->isChecked());
    QVERIFY(!option("Option4")->isChecked());
    clickButton(option("Option3"));
    QVERIFY(option("Option3")->isChecked());
    QVERIFY(!option("Option4")->isChecked());
    QVERIFY(frame2()->isEnabled());
    QCOMPARE(stored(Settings::Option3), Stored(QStringLiteral("True")));
    QCOMPARE(stored(Settings::Option4), Stored(QStringLiteral("False")));
}

void OutputOptionsTest::choosingAnOptionWithTheKeyboard()
{
    makeWindow();
    option("Option3")->setFocus();
    // Down moves the check from Option3 to Option4 and causes the same writes as a click.
    QTest::keyClick(option("Option3"), Qt::Key_Down);
    QVERIFY(option("Option4")->isChecked());
    QVERIFY(!frame2()->isEnabled());
    QCOMPARE(stored(Settings::Option3), Stored(QStringLiteral("False")));
    QCOMPARE(stored(Settings::Option4), Stored(QStringLiteral("True")));
    QTest::keyClick(option("Option4"), Qt::Key_Up);
    QVERIFY(option("Option3")->isChecked());
    QCOMPARE(stored(Settings::Option3), Stored(QStringLiteral("True")));
    QCOMPARE(stored(Settings::Option4), Stored(QStringLiteral("False")));
}

void OutputOptionsTest::typingWritesEveryChange()
{
    makeWindow();
    text1()->setFocus();
    text1()->selectAll();
    QTest::keyClick(text1(), Qt::Key_Delete);
    // Clearing the box stores an empty string rather than removing the key.
    QCOMPARE(stored(Settings::OutputFolder), Stored(QString()));
    const QString typed = QStringLiteral("/srv/Ou");
    // After each key the stored value equals the typed prefix, for example "/", then "/s", up to
    // "/srv/Ou", so every change is written at once.
    for (qsizetype i = 0; i < typed.size(); ++i) {
        QTest::keyClick(text1(), typed.at(i).toLatin1());
        QCOMPARE(stored(Settings::OutputFolder), Stored(typed.left(i + 1)));
    }
    QTest::keyClick(text1(), Qt::Key_Backspace);
    QCOMPARE(stored(Settings::OutputFolder), Stored(QStringLiteral("/srv/O")));
}

void OutputOptionsTest::picker_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lastFolderDot");
    // Columns hold the picker's answer, the expected box text with a trailing separator, and the
    // expected LastFolderDot without one. An answer that already ends in a separator is not
    // doubled, and root stays "/".
    QTest::newRow("folder") << "/srv/Results"
                            << "/srv/Results/"
                            << "/srv/Results";
    QTest::newRow("folder handed with a separator") << "/srv/Results/"
                                                    << "/srv/Results/"
                                                    << "/srv/Results";
    QTest::newRow("root") << "/"
                          << "/"
                          << "/";
    QTest::newRow("blank in the name") << "/srv/My Results"
                                       << "/srv/My Results/"
                                       << "/srv/My Results";
}

void OutputOptionsTest::picker()
{
    QFETCH(QString, answer);
    QFETCH(QString, text);
    QFETCH(QString, lastFolderDot);
    makeWindow();
    // The answer must be queued before the click, because the picker takes it during the click.
    m_dialogs.folderAnswers.enqueue(answer);
    clickButton(m_window->findChild<QPushButton*>(QStringLiteral("PushButton7")));
    QCOMPARE(text1()->text(), text);
    QCOMPARE(stored(Settings::OutputFolder), Stored(text));
    QCOMPARE(stored(Settings::LastFolderDot), Stored(lastFolderDot));
    const auto calls = m_dialogs.callsOf(QStringLiteral("chooseFolder"));
    QCOMPARE(calls.size(), 1);
    // The picker is opened once with this prompt and shows no message.
    QCOMPARE(calls[0].text, QStringLiteral("Please select folder:"));
    QCOMPARE(m_dialogs.messageTexts(), QStringList());
}

void OutputOptionsTest::pickerOpensAtLastFolderDot()
{
    QTemporaryDir last;
    store(Settings::LastFolderDot, last.path());
    makeWindow();
    // Typing a folder does not move where the picker opens.
    text1()->setText(QStringLiteral("/typed/elsewhere/"));
    // Only one answer is queued, so the second click meets an empty queue and is cancelled, yet it
    // must still open at the folder chosen by the first.
    m_dialogs.folderAnswers.enqueue(m_programFolder.path());
    auto* dots = m_window->findChild<QPushButton*>(QStringLiteral("PushButton7"));
    clickButton(dots);
    clickButton(dots);
    const auto calls = m_dialogs.callsOf(QStringLiteral("chooseFolder"));
    QCOMPARE(calls.size(), 2);
    // The extra field carries the folder the picker opens at.
    QCOMPARE(calls[0].extra, last.path());
    // The next time it opens where the user chose before.
    QCOMPARE(calls[1].extra, m_programFolder.path());
}

void OutputOptionsTest::pickerCancelChangesNothing()
{
    store(Settings::OutputFolder, QStringLiteral("/srv/out/"));
    makeWindow();
    clickButton(m_window->findChild<QPushButton*>(QStringLiteral("PushButton7")));
    QCOMPARE(m_dialogs.callsOf(QStringLiteral("chooseFolder")).size(), 1);
    // With no LastFolderDot stored, the picker opens at an empty start folder. An empty answer
    // queue acts as a cancel.
    QCOMPARE(m_dialogs.callsOf(QStringLiteral("chooseFolder"))[0].extra, QString());
    QCOMPARE(text1()->text(), QStringLiteral("/srv/out/"));
    QCOMPARE(stored(Settings::OutputFolder), Stored(QStringLiteral("/srv/out/")));
    // A cancel writes no LastFolderDot.
    QCOMPARE(stored(Settings::LastFolderDot), Stored());
    QVERIFY(m_dialogs.messageTexts().isEmpty());
}

// A store that cannot be written is reported by the handler that wrote, and
// the controls still follow the user.
void OutputOptionsTest::failingWritesAreReportedAndTheWindowGoesOn()
{
    makeWindow();
    // Calls recorded during load are cleared before writes start failing, so only the reports from
    // the later actions are compared.
    m_dialogs.calls.clear();
    makeSettingsUnwritable();
    clickButton(option("Option4"));
    QVERIFY(option("Option4")->isChecked());
    QVERIFY(!frame2()->isEnabled());
    QCOMPARE(reportLines(),
             QStringList({"Option4_Click at line 100", "Option4_Click at line 102"}));
    clickButton(option("Option3"));
    QVERIFY(frame2()->isEnabled());

    m_dialogs.calls.clear();
    text1()->setFocus();
    QTest::keyClick(text1(), 'x');
    // A single keystroke reports once, at step 100.
    QCOMPARE(reportLines(), QStringList({"Text1_Change at line 100"}));

    m_dialogs.calls.clear();
    m_dialogs.folderAnswers.enqueue(QStringLiteral("/srv/Results"));
    clickButton(m_window->findChild<QPushButton*>(QStringLiteral("PushButton7")));
    // "Output Folder" failed at the keystroke above: said once per start.
    QCOMPARE(reportLines(), QStringList({"PushButton7_Click at line 104"}));
    // The picked folder still reaches the box despite the failed writes.
    QCOMPARE(text1()->text(), QStringLiteral("/srv/Results/"));
    for (const auto& report : m_dialogs.callsOf(QStringLiteral("message"))) {
        // Every report, whichever handler raised it, carries the same title and flags value.
        QCOMPARE(report.title, QStringLiteral("Application Error"));
        QCOMPARE(report.flags, 48);
    }
}

// QTEST_MAIN creates the application and runs every test slot. The moc include is required because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(OutputOptionsTest)
#include "tst_output_options.moc"
