/*
 * Drives the real main window with synthetic mouse and key events to pin down how the file list
 * view behaves: reordering by dragging, removal by double-click and Delete, the drag pointer read
 * from drag.ico, scrolling at the edges while dragging, selection when the keyboard brings focus,
 * and path elision. init gives each test a fresh window, cleared settings, an empty dialog log and
 * a new temporary program folder, and cleanup destroys the window. Mouse events go straight to the
 * list's viewport, and pointOf turns 1-based entry positions (or Below) into viewport coordinates.
 * The window's own model is read back, so checks see the data the view shows, and an empty
 * m_dialogs.calls means no dialog was raised.
 */
#include "app/Form1.h"
#include "filelist/FileListModel.h"
#include "filelist/widgets/PathElision.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSettings.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

// Positions of the list used by the tables: 1.. an entry, Below the empty
// area under the last entry.
constexpr int Below = 0;

class FileListViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void oneColumnReport();
    void drag_data();
    void drag();
    void movesWithoutAPressChangeNothing();
    void laterPressOnNoEntryCarriesTheEntryClickedLast();
    void removedEntryIsNoLongerCarried_data();
    void removedEntryIsNoLongerCarried();
    void doubleClick_data();
    void doubleClick();
    void dragPointer_data();
    void dragPointer();
    void dragPointerIsReadAtEachClick();
    void edgeScroll_data();
    void edgeScroll();
    void holdingAtAnEdgeCarriesOneEntryAtATime_data();
    void holdingAtAnEdgeCarriesOneEntryAtATime();
    void movesOverTheListResetThePointer_data();
    void movesOverTheListResetThePointer();
    void clearList();
    void deleteKey_data();
    void deleteKey();
    void deleteKeyAfterSelectingByKeyboard();
    void repeatedDeleteEmptiesTheList_data();
    void repeatedDeleteEmptiesTheList();
    void keyboardFocusSelects_data();
    void keyboardFocusSelects();
    void elidePath_data();
    void elidePath();

private:
    void makeWindow();
    // Makes the window the active one, so focus moves send their events.
    void activate();
    // The list is looked up by object name on each call, so it always belongs to the current
    // test's window.
    QTreeView* list() const;
    QWidget* viewport() const { return list()->viewport(); }
    // The model behind the list, reached through the window; tests add entries to it directly
    // instead of dropping files.
    FileListModel& model() { return m_window->fileList(); }
    void fill(const QStringList& texts);
    QStringList entries();
    int selectedPosition() const;
    QPoint pointOf(int position) const;
    // button is the button whose state changes with this event and held is the set of buttons down
    // after it, so a move with LeftButton held reads as a drag.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held);
    void press(int position) { press(pointOf(position)); }
    void press(QPoint at) { mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void dragTo(int position)
    {
        // A move with the left button held and no button changing, which the view treats as one
        // drag step.
        mouse(QEvent::MouseMove, pointOf(position), Qt::NoButton, Qt::LeftButton);
    }
    // The same move with no button held, which must never reorder anything.
    void hoverTo(int position) { mouse(QEvent::MouseMove, pointOf(position), Qt::NoButton, {}); }
    void release(QPoint at) { mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, {}); }
    void click(int position);
    void doubleClickAt(QPoint at);
    void copyShippedDragPointer();

    // Cleared in init, so no test inherits settings stored by another.
    TestSettings m_settings;
    // Records each dialog the window asks for; most tests require it to stay empty.
    ScriptedDialogs m_dialogs;
    // Replaced in each init; the window reads drag.ico from this folder, so tests can add or
    // delete that file.
    std::unique_ptr<QTemporaryDir> m_programFolder;
    std::unique_ptr<Form1> m_window;
};

void FileListViewTest::init()
{
    m_settings.clear();
    m_dialogs.calls.clear();
    // The folder must exist before makeWindow hands its path to Form1.
    m_programFolder = std::make_unique<QTemporaryDir>();
    makeWindow();
}

void FileListViewTest::cleanup()
{
    // The window goes first, while its program folder still exists; the next init replaces the
    // folder.
    m_window.reset();
}

