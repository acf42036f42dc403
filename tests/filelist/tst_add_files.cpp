/*
 * Tests the window's "Add File(s)" button with scripted dialogs that record each call and answer
 * from queued file lists. Each test gets a fresh Form1 from init, clicks the button named
 * PushButton1, and compares the list's entry texts with what the chosen paths should become. Data
 * rows cover cancel, dialog order, doubled separators, duplicates, names of any kind and the
 * 30000-character selection limit. DialogFileName and DialogBufferLength are also checked directly
 * against the NUL-separated text they build and measure.
 */
#include "app/Form1.h"
#include "filelist/DialogSelection.h"
#include "filelist/FileListModel.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSettings.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class AddFilesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init before every test function, so each one starts from cleared settings, an
    // empty call record and a new window.
    void init();
    // Destroying the window here means the next init never builds on a file list left by the
    // previous test.
    void cleanup() { m_window.reset(); }
    void dialogTitleAndFilter();
    void cancelAddsNothing();
    void selections_data();
    void selections();
    void entriesGoAfterThoseListedAlready();
    void selectionLimit_data();
    void selectionLimit();
    void dialogText_data();
    void dialogText();

private:
    void clickAdd();
    QStringList entries();

    TestSettings m_settings;
    ScriptedDialogs m_dialogs;
    // The same temporary program folder serves every test and is removed only when the test object
    // goes.
    QTemporaryDir m_programFolder;
    std::unique_ptr<Form1> m_window;
};

// Answers are cleared before the window is built, so no queued selection from a failed test
// reaches this one.
void AddFilesTest::init()
{
    m_settings.clear();
    m_dialogs.calls.clear();
    m_dialogs.fileAnswers.clear();
    m_window = std::make_unique<Form1>(m_dialogs, m_programFolder.path());
    // Drops any dialog calls the window made while being built, so counts such as calls.size() ==
    // 1 see only the click.
    m_dialogs.calls.clear();
}

void AddFilesTest::clickAdd()
{
    // A real mouse click through QTest, so the button's clicked signal fires as it would for a
    // user.
    QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("PushButton1")),
                      Qt::LeftButton);
}

QStringList AddFilesTest::entries()
{
    QStringList texts;
    // Entries are numbered from 1 to EntryCount inclusive.
    for (int i = 1; i <= m_window->fileList().EntryCount(); ++i)
        texts << m_window->fileList().EntryText(i);
    return texts;
}

void AddFilesTest::dialogTitleAndFilter()
{
    // No answer is queued, so the scripted dialog cancels; only how the dialog was asked is
    // checked.
    clickAdd();
    const auto calls = m_dialogs.callsOf(QStringLiteral("openFiles"));
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].text,
             QStringLiteral("Add File(s) - Use Ctrl & Shift to select multiple files"));
    QCOMPARE(calls[0].extra, QStringLiteral("PDF Files (*.pdf)"));
}

void AddFilesTest::cancelAddsNothing()
{
    // An entry listed beforehand must survive a cancelled selection, and the single recorded call
    // shows no message follows the cancel.
    m_window->fileList().AddEntry(QStringLiteral("/kept.pdf"));
    clickAdd();
    QCOMPARE(entries(), QStringList({"/kept.pdf"}));
    QCOMPARE(m_dialogs.calls.size(), 1);
}

void AddFilesTest::selections_data()
{
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one file") << QStringList{"/data/Scans/plan 1.pdf"}
                              << QStringList{"/data/Scans/plan 1.pdf"};
    // With one file the path is kept character for character, doubled separator included, unlike
    // the several-file row below where "/srv//in" becomes "/srv/in".
    QTest::newRow("one file kept exactly")
        << QStringList{"/data//Scans/plan.pdf"} << QStringList{"/data//Scans/plan.pdf"};
    QTest::newRow("three files in the dialog's order")
        << QStringList{"/data/Scans/c.pdf", "/data/Scans/a.pdf", "/data/Scans/b.pdf"}
        << QStringList{"/data/Scans/c.pdf", "/data/Scans/a.pdf", "/data/Scans/b.pdf"};
    QTest::newRow("root folder") << QStringList{"/x.pdf", "/y.pdf"}
                                 << QStringList{"/x.pdf", "/y.pdf"};
    QTest::newRow("several files, doubled separators collapse")
        << QStringList{"/srv//in/a.pdf", "/srv//in/b.pdf"}
        << QStringList{"/srv/in/a.pdf", "/srv/in/b.pdf"};
    // Names are not checked against the PDF filter or for existence.
    QTest::newRow("names are not checked")
        << QStringList{"/data/missing.txt", "/data/README", "/data/a.pdf"}
        << QStringList{"/data/missing.txt", "/data/README", "/data/a.pdf"};
    // The same file chosen twice gives two entries; nothing is removed as a duplicate.
    QTest::newRow("same file twice")
        << QStringList{"/d/a.pdf", "/d/a.pdf"} << QStringList{"/d/a.pdf", "/d/a.pdf"};
    QTest::newRow("other scripts") << QStringList{"/home/Ελένη/日本.pdf", "/home/Ελένη/b.pdf"}
                                   << QStringList{"/home/Ελένη/日本.pdf", "/home/Ελένη/b.pdf"};
}

void AddFilesTest::selections()
{
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, expected);
    // The queued list is the answer to the next openFiles call.
    m_dialogs.fileAnswers.enqueue(chosen);
    clickAdd();
    QCOMPARE(entries(), expected);
    // None of these rows may show a message, not even the ones with non-PDF names.
    QCOMPARE(m_dialogs.messageTexts(), QStringList());
}

