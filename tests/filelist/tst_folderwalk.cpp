#include "FolderStandIns.h"
#include "filelist/AddFolder.h"
#include "filelist/FileAttributes.h"
#include "filelist/TreeFiles.h"
#include "filelist/WildcardPattern.h"
#include "support/ScriptedDialogs.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace AddFolder;

// Qt Test class: each private slot is one test, and each slot ending in _data supplies the rows
// for the slot of the same name without that suffix.
class FolderWalkTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function, so each one starts from an empty temporary
    // folder and a reader with no failures scripted.
    void init();
    void walkIsBreadthFirst_data();
    void walkIsBreadthFirst();
    void folderWithoutSubFoldersLeavesListAlone();
    void orderWithinAFolderFollowsTheListing();
    void unlistableFoldersAreDroppedWithTheirSubtree_data();
    void unlistableFoldersAreDroppedWithTheirSubtree();
    void otherListingFailureKeepsTheFolder();
    void unforeseenFailureIsReportedAndTheWalkGoesOn();
    void unreadableFolderAsOrdinaryUser();
    void symbolicLinksNeverMakeTheWalkLoop();
    void realFoldersKeepTheirNames_data();
    void realFoldersKeepTheirNames();
    void brokenLinksAreNoFolders();
    void folderNameRules();
    void longPathsAreNotEntered();
    void walkYieldsAndStopsOnRequest();
    void attributesUnderPosixRules_data();
    void attributesUnderPosixRules();
    void hiddenSystemRule_data();
    void hiddenSystemRule();
    void listFilesInFolder_data();
    void listFilesInFolder();
    void listFilesInFolderTakesEitherFolderForm();
    void platformListingIsInNameOrder();
    void wildcards_data();
    void wildcards();
    void fileExists_data();
    void fileExists();
    void unusableCharacters_data();
    void unusableCharacters();
    void pathOfFileInEntry_data();
    void pathOfFileInEntry();

private:
    QString root() const { return m_dir->path(); }
    QStringList walk(const QString& start = {});

    // Held by pointer so that init can replace it; the old QTemporaryDir is destroyed then and
    // removes its folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Records every dialog call the code under test makes; most walk tests check that it stays
    // empty.
    ScriptedDialogs m_dialogs;
    SortedFolderReader m_reader;
};

void FolderWalkTest::init()
{
    // A new QTemporaryDir each time; isValid fails the test at once if it could not be made.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Without this reset, failures and dialog calls set by one test would leak into the next.
    m_dialogs.calls.clear();
    m_reader.failing.clear();
    m_reader.throwing.clear();
    m_reader.readCalls = 0;
}

// The platform's own reader, not the sorted stand-in: whatever order the file
// system keeps, names come as a file manager shows them.
void FolderWalkTest::platformListingIsInNameOrder()
{
    // Mixed case and numbers of several digits, created in an order that is not the expected one.
    const QStringList created = {"f10.pdf", "f2.pdf", "b.pdf", "F1.pdf", "A.pdf",
                                 "f1.pdf",  "d10/",   "d2/",   "D1/"};
    makeTree(root(), created);
    // "f2" comes before "f10", so digit runs compare by value; "F1" and "f1" sit side by side, so
    // case does not split the list.
    QCOMPARE(ListFilesInFolder(root(), QStringLiteral("*.pdf")),
             (QStringList{"A.pdf", "b.pdf", "F1.pdf", "f1.pdf", "f2.pdf", "f10.pdf"}));
    QStringList folders = FolderReader::current().read(root()).folders;
    // Dropping "." and ".." leaves only the created folders to compare.
    folders.removeAll(QStringLiteral("."));
    folders.removeAll(QStringLiteral(".."));
    QCOMPARE(folders, (QStringList{"D1", "d2", "d10"}));
}

// Walks root (or root/start) under the sorted reader; relative entries.
QStringList FolderWalkTest::walk(const QString& start)
{
    // The override holds only while this scope lasts, so the sorted reader applies to this one
    // walk.
    FolderReader::Override sorted(m_reader);
    const QString from = start.isEmpty() ? root() : root() + QLatin1Char('/') + start;
    // GetSubDirectories2016 grows this list in place, adding each folder it finds after the
    // entries already there.
    QStringList folders{FolderListEntry(from)};
    GetSubDirectories2016(m_dialogs, folders, true);
    return relativeEntries(root(), folders);
}