void FileListViewTest::makeWindow()
{
    m_window = std::make_unique<Form1>(m_dialogs, m_programFolder->path());
    m_window->show();
    // Waits until the window is on screen, so the view has real geometry before pointOf reads
    // visualRect.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void FileListViewTest::activate()
{
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

QTreeView* FileListViewTest::list() const
{
    return m_window->findChild<QTreeView*>(QStringLiteral("ListView1"));
}

void FileListViewTest::fill(const QStringList& texts)
{
    for (const QString& text : texts)
        model().AddEntry(text);
    // Lets the view handle the new rows before tests compute points or check the selection.
    QCoreApplication::processEvents();
}

QStringList FileListViewTest::entries()
{
    QStringList texts;
    // Positions run from 1 to EntryCount, matching the model's 1-based accessors.
    for (int i = 1; i <= model().EntryCount(); ++i)
        texts << model().EntryText(i);
    return texts;
}

int FileListViewTest::selectedPosition() const
{
    const QModelIndexList selected = list()->selectionModel()->selectedRows();
    // Gives the 1-based position of the single selected row, or 0 when no row (or more than one)
    // is selected; for example, row 3 gives 4.
    return selected.size() == 1 ? selected.first().row() + 1 : 0;
}

QPoint FileListViewTest::pointOf(int position) const
{
    // Below lies one row height past the last row: for a last row spanning y 60 to 79, bottom 79
    // plus height 20 gives y 99, at x 20 inside the column. It needs at least one entry, so the
    // empty-list cases use a fixed point instead.
    if (position == Below) {
        const int rows = list()->model()->rowCount();
        const QRect last = list()->visualRect(list()->model()->index(rows - 1, 0));
        return {20, last.bottom() + last.height()};
    }
    // The centre of the entry's row; position n is row n - 1.
    return list()->visualRect(list()->model()->index(position - 1, 0)).center();
}

void FileListViewTest::mouse(QEvent::Type type, QPoint at, Qt::MouseButton button,
                             Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), viewport()->mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
    // sendEvent delivers the event at once, so the model and selection can be checked straight
    // after each call.
    QApplication::sendEvent(viewport(), &event);
}

void FileListViewTest::click(int position)
{
    press(position);
    release(pointOf(position));
}

// The sequence the platform delivers for a double-click.
void FileListViewTest::doubleClickAt(QPoint at)
{
    press(at);
    release(at);
    // The double-click event comes between two releases, as in the platform's sequence, so the
    // view gets the whole series.
    mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    release(at);
}

void FileListViewTest::copyShippedDragPointer()
{
    // Copies the shipped asset into the program folder under the name the window reads.
    QVERIFY(QFile::copy(QStringLiteral(TARNWELL_ASSETS_DIR "/drag.ico"),
                        m_programFolder->filePath(QStringLiteral("drag.ico"))));
}

void FileListViewTest::oneColumnReport()
{
    QTreeView* view = list();
    QCOMPARE(view->model()->columnCount(), 1);
    QVERIFY(!view->header()->isHidden());
    QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("PDF File(s)"));
    // 7000 twips at 15 twips a pixel, narrower than the list.
    QCOMPARE(view->header()->sectionSize(0), 467);
    QVERIFY(view->header()->sectionSize(0) < view->viewport()->width());
    // Without stretching or eliding, long paths run past the column, which is widened by dragging
    // its border as the tooltip says.
    QVERIFY(!view->header()->stretchLastSection());
    QCOMPARE(view->textElideMode(), Qt::ElideNone);
    QCOMPARE(view->toolTip(), QStringLiteral("Drag and drop files here. Double-click item to "
                                             "remove it. Move | line to right and out of window "
                                             "to reveal full names."));
    QCOMPARE(view->font().family(), QStringLiteral("Arial"));
    QCOMPARE(view->font().pointSizeF(), 9.0);
    QVERIFY(view->font().bold());
    QCOMPARE(view->selectionMode(), QAbstractItemView::SingleSelection);
    // Qt's built-in dragging is off; entries are reordered by the mouse-move handling exercised in
    // drag below.
    QVERIFY(!view->dragEnabled());
    // A click on the header sorts nothing.
    fill({"/b.pdf", "/a.pdf"});
    QTest::mouseClick(view->header()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    QCOMPARE(entries(), QStringList({"/b.pdf", "/a.pdf"}));
    QVERIFY(m_dialogs.calls.isEmpty());
}

void FileListViewTest::drag_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("selected");

    const QStringList abcd = {"A", "B", "C", "D"};
    // Each move onto another entry swaps the carried entry with the one there, so a slow path
    // shifts the entries in between one step at a time.
    QTest::newRow("slowly to the end")
        << abcd << 1 << QList<int>{2, 3, 4} << QStringList{"B", "C", "D", "A"} << 4;
    // A jump swaps only the two ends: A straight to position 4 gives D B C A, not B C D A.
    QTest::newRow("jump to the end")
        << abcd << 1 << QList<int>{4} << QStringList{"D", "B", "C", "A"} << 4;
    QTest::newRow("slowly to the top")
        << abcd << 4 << QList<int>{3, 2, 1} << QStringList{"D", "A", "B", "C"} << 1;
    QTest::newRow("there and back") << abcd << 2 << QList<int>{3, 2} << abcd << 2;
    QTest::newRow("stay on the pressed entry") << abcd << 2 << QList<int>{2} << abcd << 2;
    // Moving onto an entry with the same text swaps nothing, and the carried entry stays at 1.
    QTest::newRow("over the same text")
        << QStringList{"A", "A", "B"} << 1 << QList<int>{2} << QStringList{"A", "A", "B"} << 1;
    // After passing the equal text, the move onto 3 swaps positions 1 and 3: A A B becomes B A A.
    QTest::newRow("same text passed, then on")
        << QStringList{"A", "A", "B"} << 1 << QList<int>{2, 3} << QStringList{"B", "A", "A"} << 3;
    // With no entry under the mouse nothing moves; a later move onto 4 still swaps the carried B
    // at 2 with D.
    QTest::newRow("below the last entry") << abcd << 2 << QList<int>{Below} << abcd << 2;
    QTest::newRow("below, then onto an entry")
        << abcd << 2 << QList<int>{Below, 4} << QStringList{"A", "D", "C", "B"} << 4;
}

