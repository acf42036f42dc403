/*
 * Tests the "Add All PDF File(s) In Folder" button (PushButton4) of a real Form1: an input box
 * asks for the extension, a folder picker asks for the folder, and the chosen tree is then walked
 * and matching files appended. The scripted dialogs answer from queued extensions and folders and
 * record every call, while a SortedFolderReader is installed for each click so listings come in
 * name order and chosen folders can fail. init builds a fixed tree in a fresh temporary folder;
 * tests check the list relative to that root, the Extension and LastFolder settings, the messages
 * shown and the window's pointer value. Cancelling at either prompt must leave the list and
 * pointer as they were.
 */
#include "FolderStandIns.h"
#include "app/Form1.h"
#include "core/NativeName.h"
#include "core/Settings.h"
#include "filelist/AddFolderCommand.h"
#include "filelist/FileListModel.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSettings.h"
#include "ui_Form1.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// "Add All PDF File(s) In Folder" driven through the real window.
class AddFolderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test gets a new temporary tree, and the failing folders set by a previous test are
    // cleared.
    void init();
    void addsMatchingFilesGroupedByFolder_data();
    void addsMatchingFilesGroupedByFolder();
    void asksWithTheStoredAnswers();
    void cancellingTheExtensionWritesNothing_data();
    void cancellingTheExtensionWritesNothing();
    void cancellingTheFolderKeepsTheNewExtension();
    void sameFolderTwiceAddsEverythingTwice();
    void hourglassWhileWorking();
    void unlistableSubFolderIsLeftOutQuietly();
    void awkwardTreesAddEachFileOnce();
    void linkedFoldersListFilesUnderRealNames();
    void closingTheWindowStopsTheWork();
    void namesThatAreNotValidUtf8AreListed();
    void earlierResultsAreLeftOutWithOneMessage();

private:
    QString root() const { return m_tree->path(); }
    QStringList relativeList(Form1& window) const;
    void click(Form1& window);
    std::unique_ptr<Form1> makeWindow();

    TestSettings m_settings;
    ScriptedDialogs m_dialogs;
    SortedFolderReader m_reader;
    QTemporaryDir m_programFolder;
    std::unique_ptr<QTemporaryDir> m_tree;
};

void AddFolderTest::init()
{
    m_settings.clear();
    m_dialogs.calls.clear();
    m_dialogs.inputAnswers.clear();
    m_dialogs.folderAnswers.clear();
    m_reader.failing.clear();
    m_tree = std::make_unique<QTemporaryDir>();
    // Files whose names start with "~" never appear in any expected list, and "a.pdf.bak/" is a
    // folder, so it is not listed although its name ends in ".pdf".
    makeTree(root(), {"a.pdf", "notes.txt", "~$lock.pdf", ".hidden.pdf", "README", "Old/b.PDF",
                      "Old/c.txt", "Old/~old.txt", "Sub/Deeper/d.pdf", "Sub/e.Pdf", "a.pdf.bak/"});
}

// Dialog calls made while the window is built are dropped so tests count only those of their own
// clicks.
std::unique_ptr<Form1> AddFolderTest::makeWindow()
{
    auto window = std::make_unique<Form1>(m_dialogs, m_programFolder.path());
    m_dialogs.calls.clear();
    return window;
}

void AddFolderTest::click(Form1& window)
{
    // The Override is held for the length of this click, so the walk it starts reads folders
    // through the sorted reader.
    FolderReader::Override sorted(m_reader);
    window.controls().PushButton4->click();
}

QStringList AddFolderTest::relativeList(Form1& window) const
{
    QStringList entries;
    for (int i = 1; i <= window.fileList().EntryCount(); ++i) {
        const QString text = window.fileList().EntryText(i);
        // Entries under the tree are shown relative to it; any other entry is kept whole.
        entries.append(text.startsWith(root() + QLatin1Char('/')) ? text.mid(root().size() + 1)
                                                                  : text);
    }
    return entries;
}