void FolderWalkTest::walkIsBreadthFirst_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("A with X and Y, X with Z")
        << QStringList{"A/X/Z/", "A/Y/"} << QStringList{"A/", "A/X/", "A/Y/", "A/X/Z/"};
    // Trace: level one is A's B, X and Y; level two is X's W and Z, then Y's V; level three is Z's
    // Q. Every level ends before the next one starts.
    QTest::newRow("three levels, several parents")
        << QStringList{"A/X/Z/Q/", "A/X/W/", "A/Y/V/", "A/B/"}
        << QStringList{"A/", "A/B/", "A/X/", "A/Y/", "A/X/W/", "A/X/Z/", "A/Y/V/", "A/X/Z/Q/"};
    QTest::newRow("hidden folders are walked like any other")
        << QStringList{"A/.cache/inner/", "A/visible/"}
        << QStringList{"A/", "A/.cache/", "A/visible/", "A/.cache/inner/"};
    // The Latin name comes first, then Greek, then Cyrillic, as the sorted reader gives them; 日本語
    // is one level deeper, so it comes last.
    QTest::newRow("names in other scripts")
        << QStringList{"A/Ελληνικά/日本語/", "A/Кириллица/", "A/emoji 📁/"}
        << QStringList{"A/", "A/emoji 📁/", "A/Ελληνικά/", "A/Кириллица/", "A/Ελληνικά/日本語/"};
}

void FolderWalkTest::walkIsBreadthFirst()
{
    QFETCH(QStringList, tree);
    QFETCH(QStringList, expected);
    makeTree(root(), tree);
    QCOMPARE(walk(QStringLiteral("A")), expected);
    // A walk in which every read succeeds raises no dialog.
    QVERIFY(m_dialogs.calls.isEmpty());
}

void FolderWalkTest::folderWithoutSubFoldersLeavesListAlone()
{
    makeTree(root(), {"A/only.pdf"});
    QCOMPARE(walk(QStringLiteral("A")), QStringList{"A/"});
    // A holds a file but no folders, so it is read once and nothing else is read.
    QCOMPARE(m_reader.readCalls, 1);
}

namespace
{

// Lists sub-folders in the order given for each folder (by name), as a file
// system that keeps no particular order might.
class GivenOrderReader : public FolderReader
{
public:
    // Keyed by last name only, so every folder with that name gets the same list.
    QHash<QString, QStringList> order; // folder name -> its sub-folders, in listing order

    Entries read(const QString& folder) const override
    {
        // The base listing is kept, and only its folders are replaced, so files still come from
        // the real folder.
        Entries entries = FolderReader::read(folder);
        // cleanPath strips a trailing slash, so fileName gives the last part even for an entry
        // such as ".../A/".
        const QString name = QFileInfo(QDir::cleanPath(folder)).fileName();
        if (order.contains(name))
            entries.folders = order.value(name);
        return entries;
    }
};

} // namespace

void FolderWalkTest::orderWithinAFolderFollowsTheListing()
{
    // Whatever order the platform lists in is kept, not sorted afresh, and
    // the next level follows the order of its parents.
    makeTree(root(), {"A/b/", "A/a/y/", "A/c/z/", "A/c/x/"});
    GivenOrderReader reader;
    // Folder a is not in the map, so its y comes from the real listing.
    reader.order = {{"A", {"c", "a", "b"}}, {"c", {"z", "x"}}};
    const FolderReader::Override given(reader);
    QStringList folders{FolderListEntry(root() + QStringLiteral("/A"))};
    GetSubDirectories2016(m_dialogs, folders, true);
    // Level one keeps the given c, a, b order; level two lists c's z, x and then a's y, following
    // the order of the parents.
    QCOMPARE(relativeEntries(root(), folders),
             (QStringList{"A/", "A/c/", "A/a/", "A/b/", "A/c/z/", "A/c/x/", "A/a/y/"}));
}

void FolderWalkTest::unlistableFoldersAreDroppedWithTheirSubtree_data()
{
    QTest::addColumn<QStringList>("unlistable");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QStringList>("expected");
    // The full walk would be A, W, X, Y, V, Z, deep; removing X takes Z and deep with it.
    const QStringList withoutX{"A/", "A/W/", "A/Y/", "A/Y/V/"};
    QTest::newRow("permission denied") << QStringList{"A/X"} << 70 << withoutX;
    QTest::newRow("path not found") << QStringList{"A/X"} << 76 << withoutX;
    QTest::newRow("two of one level")
        << QStringList{"A/X", "A/Y"} << 70 << QStringList{"A/", "A/W/"};
    // Z and deep are dropped, but X itself is kept, since only Z could not be listed.
    QTest::newRow("one level deeper")
        << QStringList{"A/X/Z"} << 70 << QStringList{"A/", "A/W/", "A/X/", "A/Y/", "A/Y/V/"};
    // Even the chosen entry is removed when it cannot be listed, which leaves an empty list.
    QTest::newRow("the chosen folder itself") << QStringList{"A"} << 70 << QStringList{};
}