void FileListViewTest::drag()
{
    QFETCH(QStringList, before);
    QFETCH(int, pressed);
    QFETCH(QList<int>, path);
    QFETCH(QStringList, after);
    QFETCH(int, selected);
    fill(before);
    press(pressed);
    // The press alone selects the entry, before any move.
    QCOMPARE(selectedPosition(), pressed);
    for (int position : path)
        dragTo(position);
    QCOMPARE(entries(), after);
    QCOMPARE(selectedPosition(), selected);
    // The release must neither undo nor repeat the last swap.
    release(pointOf(path.last()));
    QCOMPARE(entries(), after);
    QCOMPARE(selectedPosition(), selected);
    QVERIFY(m_dialogs.calls.isEmpty());
}

void FileListViewTest::movesWithoutAPressChangeNothing()
{
    fill({"A", "B", "C", "D"});
    // Moves before any press carry nothing either.
    hoverTo(1);
    hoverTo(3);
    click(2);
    // After the release moves carry nothing.
    hoverTo(4);
    hoverTo(1);
    QCOMPARE(entries(), QStringList({"A", "B", "C", "D"}));
    QCOMPARE(selectedPosition(), 2);
}

// The entry clicked last stays the one carried after its release.
void FileListViewTest::laterPressOnNoEntryCarriesTheEntryClickedLast()
{
    fill({"A", "B", "C", "D"});
    click(2);
    press(pointOf(Below));
    // The press on no entry clears the selection, yet the drag that follows still moves B from 2
    // to 4, swapping it with D.
    QCOMPARE(selectedPosition(), 0);
    dragTo(4);
    QCOMPARE(entries(), QStringList({"A", "D", "C", "B"}));
    QCOMPARE(selectedPosition(), 4);
}

void FileListViewTest::removedEntryIsNoLongerCarried_data()
{
    QTest::addColumn<bool>("byDoubleClick");
    QTest::newRow("removed by double-click") << true;
    QTest::newRow("removed by Clear List") << false;
}

void FileListViewTest::removedEntryIsNoLongerCarried()
{
    QFETCH(bool, byDoubleClick);
    fill({"A", "B", "C", "D"});
    QStringList remaining;
    if (byDoubleClick) {
        doubleClickAt(pointOf(2));
        remaining = {"A", "C", "D"};
    } else {
        click(2);
        // PushButton3 is the Clear List button, as in clearList.
        m_window->findChild<QPushButton*>(QStringLiteral("PushButton3"))->click();
        // Refilling puts the same texts at the same positions again, so only forgetting the
        // carried entry at the clear can keep the drag below from moving anything.
        fill({"A", "B", "C", "D"});
        remaining = {"A", "B", "C", "D"};
    }
    QCOMPARE(entries(), remaining);
    // Position 2 holds another entry now; it must not be carried.
    press(pointOf(Below));
    dragTo(1);
    dragTo(3);
    // A drag across positions 1 and 3 would swap entries if any were still carried.
    QCOMPARE(entries(), remaining);
    QCOMPARE(selectedPosition(), 0);
}