void AddFilesTest::entriesGoAfterThoseListedAlready()
{
    m_window->fileList().AddEntry(QStringLiteral("/d/a.pdf"));
    m_dialogs.fileAnswers.enqueue({QStringLiteral("/d/a.pdf")});
    m_dialogs.fileAnswers.enqueue({QStringLiteral("/e/b.pdf"), QStringLiteral("/e/c.pdf")});
    // Each click takes the next queued answer, and new entries are appended after those already
    // listed, so "/d/a.pdf" appears twice.
    clickAdd();
    clickAdd();
    QCOMPARE(entries(), QStringList({"/d/a.pdf", "/d/a.pdf", "/e/b.pdf", "/e/c.pdf"}));
}

// The dialog's buffer holds 30000 characters: the folder, a NUL and a name per
// file and the two closing NULs; one path and its NUL for a single file.
void AddFilesTest::selectionLimit_data()
{
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<bool>("fits");
    // Each name is "scan-", the index zero-padded to 10 digits and ".pdf": 5 + 10 + 4 = 19
    // characters.
    const auto files = [](const QString& folder, int count) {
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths << folder + QStringLiteral("/scan-%1.pdf").arg(i, 10, 10, QLatin1Char('0'));
        return paths;
    };
    // 18 + 1499 * (1 + 19) + 2 = 30000
    QTest::newRow("exactly full") << files(QStringLiteral("/home/user/scans01"), 1499) << true;
    // A folder one character longer (19) makes 19 + 1499 * 20 + 2 = 30001.
    QTest::newRow("one character over")
        << files(QStringLiteral("/home/user/scans012"), 1499) << false;
    // 1500 files need 18 + 1500 * 20 + 2 = 30020.
    QTest::newRow("one file more") << files(QStringLiteral("/home/user/scans01"), 1500) << false;
    QTest::newRow("thousands of files")
        << files(QStringLiteral("/home/user/scans01"), 5000) << false;
    // One path of 1 + 29998 = 29999 characters plus its NUL is exactly 30000.
    QTest::newRow("single path filling the buffer")
        << QStringList{QLatin1Char('/') + QString(29998, QLatin1Char('p'))} << true;
    // 30000 characters plus the NUL is 30001, one over.
    QTest::newRow("single path too long")
        << QStringList{QLatin1Char('/') + QString(29999, QLatin1Char('p'))} << false;
}

void AddFilesTest::selectionLimit()
{
    QFETCH(QStringList, chosen);
    QFETCH(bool, fits);
    // The entry listed beforehand shows that a selection over the limit adds nothing, not a part
    // of it.
    m_window->fileList().AddEntry(QStringLiteral("/kept.pdf"));
    m_dialogs.fileAnswers.enqueue(chosen);
    clickAdd();
    if (fits) {
        QCOMPARE(entries(), QStringList{"/kept.pdf"} + chosen);
        QVERIFY(m_dialogs.callsOf(QStringLiteral("message")).isEmpty());
        return;
    }
    QCOMPARE(entries(), QStringList{"/kept.pdf"});
    const auto messages = m_dialogs.callsOf(QStringLiteral("message"));
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, QStringLiteral("You've selected too many files to add.\r\r"
                                              "Please try adding via the \"Add All\" button."));
    // Flags of 0 and the program title make it a plain message box.
    QCOMPARE(messages[0].flags, 0);
    QCOMPARE(messages[0].title, QStringLiteral("Tarnwell"));
}

void AddFilesTest::dialogText_data()
{
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bufferLength");
    const QChar nul(0);
    // The rows fix the length rule: the empty text of a cancel counts 1, a single path its length
    // plus 1 (8 gives 9), and a NUL-separated text its length plus 2 ("/d", NUL, "a.pdf", NUL,
    // "bb.pdf" is 15, giving 17).
    QTest::newRow("cancel") << QStringList{} << QString() << 1;
    QTest::newRow("one file") << QStringList{"/d/a.pdf"} << "/d/a.pdf" << 9;
    QTest::newRow("two files") << QStringList{"/d/a.pdf", "/d/bb.pdf"}
                               << QStringLiteral("/d") + nul + "a.pdf" + nul + "bb.pdf" << 17;
    QTest::newRow("root folder") << QStringList{"/a.pdf", "/b.pdf"}
                                 << QStringLiteral("/") + nul + "a.pdf" + nul + "b.pdf" << 15;
    // The folder is what both paths share, "/d", and each name keeps the rest of its path,
    // "x/a.pdf" and "y/b.pdf": 2 + 1 + 7 + 1 + 7 + 2 = 20.
    QTest::newRow("folders differ")
        << QStringList{"/d/x/a.pdf", "/d/y/b.pdf"}
        << QStringLiteral("/d") + nul + "x/a.pdf" + nul + "y/b.pdf" << 20;
}

void AddFilesTest::dialogText()
{
    QFETCH(QStringList, chosen);
    QFETCH(QString, text);
    QFETCH(int, bufferLength);
    QCOMPARE(DialogFileName(chosen), text);
    QCOMPARE(DialogBufferLength(text), bufferLength);
}

// QTEST_MAIN supplies main, and the moc include adds the meta-object code that the Q_OBJECT class
// declared in this file needs.
QTEST_MAIN(AddFilesTest)
#include "tst_add_files.moc"