void FolderWalkTest::unlistableFoldersAreDroppedWithTheirSubtree()
{
    QFETCH(QStringList, unlistable);
    QFETCH(int, failure);
    QFETCH(QStringList, expected);
    makeTree(root(), {"A/X/Z/deep/", "A/Y/V/", "A/W/"});
    for (const QString& folder : unlistable)
        m_reader.failing.insert(root() + QLatin1Char('/') + folder, failure);
    QCOMPARE(walk(QStringLiteral("A")), expected);
    QVERIFY(m_dialogs.calls.isEmpty());
}

void FolderWalkTest::otherListingFailureKeepsTheFolder()
{
    // A failure other than "denied" or "not found" keeps the folder itself.
    makeTree(root(), {"A/X/Z/", "A/Y/"});
    m_reader.failing.insert(root() + QStringLiteral("/A/X"), FolderReader::OtherFailure);
    // X stays but its Z never appears, because X's listing failed.
    QCOMPARE(walk(QStringLiteral("A")), (QStringList{"A/", "A/X/", "A/Y/"}));
    QVERIFY(m_dialogs.calls.isEmpty());
}

void FolderWalkTest::unforeseenFailureIsReportedAndTheWalkGoesOn()
{
    makeTree(root(), {"A/X/Z/", "A/Y/V/"});
    m_reader.throwing.insert(root() + QStringLiteral("/A/X"));
    // The throw inside X's read is caught: X stays, Z is not reached, and Y and V are still
    // walked.
    QCOMPARE(walk(QStringLiteral("A")), (QStringList{"A/", "A/X/", "A/Y/", "A/Y/V/"}));
    const auto reports = m_dialogs.callsOf(QStringLiteral("message"));
    QCOMPARE(reports.size(), 1);
    // Only the text before the first "\r\r" is compared; the rest of the message is not checked.
    QCOMPARE(reports[0].text.section(QStringLiteral("\r\r"), 0, 0),
             QStringLiteral("listing broke\r\nin Pellmark2021/08/31.AddFolder."
                            "GetSubDirectories2016 at line 118"));
    QCOMPARE(reports[0].title, QStringLiteral("Application Error"));
    // Title and flags are taken just as the code under test passed them to the dialog.
    QCOMPARE(reports[0].flags, 48);
}

// Needs an ordinary user: root reads every folder whatever its permissions.
// CTest runs this case once more through setpriv as user "nobody".
void FolderWalkTest::unreadableFolderAsOrdinaryUser()
{
    // geteuid 0 means root, for whom mode 0 does not block reading, so the case would prove
    // nothing.
    if (::geteuid() == 0)
        QSKIP("root reads every folder; the unprivileged run covers this case");
    makeTree(root(), {"A/X/Z/", "A/Y/V/", "A/Y/secret.pdf", "A/Y/open.pdf"});
    const QByteArray locked = QFile::encodeName(root() + QStringLiteral("/A/X"));
    // Mode 0 makes A/X unlistable for an ordinary user, so A/X and Z must drop out.
    QCOMPARE(::chmod(locked.constData(), 0), 0);
    const QByteArray lockedFile = QFile::encodeName(root() + QStringLiteral("/A/Y/secret.pdf"));
    QCOMPARE(::chmod(lockedFile.constData(), 0), 0);
    QVERIFY(!QDir(root() + QStringLiteral("/A/X")).isReadable());

    // No Override here, so the platform reader meets the real permission error.
    QStringList folders{FolderListEntry(root() + QStringLiteral("/A"))};
    GetSubDirectories2016(m_dialogs, folders, true);
    QStringList result = relativeEntries(root(), folders);
    // Sorted before comparing, since only which folders are present is checked here, not their
    // order.
    std::sort(result.begin(), result.end());
    QCOMPARE(result, (QStringList{"A/", "A/Y/", "A/Y/V/"}));
    QVERIFY(m_dialogs.calls.isEmpty());
    // A file that may not be read is still listed: the run names it as failed
    // instead of it vanishing without a word.
    const QString secret = root() + QStringLiteral("/A/Y/secret.pdf");
    // With mode 0 the file still counts as existing and addable, and it is still listed.
    QVERIFY(FileExists(secret));
    QVERIFY(TreeFiles::IsAddable(secret));
    QStringList files = ListFilesInFolder(root() + QStringLiteral("/A/Y"), QStringLiteral("*.pdf"));
    std::sort(files.begin(), files.end());
    QCOMPARE(files, (QStringList{"open.pdf", "secret.pdf"}));
    ::chmod(locked.constData(), 0700);
}