void FileListViewTest::doubleClick_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("pointer");
    QTest::addColumn<int>("selectedFirst");
    QTest::addColumn<int>("target");
    QTest::addColumn<QStringList>("after");

    const QStringList abc = {"A", "B", "C"};
    // Columns: the list, the pointer value, the entry clicked first (0 for none), the entry
    // double-clicked and the expected list.
    QTest::newRow("middle entry") << abc << 0 << 0 << 2 << QStringList{"A", "C"};
    QTest::newRow("first entry") << abc << 0 << 0 << 1 << QStringList{"B", "C"};
    QTest::newRow("last entry") << abc << 0 << 0 << 3 << QStringList{"A", "B"};
    QTest::newRow("hand pointer") << abc << 99 << 0 << 2 << QStringList{"A", "C"};
    QTest::newRow("repeated text") << QStringList{"A", "A"} << 0 << 0 << 2 << QStringList{"A"};
    // With pointer value 11, the busy rows, the double-click removes nothing, even with an entry
    // selected.
    QTest::newRow("busy") << abc << 11 << 0 << 2 << abc;
    QTest::newRow("busy with a selection") << abc << 11 << 1 << 2 << abc;
    // A double-click below the entries removes nothing, not even the selected entry.
    QTest::newRow("no entry under the mouse") << abc << 0 << 1 << Below << abc;
    // The empty list uses a fixed point, since pointOf needs a row.
    QTest::newRow("empty list") << QStringList{} << 0 << 0 << Below << QStringList{};
}

void FileListViewTest::doubleClick()
{
    QFETCH(QStringList, before);
    QFETCH(int, pointer);
    QFETCH(int, selectedFirst);
    QFETCH(int, target);
    QFETCH(QStringList, after);
    fill(before);
    if (selectedFirst)
        click(selectedFirst);
    // Set after the first click, so only the double-click meets this pointer value.
    m_window->pointer().set(pointer);
    doubleClickAt(before.isEmpty() ? QPoint(20, 20) : pointOf(target));
    QCOMPARE(entries(), after);
    // A removal leaves no selection; when nothing was removed, the earlier selection is not
    // checked.
    if (after != before)
        QCOMPARE(selectedPosition(), 0);
    // The double-click must leave the pointer value as it was, whether it removed an entry or not.
    QCOMPARE(m_window->pointer().value(), pointer);
    QVERIFY(m_dialogs.calls.isEmpty());
}

void FileListViewTest::dragPointer_data()
{
    QTest::addColumn<QByteArray>("icon");
    QTest::addColumn<Qt::CursorShape>("shape");
    // Only a readable drag.ico gives a bitmap cursor; a missing or unreadable file gives Qt's
    // drag-move shape.
    QTest::newRow("shipped icon") << QByteArray("shipped") << Qt::BitmapCursor;
    QTest::newRow("no icon") << QByteArray() << Qt::DragMoveCursor;
    QTest::newRow("unreadable icon") << QByteArray("not an icon") << Qt::DragMoveCursor;
}

