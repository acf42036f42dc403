/*
 * Exercises FileListModel on its own, with no view attached. Entries are appended by AddEntry and
 * addressed by 1-based positions through EntryText, SetEntryText and RemoveEntry, while Qt rows
 * count from 0. Each test builds its own model, so no state carries over between tests, and
 * entriesOf reads the whole list back for comparison. A position out of range must throw
 * std::out_of_range and leave the list as it was. Persistent indexes check that removing and
 * clearing announce their row changes to Qt.
 */
#include "filelist/FileListModel.h"
#include "support/ListEntries.h"

#include <QSignalSpy>
#include <QtTest>
#include <stdexcept>

class FileListModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entriesAppendInOrderWithRepeats();
    void positionsCountFromOne();
    void badPositionsAreRefused_data();
    void badPositionsAreRefused();
    void removeMovesLaterEntriesUp();
    void clearEmptiesTheList();
    void columnHeaderOnlyOnceAdded();
};

void FileListModelTest::entriesAppendInOrderWithRepeats()
{
    FileListModel list;
    QCOMPARE(list.EntryCount(), 0);
    // Repeated and empty texts are all kept in insertion order, so four appends give four rows.
    for (const QString& text : QStringList{"/b.pdf", "/a.pdf", "", "/b.pdf"})
        list.AddEntry(text);
    QCOMPARE(entriesOf(list), QStringList({"/b.pdf", "/a.pdf", "", "/b.pdf"}));
    QCOMPARE(list.rowCount(), 4);
    // Qt row 1 is the second entry, which is position 2 in the model's own 1-based calls.
    QCOMPARE(list.data(list.index(1)).toString(), QStringLiteral("/a.pdf"));
}

void FileListModelTest::positionsCountFromOne()
{
    FileListModel list;
    list.AddEntry(QStringLiteral("/one.pdf"));
    list.AddEntry(QStringLiteral("/two.pdf"));
    // Position 1 maps to row 0, and position 2 (the entry count) is still valid.
    QCOMPARE(list.EntryText(1), QStringLiteral("/one.pdf"));
    list.SetEntryText(2, QStringLiteral("/changed.pdf"));
    QCOMPARE(entriesOf(list), QStringList({"/one.pdf", "/changed.pdf"}));
}

void FileListModelTest::badPositionsAreRefused_data()
{
    QTest::addColumn<int>("position");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -1;
    // With two entries, 3 is the first position past the end.
    QTest::newRow("past the end") << 3;
}

void FileListModelTest::badPositionsAreRefused()
{
    QFETCH(int, position);
    FileListModel list;
    list.AddEntry(QStringLiteral("/a.pdf"));
    list.AddEntry(QStringLiteral("/b.pdf"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.EntryText(position));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.SetEntryText(position, QString()));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.RemoveEntry(position));
    // The refused calls must leave both entries unchanged.
    QCOMPARE(entriesOf(list), QStringList({"/a.pdf", "/b.pdf"}));
}

void FileListModelTest::removeMovesLaterEntriesUp()
{
    FileListModel list;
    for (const QString& text : QStringList{"/a", "/b", "/c"})
        list.AddEntry(text);
    // A persistent index only moves when the removal is reported through the model's row signals:
    // row 2 (position 3) must become row 1.
    const QPersistentModelIndex last = list.index(2);
    list.RemoveEntry(2);
    QCOMPARE(entriesOf(list), QStringList({"/a", "/c"}));
    QCOMPARE(last.row(), 1);
}

void FileListModelTest::clearEmptiesTheList()
{
    FileListModel list;
    list.AddEntry(QStringLiteral("/a"));
    const QPersistentModelIndex entry = list.index(0);
    list.ClearEntries();
    QCOMPARE(list.EntryCount(), 0);
    // Clearing must invalidate outstanding indexes, so it has to announce the removal or reset to
    // Qt.
    QVERIFY(!entry.isValid());
    // Clearing an already empty list must keep the count at 0.
    list.ClearEntries();
    QCOMPARE(list.EntryCount(), 0);
}

void FileListModelTest::columnHeaderOnlyOnceAdded()
{
    FileListModel list;
    QSignalSpy changed(&list, &QAbstractItemModel::headerDataChanged);
    QCOMPARE(list.headerData(0, Qt::Horizontal).toString(), QString());
    list.SetColumnHeader(QStringLiteral("PDF File(s)"));
    QCOMPARE(list.headerData(0, Qt::Horizontal).toString(), QStringLiteral("PDF File(s)"));
    // One SetColumnHeader call emits exactly one headerDataChanged.
    QCOMPARE(changed.size(), 1);
}

QTEST_GUILESS_MAIN(FileListModelTest)
#include "tst_filelist_model.moc"