void FolderWalkTest::symbolicLinksNeverMakeTheWalkLoop()
{
    makeTree(root(), {"A/X/Z/", "A/Y/", "Outside/In/"});
    const QString a = root() + QStringLiteral("/A");
    // Links back to A, to X and to Y itself must not add entries or make the walk loop.
    QVERIFY(QFile::link(a, a + QStringLiteral("/X/Z/backToA")));
    QVERIFY(QFile::link(a + QStringLiteral("/X"), a + QStringLiteral("/X/Z/backToX")));
    QVERIFY(QFile::link(QStringLiteral("."), a + QStringLiteral("/Y/self")));
    // A link to a folder outside the tree is walked once, under the first
    // name that reaches it.
    QVERIFY(QFile::link(root() + QStringLiteral("/Outside"), a + QStringLiteral("/L1")));
    QVERIFY(QFile::link(root() + QStringLiteral("/Outside"), a + QStringLiteral("/L2")));
    // Only L1 and its In appear; L2 reaches the same Outside, which has already been walked, and
    // each loop link adds nothing.
    QCOMPARE(walk(QStringLiteral("A")),
             (QStringList{"A/", "A/L1/", "A/X/", "A/Y/", "A/L1/In/", "A/X/Z/"}));
    QVERIFY(m_dialogs.calls.isEmpty());
}

// Links are given as "link=target", both relative to the test root.
void FolderWalkTest::realFoldersKeepTheirNames_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QStringList>("expected");
    // L sorts before X, yet X keeps its own name: a real folder inside the chosen tree wins over a
    // link to it.
    QTest::newRow("link listed before its target")
        << QStringList{"A/X/f.pdf", "A/M/"} << QStringList{"A/L=A/X"} << QStringList{"A"}
        << QStringList{"A/", "A/M/", "A/X/"};
    // C appears once, as A/B/C/, not as A/L/; D follows it at its real depth.
    QTest::newRow("shallow link to a deeper folder")
        << QStringList{"A/B/C/D/"} << QStringList{"A/L=A/B/C"} << QStringList{"A"}
        << QStringList{"A/", "A/B/", "A/B/C/", "A/B/C/D/"};
    QTest::newRow("loops to ancestors")
        << QStringList{"A/X/Z/", "A/Y/"} << QStringList{"A/X/Z/up=A/X", "A/X/Z/top=A", "A/B=A"}
        << QStringList{"A"} << QStringList{"A/", "A/X/", "A/Y/", "A/X/Z/"};
    // Out is reached first as L1, so it is walked only under that name; L2 and back add nothing.
    QTest::newRow("two links to one outside folder")
        << QStringList{"A/M/", "Out/In/"} << QStringList{"A/L1=Out", "A/L2=Out", "Out/In/back=Out"}
        << QStringList{"A"} << QStringList{"A/", "A/L1/", "A/M/", "A/L1/In/"};
    // Out lies outside the chosen tree, so it keeps the link's name L, and Deep/Deeper are walked
    // under it; Out/link adds nothing.
    QTest::newRow("outside folder with a shallow link within it")
        << QStringList{"A/", "Out/Deep/Deeper/"}
        << QStringList{"A/L=Out", "Out/link=Out/Deep/Deeper"} << QStringList{"A"}
        << QStringList{"A/", "A/L/", "A/L/Deep/", "A/L/Deep/Deeper/"};
    // Two chosen entries are walked together level by level, and B/S keeps its place under B
    // instead of showing as A/L.
    QTest::newRow("link into another chosen folder")
        << QStringList{"A/M/", "B/S/T/"} << QStringList{"A/L=B/S"} << QStringList{"A", "B"}
        << QStringList{"A/", "B/", "A/M/", "B/S/", "B/S/T/"};
}