void FileListViewTest::dragPointer()
{
    QFETCH(QByteArray, icon);
    QFETCH(Qt::CursorShape, shape);
    // The marker "shipped" copies the real asset; any other non-empty bytes are written as a
    // drag.ico that is not an icon.
    if (icon == "shipped") {
        copyShippedDragPointer();
    } else if (!icon.isEmpty()) {
        QFile file(m_programFolder->filePath(QStringLiteral("drag.ico")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(icon);
    }
    fill({"A", "B", "C"});
    // The window's own pointer until the first click on an entry.
    QVERIFY(!list()->testAttribute(Qt::WA_SetCursor));
    // A press on no entry sets no cursor either.
    press(pointOf(Below));
    QVERIFY(!list()->testAttribute(Qt::WA_SetCursor));
    release(pointOf(Below));
    press(1);
    QCOMPARE(list()->cursor().shape(), shape);
    if (shape == Qt::BitmapCursor)
        QCOMPARE(list()->cursor().pixmap().size(), QSize(32, 32));
    dragTo(2);
    QCOMPARE(entries(), QStringList({"B", "A", "C"}));
    QCOMPARE(list()->cursor().shape(), shape);
    release(pointOf(2));
    // The release puts the arrow back.
    QCOMPARE(list()->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(m_dialogs.calls.isEmpty());
}

void FileListViewTest::dragPointerIsReadAtEachClick()
{
    fill({"A", "B"});
    click(1);
    QCOMPARE(list()->cursor().shape(), Qt::ArrowCursor);
    // The file appears only after the window exists, and the next press picks it up, so the icon
    // is read at each press.
    copyShippedDragPointer();
    press(2);
    QCOMPARE(list()->cursor().shape(), Qt::BitmapCursor);
    release(pointOf(2));
    // Once the file is deleted, the next press falls back to the drag-move shape instead of
    // keeping the bitmap it loaded before.
    QVERIFY(QFile::remove(m_programFolder->filePath(QStringLiteral("drag.ico"))));
    press(1);
    QCOMPARE(list()->cursor().shape(), Qt::DragMoveCursor);
}

void FileListViewTest::edgeScroll_data()
{
    QTest::addColumn<QString>("edge");
    QTest::addColumn<QPoint>("windowAt");
    // Each edge is tried with the window at the screen origin and at 300,400.
    for (const QPoint& at : {QPoint(0, 0), QPoint(300, 400)}) {
        const QByteArray where = QByteArray::number(at.x()) + "," + QByteArray::number(at.y());
        QTest::addRow("bottom row, window at %s", where.constData()) << "bottom" << at;
        QTest::addRow("top row, window at %s", where.constData()) << "top" << at;
        QTest::addRow("middle row, window at %s", where.constData()) << "middle" << at;
    }
}

// Within one row of the list's own top or bottom edge the next entry comes
// into view, wherever the window is on the screen; elsewhere nothing scrolls.
void FileListViewTest::edgeScroll()
{
    QFETCH(QString, edge);
    QFETCH(QPoint, windowAt);
    m_window->move(windowAt);
    QStringList texts;
    // Forty entries, file01 to file40, so the list has to scroll.
    for (int i = 1; i <= 40; ++i)
        texts << QStringLiteral("/scans/file%1.pdf").arg(i, 2, 10, QLatin1Char('0'));
    fill(texts);
    QTreeView* view = list();
    // For the top edge the list starts scrolled to the bottom, so there is an earlier entry to
    // reveal.
    if (edge == QLatin1String("top"))
        view->scrollToBottom();
    QCoreApplication::processEvents();
    const int viewHeight = view->viewport()->height();
    const int rowHeight = view->visualRect(model().index(0)).height();
    // Leaves room for the press four rows from the edge row, plus the row that gets revealed.
    QVERIFY(viewHeight > 6 * rowHeight);
    const auto fullyVisible = [&](int position) {
        const QRect rect = view->visualRect(model().index(position - 1));
        return rect.top() >= 0 && rect.bottom() < viewHeight;
    };
    const int scrolled = view->verticalScrollBar()->value();

    // Middle: half height, pressed two rows above and no scrolling. Bottom: two pixels above the
    // bottom, pressed four rows above, and the next row must come into view. Top: y 1, pressed
    // four rows below, and the row before must come into view. For example, a bottom target of 15
    // means press 11 and move to the edge; the entry from 11 lands at 15, and 16 must become fully
    // visible.
    int y = viewHeight / 2;
    int offset = -2;
    int revealedStep = 0;
    if (edge == QLatin1String("bottom")) {
        y = viewHeight - 2;
        offset = -4;
        revealedStep = 1;
    } else if (edge == QLatin1String("top")) {
        y = 1;
        offset = 4;
        revealedStep = -1;
    }
    const QPoint at(20, y);
    const int target = view->indexAt(at).row() + 1;
    // At the top edge there must be an earlier entry to reveal, so the edge row cannot be the
    // first.
    QVERIFY(target > 1 || edge != QLatin1String("top"));
    const int pressed = target + offset;
    const int revealed = target + revealedStep;
    if (revealedStep)
        QVERIFY(!fullyVisible(revealed));
    // The text is taken before the press so it can be found again after the swap.
    const QString carried = model().EntryText(pressed);
    press(pressed);
    // One move straight to the edge point, not through the rows between, so the carried entry
    // swaps with the one at target.
    mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    QCOMPARE(model().EntryText(target), carried);
    QCOMPARE(selectedPosition(), target);
    if (revealedStep) {
        QVERIFY(fullyVisible(revealed));
    } else
        QCOMPARE(view->verticalScrollBar()->value(), scrolled);
}

void FileListViewTest::holdingAtAnEdgeCarriesOneEntryAtATime_data()
{
    QTest::addColumn<bool>("down");
    QTest::newRow("bottom edge") << true;
    QTest::newRow("top edge") << false;
}

// Every move at an edge scrolls the next entry into view under the mouse, so
// the carried entry travels one place per move and the entries it passes keep
// their order.
void FileListViewTest::holdingAtAnEdgeCarriesOneEntryAtATime()
{
    QFETCH(bool, down);
    QStringList texts;
    for (int i = 1; i <= 40; ++i)
        texts << QStringLiteral("/scans/file%1.pdf").arg(i, 2, 10, QLatin1Char('0'));
    fill(texts);
    QTreeView* view = list();
    if (!down)
        view->scrollToBottom();
    QCoreApplication::processEvents();
    const int y = down ? view->viewport()->height() - 2 : 1;
    // Pressed next to the edge row, so the first move passes one entry too.
    const int pressed = view->indexAt(QPoint(20, y)).row() + 1 + (down ? -1 : 1);
    press(pressed);
    const int moves = 12;
    for (int i = 0; i < moves; ++i)
        mouse(QEvent::MouseMove, QPoint(20 + i % 2, y), Qt::NoButton, Qt::LeftButton);
    const int reached = selectedPosition();
    QStringList expected = texts;
    // The expected list is the original with one entry moved from pressed to reached; for example,
    // pressed 10 and reached 22 put file10 at 22 and shift file11 to file22 up by one.
    expected.move(pressed - 1, reached - 1);
    QCOMPARE(entries(), expected);
    // Twelve moves starting one row before the edge row must carry the entry at least eleven
    // places; for example, pressed 14 must reach 25 or beyond.
    QVERIFY(down ? reached >= pressed + moves - 1 : reached <= pressed - moves + 1);
}

void FileListViewTest::movesOverTheListResetThePointer_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("buttonHeld");
    QTest::addColumn<int>("after");
    // A move over the list, with or without a carried entry, turns pointer value 99 into 0 but
    // leaves 11 alone.
    QTest::newRow("hand") << 99 << false << 0;
    QTest::newRow("arrow") << 0 << false << 0;
    QTest::newRow("busy") << 11 << false << 11;
    QTest::newRow("hand while carrying") << 99 << true << 0;
    QTest::newRow("busy while carrying") << 11 << true << 11;
}

void FileListViewTest::movesOverTheListResetThePointer()
{
    QFETCH(int, before);
    QFETCH(bool, buttonHeld);
    QFETCH(int, after);
    fill({"A", "B"});
    if (buttonHeld)
        press(1);
    m_window->pointer().set(before);
    if (buttonHeld)
        dragTo(2);
    else
        hoverTo(2);
    QCOMPARE(m_window->pointer().value(), after);
    // The window's cursor matches the pointer value: 11 shows WaitCursor, and 0 shows the arrow.
    QCOMPARE(m_window->cursor().shape(), after == 11 ? Qt::WaitCursor : Qt::ArrowCursor);
}

void FileListViewTest::clearList()
{
    auto* clear = m_window->findChild<QPushButton*>(QStringLiteral("PushButton3"));
    // The first clear runs on a list that is already empty.
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(model().EntryCount(), 0);
    // Repeated texts and a selected entry make no difference to Clear List.
    fill({"A", "B", "A"});
    click(2);
    // Also while a run shows the busy pointer, without a question.
    m_window->pointer().set(11);
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(model().EntryCount(), 0);
    // The selection goes together with the entries.
    QCOMPARE(selectedPosition(), 0);
    QVERIFY(m_dialogs.calls.isEmpty());
    // The list takes new entries afterwards.
    fill({"C"});
    QCOMPARE(entries(), QStringList({"C"}));
}

// Delete removes under the double-click's rules and selects the entry that
// took the removed one's place (the new last one after the last).
void FileListViewTest::deleteKey_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("pointer");
    QTest::addColumn<bool>("orderFixed");
    // The modifiers are stored as int and turned back into Qt::KeyboardModifiers for the key
    // press.
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("selectedAfter");

    const QStringList abc = {"A", "B", "C"};
    const int none = Qt::NoModifier;
    QTest::newRow("middle entry") << abc << 2 << 0 << false << none << QStringList{"A", "C"} << 2;
    QTest::newRow("first entry") << abc << 1 << 0 << false << none << QStringList{"B", "C"} << 1;
    QTest::newRow("last entry") << abc << 3 << 0 << false << none << QStringList{"A", "B"} << 2;
    QTest::newRow("keypad Delete")
        << abc << 2 << 0 << false << int(Qt::KeypadModifier) << QStringList{"A", "C"} << 2;
    QTest::newRow("hand pointer") << abc << 2 << 99 << false << none << QStringList{"A", "C"} << 2;
    // Removal goes by position: deleting the second A leaves one A, selected at 1.
    QTest::newRow("repeated text")
        << QStringList{"A", "A"} << 2 << 0 << false << none << QStringList{"A"} << 1;
    QTest::newRow("only entry") << QStringList{"A"} << 1 << 0 << false << none << QStringList{}
                                << 0;
    // Without a selection, Delete removes nothing.
    QTest::newRow("nothing selected") << abc << 0 << 0 << false << none << abc << 0;
    QTest::newRow("busy") << abc << 2 << 11 << false << none << abc << 2;
    // SetOrderFixed(true), the run rows, blocks removal just as pointer value 11 does, and the
    // selection stays.
    QTest::newRow("run holds the order") << abc << 2 << 0 << true << none << abc << 2;
    QTest::newRow("run with busy pointer") << abc << 2 << 11 << true << none << abc << 2;
    // Only Delete with no modifier or the keypad modifier removes; Shift+Delete leaves the list as
    // it is.
    QTest::newRow("Shift+Delete is no removal")
        << abc << 2 << 0 << false << int(Qt::ShiftModifier) << abc << 2;
    QTest::newRow("empty list") << QStringList{} << 0 << 0 << false << none << QStringList{} << 0;
}

void FileListViewTest::deleteKey()
{
    QFETCH(QStringList, before);
    QFETCH(int, selected);
    QFETCH(int, pointer);
    QFETCH(bool, orderFixed);
    QFETCH(int, modifiers);
    QFETCH(QStringList, after);
    QFETCH(int, selectedAfter);
    // Focus first: its arrival on a filled list would select a row itself.
    list()->setFocus();
    fill(before);
    if (selected)
        click(selected);
    else
        list()->selectionModel()->clearSelection();
    QCOMPARE(selectedPosition(), selected);
    m_window->pointer().set(pointer);
    // The order flag is set on the model itself, after the click and just before the key.
    model().SetOrderFixed(orderFixed);
    QTest::keyClick(list(), Qt::Key_Delete, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(entries(), after);
    QCOMPARE(selectedPosition(), selectedAfter);
    // Delete never changes the pointer value, whether it removed an entry or not.
    QCOMPARE(m_window->pointer().value(), pointer);
    QVERIFY(m_dialogs.calls.isEmpty());
}

void FileListViewTest::deleteKeyAfterSelectingByKeyboard()
{
    fill({"A", "B", "C"});
    list()->setFocus();
    // Two Down presses, starting with no current entry, end on position 2.
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Down);
    QCOMPARE(selectedPosition(), 2);
    QTest::keyClick(list(), Qt::Key_Delete);
    QCOMPARE(entries(), QStringList({"A", "C"}));
    // Arrow keys pick the next one to remove.
    QTest::keyClick(list(), Qt::Key_Up);
    QVERIFY(selectedPosition() != 0);
    QTest::keyClick(list(), Qt::Key_Delete);
    // Three entries minus two removals leave one.
    QCOMPARE(model().EntryCount(), 1);
}

void FileListViewTest::repeatedDeleteEmptiesTheList_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("order");
    // Each press takes the entry that moved into the removed one's place.
    QTest::newRow("from the first") << 1 << QStringList{"A", "B", "C", "D"};
    // From 3: C goes, then D (moved up to 3) goes, after which 3 is past the end, so the new last
    // entry B goes, then A.
    QTest::newRow("from the third") << 3 << QStringList{"C", "D", "B", "A"};
    // From the last: each removal selects the new last entry, so the order is D C B A.
    QTest::newRow("from the last") << 4 << QStringList{"D", "C", "B", "A"};
}