void AddFolderTest::addsMatchingFilesGroupedByFolder_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("expected");
    // The walk goes level by level: the files directly in the chosen folder in name order
    // (".hidden.pdf" sorts before "a.pdf"), then the files of each folder one level down (Old,
    // then Sub), then those two levels down (Sub/Deeper).
    const QStringList pdfs{".hidden.pdf", "a.pdf", "Old/b.PDF", "Sub/e.Pdf", "Sub/Deeper/d.pdf"};
    // The extension matches in any letter case, so "b.PDF" and "e.Pdf" count.
    QTest::newRow("pdf matches any letter case") << "pdf" << pdfs;
    QTest::newRow("PDF the same") << "PDF" << pdfs;
    // "*" takes every file, "README" without an extension included, but still not "~$lock.pdf" or
    // "Old/~old.txt".
    QTest::newRow("star adds every file")
        << "*" << QStringList{".hidden.pdf", "README",    "a.pdf",     "notes.txt",
                              "Old/b.PDF",   "Old/c.txt", "Sub/e.Pdf", "Sub/Deeper/d.pdf"};
    QTest::newRow("txt adds text files only") << "txt" << QStringList{"notes.txt", "Old/c.txt"};
    // ".pdf" looks for names ending in "..pdf", which no file has.
    QTest::newRow("a leading dot makes two") << ".pdf" << QStringList{};
    QTest::newRow("nothing matches") << "docx" << QStringList{};
}

void AddFolderTest::addsMatchingFilesGroupedByFolder()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, expected);
    auto window = makeWindow();
    m_dialogs.inputAnswers.enqueue(answer);
    m_dialogs.folderAnswers.enqueue(root());
    click(*window);
    QCOMPARE(relativeList(*window), expected);
    QCOMPARE(m_dialogs.callsOf(QStringLiteral("message")).size(), 0);
    // Both answers are stored as given, and the pointer ends at 0.
    QCOMPARE(Settings::GetSetting(Settings::Extension, {}), answer);
    QCOMPARE(Settings::GetSetting(Settings::LastFolder, {}), root());
    QCOMPARE(window->pointer().value(), 0);
}

void AddFolderTest::asksWithTheStoredAnswers()
{
    auto window = makeWindow();
    m_dialogs.inputAnswers.enqueue(QStringLiteral("txt"));
    m_dialogs.folderAnswers.enqueue(root() + QStringLiteral("/Old/"));
    click(*window);
    QCOMPARE(m_dialogs.calls.size(), 2);
    const auto& input = m_dialogs.calls[0];
    QCOMPARE(input.kind, QStringLiteral("input"));
    QCOMPARE(input.text, QStringLiteral("Enter file extension to load:\r\r(* for all files, txt "
                                        "for all txt files, doc for all doc files, etc.)"));
    QCOMPARE(input.title, QStringLiteral("Tarnwell"));
    // With nothing stored the extension box proposes "pdf" and the folder picker proposes nothing.
    QCOMPARE(input.extra, QStringLiteral("pdf"));
    const auto& folder = m_dialogs.calls[1];
    QCOMPARE(folder.kind, QStringLiteral("chooseFolder"));
    QCOMPARE(folder.text, QStringLiteral("Please select folder:"));
    QCOMPARE(folder.extra, QString());
    // Stored as the picker returned them: no trailing separator.
    QCOMPARE(Settings::GetSetting(Settings::LastFolder, {}), root() + QStringLiteral("/Old"));
    // Only the file in the chosen folder is listed, because Old has no folders below it.
    QCOMPARE(relativeList(*window), QStringList{"Old/c.txt"});

    // The next time proposes both answers.
    m_dialogs.calls.clear();
    // No answer is queued, so this click stops at the extension box, which now proposes "txt".
    click(*window);
    QCOMPARE(m_dialogs.calls[0].extra, QStringLiteral("txt"));
    QCOMPARE(m_dialogs.calls.size(), 1);
    m_dialogs.inputAnswers.enqueue(QStringLiteral("pdf"));
    click(*window);
    // After the clear, the first click recorded one call and this one an input and a folder call,
    // so index 2 is the folder picker, proposing the folder stored earlier.
    QCOMPARE(m_dialogs.calls[2].extra, root() + QStringLiteral("/Old"));
}