void FolderWalkTest::realFoldersKeepTheirNames()
{
    QFETCH(QStringList, tree);
    QFETCH(QStringList, links);
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, expected);
    makeTree(root(), tree);
    for (const QString& link : links)
        QVERIFY(QFile::link(root() + QLatin1Char('/') + link.section(QLatin1Char('='), 1),
                            root() + QLatin1Char('/') + link.section(QLatin1Char('='), 0, 0)));
    FolderReader::Override sorted(m_reader);
    QStringList folders;
    for (const QString& folder : chosen)
        folders.append(FolderListEntry(root() + QLatin1Char('/') + folder));
    // Entries for all chosen folders go in one list, so the walk sees them as one starting level.
    GetSubDirectories2016(m_dialogs, folders, true);
    QCOMPARE(relativeEntries(root(), folders), expected);
    QVERIFY(m_dialogs.calls.isEmpty());
}

void FolderWalkTest::brokenLinksAreNoFolders()
{
    makeTree(root(), {"A/X/", "A/keep.pdf"});
    const QString a = root() + QStringLiteral("/A");
    // One dangling link points at a folder name and one at a file name; neither target exists.
    QVERIFY(QFile::link(root() + QStringLiteral("/missing"), a + QStringLiteral("/deadFolder")));
    QVERIFY(QFile::link(root() + QStringLiteral("/missing.pdf"), a + QStringLiteral("/dead.pdf")));
    // The dangling "folder" link is not walked, and it raises no dialog.
    QCOMPARE(walk(QStringLiteral("A")), (QStringList{"A/", "A/X/"}));
    // The dangling file link is not listed either, even under "*.*".
    QCOMPARE(ListFilesInFolder(a, QStringLiteral("*.*")), QStringList{"keep.pdf"});
    QVERIFY(m_dialogs.calls.isEmpty());
}

void FolderWalkTest::folderNameRules()
{
    // Control characters and "?" make a folder name unusable: it is left out
    // with everything below it. Other scripts are fine.
    makeTree(root(), {QStringLiteral("A/new\nline/below/"), QStringLiteral("A/what?/below/"),
                      QStringLiteral("A/tab\there/"), QString("A/nel") + QChar(0x85) + "/",
                      QStringLiteral("A/ordinary/"), QStringLiteral("A/Ünïcödé/")});
    // Newline, "?", tab and character 0x85 each drop their folder and everything below it.
    QCOMPARE(walk(QStringLiteral("A")), (QStringList{"A/", "A/ordinary/", "A/Ünïcödé/"}));
}

void FolderWalkTest::longPathsAreNotEntered()
{
    // A folder path of 260 characters or more is still listed but not
    // entered, so nothing below it appears.
    const QString part(100, QLatin1Char('p'));
    // deep is 2 + 3 × 101 = 305 characters, so root, a slash and deep always come to 260 or more.
    const QString deep = QStringLiteral("A/") + part + QLatin1Char('/') + part + QLatin1Char('/') +
                         part + QLatin1Char('/');
    makeTree(root(), {deep + QStringLiteral("below/")});
    const QStringList result = walk(QStringLiteral("A"));
    // A and its three levels of "p" make four entries; "below" is missing because the last level
    // is not entered.
    QCOMPARE(result.size(), 4);
    QCOMPARE(result.last(), deep);
    QVERIFY((root() + QLatin1Char('/') + deep).size() >= 260);
}

void FolderWalkTest::walkYieldsAndStopsOnRequest()
{
    makeTree(root(), {"A/X/Z/", "A/Y/V/"});
    bool ranDuringWalk = false;
    bool walking = true;
    // A zero-delay timer fires only when events are processed, so ranDuringWalk turns true only if
    // the walk lets the event loop run while walking is still true.
    QTimer::singleShot(0, this, [&] { ranDuringWalk = walking; });
    QStringList folders{FolderListEntry(root() + QStringLiteral("/A"))};
    GetSubDirectories2016(m_dialogs, folders, true);
    walking = false;
    QVERIFY(ranDuringWalk);
    // A, X, Y, Z and V make five.
    QCOMPARE(folders.size(), 5);

    // Asked to stop, the walk gives up before going deeper.
    QStringList stopped{FolderListEntry(root() + QStringLiteral("/A"))};
    // The extra argument is asked whether to stop; answering true at once leaves only the chosen
    // entry.
    GetSubDirectories2016(m_dialogs, stopped, true, [] { return true; });
    QCOMPARE(relativeEntries(root(), stopped), QStringList{"A/"});
}