void FileListViewTest::repeatedDeleteEmptiesTheList()
{
    QFETCH(int, start);
    QFETCH(QStringList, order);
    activate();
    fill({"A", "B", "C", "D"});
    click(start);
    QStringList removed;
    for (int press = 0; press < 4; ++press) {
        const QStringList left = entries();
        QTest::keyClick(list(), Qt::Key_Delete);
        QCOMPARE(entries().size(), left.size() - 1);
        // Finds the text that disappeared; the texts are unique, so only one can match.
        for (const QString& text : left)
            if (!entries().contains(text))
                removed << text;
    }
    QCOMPARE(removed, order);
    // Once the last entry is gone, nothing is left to select.
    QCOMPARE(selectedPosition(), 0);
}

// Focus reaching the list by the keyboard selects its current entry, or the
// first; a selection already there stays, and a click selects by itself.
void FileListViewTest::keyboardFocusSelects_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("current");  // made current without selecting it; 0 for none
    QTest::addColumn<int>("selected"); // selected before the focus comes; 0 for none
    QTest::addColumn<int>("key");      // how focus comes: Tab, Backtab, or 0 for a click
    QTest::addColumn<int>("expected");
    QTest::newRow("Backtab, no current entry") << 3 << 0 << 0 << int(Qt::Key_Backtab) << 1;
    QTest::newRow("Tab around, no current entry") << 3 << 0 << 0 << int(Qt::Key_Tab) << 1;
    QTest::newRow("Backtab, current entry") << 3 << 3 << 0 << int(Qt::Key_Backtab) << 3;
    QTest::newRow("Backtab, selection kept") << 3 << 0 << 2 << int(Qt::Key_Backtab) << 2;
    QTest::newRow("Backtab, empty list") << 0 << 0 << 0 << int(Qt::Key_Backtab) << 0;
    // A click below the entries gives the list focus without selecting anything.
    QTest::newRow("click below the entries") << 3 << 0 << 0 << 0 << 0;
}