void AddFolderTest::cancellingTheExtensionWritesNothing_data()
{
    // Runs once with nothing stored and once with an extension and folder stored, to show a cancel
    // neither writes nor overwrites either setting.
    QTest::addColumn<bool>("storedBefore");
    QTest::newRow("first use") << false;
    QTest::newRow("with stored answers") << true;
}

void AddFolderTest::cancellingTheExtensionWritesNothing()
{
    QFETCH(bool, storedBefore);
    if (storedBefore) {
        Settings::SaveSetting(Settings::Extension, QStringLiteral("doc"));
        Settings::SaveSetting(Settings::LastFolder, root());
    }
    auto window = makeWindow();
    // Setting the pointer to 99 first shows that a cancelled click leaves it alone instead of
    // resetting it to 0.
    window->pointer().set(99);
    click(*window); // no answer queued: Cancel
    QCOMPARE(m_dialogs.calls.size(), 1);
    QCOMPARE(m_dialogs.calls[0].extra,
             storedBefore ? QStringLiteral("doc") : QStringLiteral("pdf"));
    QCOMPARE(m_settings.contains(Settings::Extension), storedBefore);
    QCOMPARE(m_settings.contains(Settings::LastFolder), storedBefore);
    if (storedBefore)
        QCOMPARE(Settings::GetSetting(Settings::Extension, {}), QStringLiteral("doc"));
    QCOMPARE(window->fileList().EntryCount(), 0);
    QCOMPARE(window->pointer().value(), 99);
}

void AddFolderTest::cancellingTheFolderKeepsTheNewExtension()
{
    // The extension is stored as soon as it is given, while the stored folder stays as it was when
    // the folder picker is cancelled.
    Settings::SaveSetting(Settings::LastFolder, root() + QStringLiteral("/Old"));
    auto window = makeWindow();
    window->pointer().set(99);
    m_dialogs.inputAnswers.enqueue(QStringLiteral("txt"));
    click(*window); // folder: Cancel
    QCOMPARE(m_dialogs.callsOf(QStringLiteral("chooseFolder")).size(), 1);
    QCOMPARE(Settings::GetSetting(Settings::Extension, {}), QStringLiteral("txt"));
    QCOMPARE(Settings::GetSetting(Settings::LastFolder, {}), root() + QStringLiteral("/Old"));
    QCOMPARE(window->fileList().EntryCount(), 0);
    QCOMPARE(window->pointer().value(), 99);
}

// Running the same folder twice appends its files again; nothing is removed as already listed.
void AddFolderTest::sameFolderTwiceAddsEverythingTwice()
{
    auto window = makeWindow();
    for (int i = 0; i < 2; ++i) {
        m_dialogs.inputAnswers.enqueue(QStringLiteral("txt"));
        m_dialogs.folderAnswers.enqueue(root());
        click(*window);
    }
    QCOMPARE(relativeList(*window),
             (QStringList{"notes.txt", "Old/c.txt", "notes.txt", "Old/c.txt"}));
}

void AddFolderTest::hourglassWhileWorking()
{
    auto window = makeWindow();
    window->pointer().set(99);
    int seenWhileWorking = -1;
    // A zero-delay timer can only fire once events are processed inside the click, so it reads the
    // pointer while the work is under way.
    QTimer::singleShot(0, this, [&] { seenWhileWorking = window->pointer().value(); });
    m_dialogs.inputAnswers.enqueue(QStringLiteral("pdf"));
    m_dialogs.folderAnswers.enqueue(root());
    click(*window);
    // The test expects 11 during the work and 0 after it.
    QCOMPARE(seenWhileWorking, 11);
    QCOMPARE(window->pointer().value(), 0);
}