void FolderWalkTest::attributesUnderPosixRules_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expected");
    // The rows add up: 16 for a folder, 2 more for a leading dot, 1 more when the mode has no
    // owner write bit, so ".ro/" gives 16 + 2 + 1 = 19.
    QTest::newRow("folder") << "dir/" << 0755 << 16;
    QTest::newRow("hidden folder") << ".dir/" << 0755 << 18;
    QTest::newRow("read-only hidden folder") << ".ro/" << 0555 << 19;
    QTest::newRow("file") << "plain.pdf" << 0644 << 0;
    QTest::newRow("hidden file") << ".hidden.pdf" << 0644 << 2;
    QTest::newRow("read-only file") << "ro.pdf" << 0444 << 1;
    QTest::newRow("hidden read-only file") << ".ro.pdf" << 0400 << 3;
}

void FolderWalkTest::attributesUnderPosixRules()
{
    QFETCH(QString, entry);
    QFETCH(int, mode);
    QFETCH(int, expected);
    makeTree(root(), {entry});
    const QString path = root() + QLatin1Char('/') + entry;
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    QCOMPARE(FileAttributes::AttributesOf(path), expected);
    // Never system or archive, so 22, 1046 and 34 never arise here.
    QCOMPARE(
        FileAttributes::AttributesOf(path) & (FileAttributes::System | FileAttributes::Archive), 0);
    // A path that does not exist throws instead of giving a value.
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             FileAttributes::AttributesOf(root() + QStringLiteral("/none")));
}

void FolderWalkTest::hiddenSystemRule_data()
{
    QTest::addColumn<int>("attributes");
    QTest::addColumn<bool>("hiddenSystemFolder");
    QTest::addColumn<bool>("hiddenArchiveFile");
    // These values cannot arise from AttributesOf on this platform, so the rule is tested on raw
    // numbers.
    QTest::newRow("hidden system folder") << 22 << true << false;
    QTest::newRow("hidden system junction") << 1046 << true << false;
    QTest::newRow("hidden folder") << 18 << false << false;
    // 23 is 22 with read-only added (1 in the attribute rows), and the extra bit turns the rule
    // off.
    QTest::newRow("read-only hidden system folder") << 23 << false << false;
    QTest::newRow("plain folder") << 16 << false << false;
    QTest::newRow("hidden archived file") << 34 << false << true;
    QTest::newRow("hidden file") << 2 << false << false;
    // In the same way, 35 is 34 with read-only added, and it is rejected.
    QTest::newRow("hidden read-only archived file") << 35 << false << false;
}

void FolderWalkTest::hiddenSystemRule()
{
    QFETCH(int, attributes);
    QFETCH(bool, hiddenSystemFolder);
    QFETCH(bool, hiddenArchiveFile);
    QCOMPARE(FileAttributes::IsHiddenSystemFolder(attributes), hiddenSystemFolder);
    QCOMPARE(FileAttributes::IsHiddenArchiveOnly(attributes), hiddenArchiveFile);
}

void FolderWalkTest::listFilesInFolder_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("expected");
    // The folder a.pdf, the link to it, the named pipe, README and notes.txt are all left out; the
    // link to a file, hidden names and a name with a newline are kept.
    QTest::newRow("pdf ignores letter case and folders")
        << "*.pdf" << QStringList{".hidden.pdf", "B.PDF",      "b.pdf",       "line\nbreak.pdf",
                                  "ok-link.pdf", "~$lock.pdf", "Ελληνικά.pdf"};
    QTest::newRow("everything") << "*.*"
                                << QStringList{".hidden.pdf", "B.PDF",           "README",
                                               "b.pdf",       "line\nbreak.pdf", "notes.txt",
                                               "ok-link.pdf", "~$lock.pdf",      "Ελληνικά.pdf"};
    QTest::newRow("text files") << "*.txt" << QStringList{"notes.txt"};
    // "*..pdf" asks for two dots before pdf, and no name in F has them.
    QTest::newRow("two dots") << "*..pdf" << QStringList{};
    QTest::newRow("one character") << "?.pdf" << QStringList{"B.PDF", "b.pdf"};
    QTest::newRow("no match") << "*.docx" << QStringList{};
}