void FileListViewTest::keyboardFocusSelects()
{
    QFETCH(int, entries);
    QFETCH(int, current);
    QFETCH(int, selected);
    QFETCH(int, key);
    QFETCH(int, expected);
    activate();
    for (int i = 1; i <= entries; ++i)
        model().AddEntry(QStringLiteral("/f/%1.pdf").arg(i));
    QCoreApplication::processEvents();
    // Focus starts elsewhere: on the first button, or the last control for Tab.
    QWidget* from = m_window->findChild<QWidget*>(
        key == Qt::Key_Tab ? QStringLiteral("PushButton7") : QStringLiteral("PushButton1"));
    from->setFocus(Qt::OtherFocusReason);
    // QTRY_COMPARE keeps polling, since the focus change may arrive through the event loop.
    QTRY_COMPARE(QApplication::focusWidget(), from);
    QItemSelectionModel* selection = list()->selectionModel();
    selection->clearSelection();
    if (current)
        selection->setCurrentIndex(model().index(current - 1), QItemSelectionModel::NoUpdate);
    if (selected)
        selection->select(model().index(selected - 1),
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (key) {
        QTest::keyClick(from, Qt::Key(key));
    } else {
        const QPoint below = pointOf(Below);
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, below);
    }
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list()));
    QCOMPARE(selectedPosition(), expected);
    // A second Delete after the first still removes: the selection follows.
    if (expected && entries > 1) {
        QTest::keyClick(list(), Qt::Key_Delete);
        QTest::keyClick(list(), Qt::Key_Delete);
        QCOMPARE(model().EntryCount(), entries - 2);
    }
}