void AddFolderTest::unlistableSubFolderIsLeftOutQuietly()
{
    makeTree(root(), {"Sub/Locked/x.pdf", "Sub/Locked/Below/y.pdf", "Sub/Open/z.pdf"});
    // The key is the cleaned path without a trailing separator, the form SortedFolderReader looks
    // up, so this one folder answers with PermissionDenied.
    m_reader.failing.insert(root() + QStringLiteral("/Sub/Locked"), FolderReader::PermissionDenied);
    auto window = makeWindow();
    m_dialogs.inputAnswers.enqueue(QStringLiteral("pdf"));
    m_dialogs.folderAnswers.enqueue(root() + QStringLiteral("/Sub"));
    click(*window);
    // Locked and everything below it, Below/y.pdf included, is left out, and the walk goes on with
    // Deeper and Open.
    QCOMPARE(relativeList(*window),
             (QStringList{"Sub/e.Pdf", "Sub/Deeper/d.pdf", "Sub/Open/z.pdf"}));
    QVERIFY(m_dialogs.callsOf(QStringLiteral("message")).isEmpty());
}

void AddFolderTest::awkwardTreesAddEachFileOnce()
{
    // A link back up the tree, a broken link, names with line breaks and in
    // other scripts: each file once, and no message.
    makeTree(root(),
             {QStringLiteral("W/line\nbreak.pdf"), QStringLiteral("W/Ελληνικά/α.pdf"),
              QStringLiteral("W/bad\nfolder/hidden.pdf"), QStringLiteral("W/日本/文書.PDF")});
    const QString w = root() + QStringLiteral("/W");
    // The link inside W leads back to W itself; following it must not add W's files a second time.
    QVERIFY(QFile::link(w, w + QStringLiteral("/Ελληνικά/loop")));
    // dead.pdf points to a target that does not exist and is not listed.
    QVERIFY(QFile::link(w + QStringLiteral("/gone"), w + QStringLiteral("/dead.pdf")));
    auto window = makeWindow();
    m_dialogs.inputAnswers.enqueue(QStringLiteral("pdf"));
    m_dialogs.folderAnswers.enqueue(w);
    click(*window);
    QCOMPARE(relativeList(*window),
             (QStringList{"W/line\nbreak.pdf", "W/Ελληνικά/α.pdf", "W/日本/文書.PDF"}));
    QVERIFY(m_dialogs.callsOf(QStringLiteral("message")).isEmpty());
}

void AddFolderTest::linkedFoldersListFilesUnderRealNames()
{
    // Links into the chosen tree lead nowhere new: their files are listed
    // under the real folders. A folder outside it is listed once.
    makeTree(root(), {"T/M/", "T/X/f.pdf", "T/X/Deep/g.pdf", "Out/o.pdf"});
    // L points at X and A at X/Deep inside the chosen tree, while O1 and O2 both point at Out
    // outside it.
    const QString t = root() + QStringLiteral("/T");
    QVERIFY(QFile::link(t + QStringLiteral("/X"), t + QStringLiteral("/L")));
    QVERIFY(QFile::link(t + QStringLiteral("/X/Deep"), t + QStringLiteral("/A")));
    QVERIFY(QFile::link(root() + QStringLiteral("/Out"), t + QStringLiteral("/O1")));
    QVERIFY(QFile::link(root() + QStringLiteral("/Out"), t + QStringLiteral("/O2")));
    auto window = makeWindow();
    m_dialogs.inputAnswers.enqueue(QStringLiteral("pdf"));
    m_dialogs.folderAnswers.enqueue(t);
    click(*window);
    // Sorted, the folders are A, L, M, O1, O2, X: A and L add nothing in their place, Out's file
    // comes once under O1, the first name reaching it, and X's files come under X.
    QCOMPARE(relativeList(*window), (QStringList{"T/O1/o.pdf", "T/X/f.pdf", "T/X/Deep/g.pdf"}));
    QVERIFY(m_dialogs.callsOf(QStringLiteral("message")).isEmpty());
}