void FolderWalkTest::listFilesInFolder()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, expected);
    // target.pdf sits outside F, so it appears only through ok-link.pdf.
    makeTree(root(),
             {"F/a.pdf/", "F/a.pdf/inner.pdf", "F/b.pdf", "F/B.PDF", "F/.hidden.pdf", "F/notes.txt",
              "F/README", "F/~$lock.pdf", QStringLiteral("F/line\nbreak.pdf"),
              QStringLiteral("F/Ελληνικά.pdf"), "target.pdf"});
    const QString f = root() + QStringLiteral("/F");
    QVERIFY(
        QFile::link(root() + QStringLiteral("/target.pdf"), f + QStringLiteral("/ok-link.pdf")));
    QVERIFY(QFile::link(f + QStringLiteral("/a.pdf"), f + QStringLiteral("/dirlink.pdf")));
    // A named pipe with a .pdf name, to check that only plain files are listed.
    QVERIFY(::mkfifo(QFile::encodeName(f + QStringLiteral("/pipe.pdf")).constData(), 0644) == 0);
    FolderReader::Override sorted(m_reader);
    QCOMPARE(ListFilesInFolder(f, pattern), expected);
}

void FolderWalkTest::listFilesInFolderTakesEitherFolderForm()
{
    makeTree(root(), {"F/one.pdf"});
    const QString f = root() + QStringLiteral("/F");
    // With or without a trailing slash, the folder gives the same list.
    QCOMPARE(ListFilesInFolder(f, QStringLiteral("*.pdf")), QStringList{"one.pdf"});
    QCOMPARE(ListFilesInFolder(f + QLatin1Char('/'), QStringLiteral("*.pdf")),
             QStringList{"one.pdf"});
    // A missing folder gives an empty list and raises nothing.
    QCOMPARE(ListFilesInFolder(root() + QStringLiteral("/none"), QStringLiteral("*.*")),
             QStringList{});
}

void FolderWalkTest::wildcards_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");
    QTest::newRow("suffix") << "*.pdf"
                            << "a.pdf" << true;
    QTest::newRow("suffix in capitals") << "*.pdf"
                                        << "A.PDF" << true;
    QTest::newRow("suffix, pattern in capitals") << "*.PDF"
                                                 << "a.pdf" << true;
    QTest::newRow("suffix elsewhere") << "*.pdf"
                                      << "a.pdf.txt" << false;
    QTest::newRow("star alone") << "*"
                                << "anything" << true;
    // "*.*" also matches a name with no dot at all.
    QTest::newRow("star dot star, no dot") << "*.*"
                                           << "README" << true;
    QTest::newRow("star dot star, dots") << "*.*"
                                         << "a.b.c" << true;
    // ".*" may match nothing, dot included, so the bare "report" matches.
    QTest::newRow("name dot star, bare") << "report.*"
                                         << "report" << true;
    QTest::newRow("name dot star, other") << "report.*"
                                          << "reports" << false;
    QTest::newRow("question mark") << "?.pdf"
                                   << "x.pdf" << true;
    QTest::newRow("question mark, two") << "?.pdf"
                                        << "xy.pdf" << false;
    QTest::newRow("inner star") << "a*z.txt"
                                << "abcz.TXT" << true;
    // The first b does not lead to a match, so the star must try again at the later b.
    QTest::newRow("inner star, backtrack") << "a*b*c"
                                           << "aXbYbZc" << true;
    QTest::newRow("inner star, fails") << "a*b*c"
                                       << "aXbYbZ" << false;
    // Brackets are plain characters, not a character set.
    QTest::newRow("brackets are plain") << "[ab].pdf"
                                        << "a.pdf" << false;
    QTest::newRow("brackets match themselves") << "[ab].pdf"
                                               << "[AB].pdf" << true;
    // Case is folded for Greek too: Π matches π.
    QTest::newRow("other scripts ignore case") << "*.ΠΔΦ"
                                               << "χ.πδφ" << true;
}

void FolderWalkTest::wildcards()
{
    QFETCH(QString, pattern);
    QFETCH(QString, name);
    QFETCH(bool, matches);
    QCOMPARE(WildcardPattern(pattern).matches(name), matches);
}