void FileListViewTest::elidePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("tail");

    const QString deep = QStringLiteral("/home/ann/Projects/2024/Client-Archive/Scans-Final/");
    // Columns: the path, the pixel width available, and the text the result must start and end
    // with.
    QTest::newRow("fits") << "/tmp/plan.pdf" << 400 << "/tmp/plan.pdf"
                          << "/tmp/plan.pdf";
    // At 250 pixels the start of the path and the whole file name stay, with the middle replaced
    // by an ellipsis.
    QTest::newRow("deep folder") << deep + "contract-alpha.pdf" << 250 << "/home"
                                 << "/contract-alpha.pdf";
    // Narrower, only the leading slash is left before the ellipsis, but the name is still whole.
    QTest::newRow("narrow, name still whole") << deep + "contract-alpha.pdf" << 150 << "/"
                                              << "/contract-alpha.pdf";
    // When the name alone is too wide, it is cut as well, but the extension stays at the end.
    QTest::newRow("name wider than the room")
        << deep + QString(60, QLatin1Char('n')) + ".pdf" << 150 << "/home"
        << ".pdf";
    // Without a folder the name itself is cut, keeping its start and its extension.
    QTest::newRow("no folder") << QString(80, QLatin1Char('n')) + ".pdf" << 150 << "nnn"
                               << ".pdf";
}

void FileListViewTest::elidePath()
{
    QFETCH(QString, path);
    QFETCH(int, width);
    QFETCH(QString, head);
    QFETCH(QString, tail);
    // The metrics come from the list's own font, so the width check matches what the view draws.
    const QFontMetrics metrics(list()->font());
    const QString shown = ElidePath(path, metrics, width);
    QVERIFY2(shown.startsWith(head) && shown.endsWith(tail), qPrintable(shown));
    QVERIFY2(metrics.horizontalAdvance(shown) <= width, qPrintable(shown));
    // U+2026 is the ellipsis character, and it must appear exactly when the path was shortened.
    QCOMPARE(shown.contains(QChar(0x2026)), shown != path);
    // The folder's end shows too when there is room: it tells folders apart.
    if (QTest::currentDataTag() == QLatin1String("deep folder"))
        QVERIFY2(shown.contains(QStringLiteral("Final/contract")), qPrintable(shown));
}

QTEST_MAIN(FileListViewTest)
#include "tst_filelist_view.moc"