void AddFolderTest::closingTheWindowStopsTheWork()
{
    auto window = makeWindow();
    window->show();
    // The timer fires during the work, so the window is closed while files are being gathered.
    QTimer::singleShot(0, window.get(), [&] { window->close(); });
    m_dialogs.inputAnswers.enqueue(QStringLiteral("pdf"));
    m_dialogs.folderAnswers.enqueue(root());
    click(*window);
    QVERIFY(window->isClosing());
    // The closed window lists nothing and has its pointer back at 0.
    QCOMPARE(window->fileList().EntryCount(), 0);
    QCOMPARE(window->pointer().value(), 0);
}

// Files of old archives named in another encoding are listed under their own
// bytes, and a folder so named is walked into like any other.
void AddFolderTest::namesThatAreNotValidUtf8AreListed()
{
    // The names are made with POSIX calls from raw bytes, so they hold a byte that is not valid
    // UTF-8.
    const QByteArray base = QFile::encodeName(root());
    // The literal is split because a hex escape takes every following hex digit, and "e" is one.
    QVERIFY(::mkdir((base + "/Old/Ann\xe9"
                            "e")
                        .constData(),
                    0755) == 0);
    for (const char* name : {"/Old/caf\xe9.pdf", "/Old/caf\xe9.txt",
                             "/Old/Ann\xe9"
                             "e/x.pdf"}) {
        const int file = ::open((base + name).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY2(file >= 0, name);
        ::close(file);
    }
    auto window = makeWindow();
    m_dialogs.inputAnswers.enqueue(QStringLiteral("pdf"));
    m_dialogs.folderAnswers.enqueue(root());
    click(*window);
    QByteArrayList bytes;
    for (const QString& entry : relativeList(*window))
        bytes.append(NativeName::Bytes(entry));
    // The level-by-level order shows here: Old's files and Sub's file come before the file of
    // Old's subfolder, which comes before Sub/Deeper's.
    QCOMPARE(bytes,
             (QByteArrayList{".hidden.pdf", "a.pdf", "Old/b.PDF", "Old/caf\xe9.pdf", "Sub/e.Pdf",
                             "Old/Ann\xe9"
                             "e/x.pdf",
                             "Sub/Deeper/d.pdf"}));
    QVERIFY(m_dialogs.callsOf(QStringLiteral("message")).isEmpty());
}

// QTEST_MAIN supplies main, and the moc include adds the meta-object code for the Q_OBJECT class
// declared in this file.
QTEST_MAIN(AddFolderTest)
#include "tst_addfolder.moc"

// The folder of an earlier run: its results are not listed again, and one
// message says how many were left out.
void AddFolderTest::earlierResultsAreLeftOutWithOneMessage()
{
    // a_NoImg.pdf lies beside a.pdf and Old/b_NoImg.PDF beside Old/b.PDF, so both are left out;
    // Sub holds no orphan.pdf, so Sub/orphan_NoImg.pdf is listed.
    makeTree(root(), {"a_NoImg.pdf", "Old/b_NoImg.PDF", "Sub/orphan_NoImg.pdf"});
    auto window = makeWindow();
    m_dialogs.inputAnswers.enqueue(QStringLiteral("pdf"));
    m_dialogs.folderAnswers.enqueue(root());
    click(*window);
    QCOMPARE(relativeList(*window), (QStringList{".hidden.pdf", "a.pdf", "Old/b.PDF", "Sub/e.Pdf",
                                                 "Sub/orphan_NoImg.pdf", "Sub/Deeper/d.pdf"}));
    // The two left out are counted in one message with the plural wording.
    QCOMPARE(m_dialogs.messageTexts(),
             QStringList{"2 earlier results (names ending in _NoImg beside their originals) were "
                         "left out."});
    QCOMPARE(window->pointer().value(), 0);
}