void FolderWalkTest::fileExists_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("exists");
    // Permissions do not matter for files: mode 0 or write-only still counts as existing.
    QTest::newRow("file") << "file.pdf" << 0644 << true;
    QTest::newRow("file without any rights") << "file.pdf" << 0 << true;
    QTest::newRow("file that may only be written") << "file.pdf" << 0200 << true;
    QTest::newRow("name in another script") << "Ελληνικά.pdf" << 0644 << true;
    QTest::newRow("folder") << "folder" << 0755 << false;
    QTest::newRow("folder without any rights") << "folder" << 0 << false;
    QTest::newRow("missing") << "missing.pdf" << 0644 << false;
    QTest::newRow("link to file") << "link.pdf" << 0644 << true;
    QTest::newRow("link to a file without any rights") << "link.pdf" << 0 << true;
    QTest::newRow("broken link") << "broken.pdf" << 0644 << false;
    QTest::newRow("link to folder") << "folderlink" << 0755 << false;
    QTest::newRow("named pipe") << "pipe" << 0644 << false;
    QTest::newRow("named pipe without any rights") << "pipe" << 0 << false;
    // An absolute path is used as it stands and is not chmod-ed, since it lies outside the root.
    QTest::newRow("device") << "/dev/null" << 0666 << false;
    QTest::newRow("empty path") << "" << 0644 << false;
}

void FolderWalkTest::fileExists()
{
    QFETCH(QString, entry);
    QFETCH(int, mode);
    QFETCH(bool, exists);
    makeTree(root(), {"file.pdf", QStringLiteral("Ελληνικά.pdf"), "folder/"});
    QVERIFY(
        QFile::link(root() + QStringLiteral("/file.pdf"), root() + QStringLiteral("/link.pdf")));
    QVERIFY(
        QFile::link(root() + QStringLiteral("/gone.pdf"), root() + QStringLiteral("/broken.pdf")));
    QVERIFY(
        QFile::link(root() + QStringLiteral("/folder"), root() + QStringLiteral("/folderlink")));
    QVERIFY(::mkfifo(QFile::encodeName(root() + QStringLiteral("/pipe")).constData(), 0644) == 0);
    // Relative entries are joined to the root; the empty entry stays empty.
    QString path = entry;
    if (!entry.isEmpty() && !entry.startsWith(QLatin1Char('/')))
        path = root() + QLatin1Char('/') + entry;
    // chmod follows links, so the "link" rows change file.pdf's mode; a broken link fails
    // QFileInfo::exists, so it is left alone.
    if (path.startsWith(root()) && QFileInfo::exists(path))
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    // Root opens anything: CTest runs this case once more as an ordinary user.
    QCOMPARE(FileExists(path), exists);
}

void FolderWalkTest::unusableCharacters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("unusable");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("plain") << "Reports 2021" << false;
    // Control characters up to 31 and from 127 to 159 are unusable, and so is "?"; space, 160 and
    // other scripts are fine.
    QTest::newRow("newline") << "a\nb" << true;
    QTest::newRow("unit separator 31") << QString("a") + QChar(31) << true;
    QTest::newRow("space 32") << " " << false;
    QTest::newRow("tilde 126") << "~" << false;
    QTest::newRow("delete 127") << QString(QChar(127)) << true;
    QTest::newRow("159") << QString(QChar(159)) << true;
    QTest::newRow("no-break space 160") << QString(QChar(160)) << false;
    QTest::newRow("question mark") << "why?" << true;
    QTest::newRow("greek") << "Ελληνικά" << false;
    QTest::newRow("japanese") << "日本語" << false;
    // A character outside the basic plane takes two UTF-16 units, and the name must still pass.
    QTest::newRow("emoji beyond the basic plane") << "📁 folder" << false;
}

void FolderWalkTest::unusableCharacters()
{
    QFETCH(QString, name);
    QFETCH(bool, unusable);
    QCOMPARE(HasUnusableCharacter(name), unusable);
}

void FolderWalkTest::pathOfFileInEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::newRow("ordinary") << "/docs/Old/"
                              << "b.PDF"
                              << "/docs/Old/b.PDF";
    // The root, chosen as a folder, becomes the entry "//", and joining a file to it gives one
    // slash, not two.
    QTest::newRow("chosen root") << "//"
                                 << "a.pdf"
                                 << "/a.pdf";
    QTest::newRow("sub-folder of root") << "//home/"
                                        << "a.pdf"
                                        << "/home/a.pdf";
}

void FolderWalkTest::pathOfFileInEntry()
{
    QFETCH(QString, entry);
    QFETCH(QString, name);
    QFETCH(QString, path);
    QCOMPARE(PathOfFileIn(entry, name), path);
    // FolderListEntry adds a trailing slash even to "/", which gives the "//" form used in the
    // rows above.
    QCOMPARE(FolderListEntry(QStringLiteral("/")), QStringLiteral("//"));
}

// Starts a QCoreApplication without a GUI and runs every test; the .moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_GUILESS_MAIN(FolderWalkTest)
#include "tst_folderwalk.moc"
