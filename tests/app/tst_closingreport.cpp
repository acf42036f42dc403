/*
 * Qt Test cases for the box that lists the files of a run that failed, each with a reason, and for
 * other messages shown through QtDialogs. Boxes are built from generated Detail lists with long
 * paths and optional reasons, then shown. The checks cover size against the screen's available
 * geometry, the list's items and tooltips, what Ctrl+C and the Copy button put on the clipboard,
 * and the names given to accessibility. Dialogs that run modally are inspected from a zero-delay
 * single-shot timer, which fires once their event loop runs. Each such lambda closes the box
 * through a scope guard, so the modal call returns even when a check in it fails.
 */
#include "app/DetailedMessageBox.h"
#include "app/QtDialogs.h"
#include "support/ShownToolTip.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTextEdit>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

// The box that ends a run with failures, as the program shows it.
class ClosingReportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs each slot once per row that its _data slot supplies.
    void everyFailureListedAndTheBoxFitsTheScreen_data();
    void everyFailureListedAndTheBoxFitsTheScreen();
    void copyAndScreenReaderGetRealPaths();
    void reasonsShowWholeOnAWideScreen_data();
    void reasonsShowWholeOnAWideScreen();
    void copyButtonTakesEveryRowCtrlCTheSelection_data();
    void copyButtonTakesEveryRowCtrlCTheSelection();
    void tooltipsShowTheTextAsWritten_data();
    void tooltipsShowTheTextAsWritten();
    void shownThroughTheDialogs();
    void plainMessageCopiesItsRealText();
    void copiesWrittenListedBehindShowDetails();
};

namespace
{

// Characters that take no visible space when drawn but would ride along in copied or spoken text.
// A display may add such marks as break chances in long paths.
constexpr QChar Invisible[] = {QChar(0x200B), QChar(0x200C), QChar(0x200D),
                               QChar(0x2060), QChar(0xFEFF), QChar(0x00AD)};

// True if any one of the marks occurs anywhere in the text.
bool hasInvisibleMarks(const QString& text)
{
    return std::any_of(std::begin(Invisible), std::end(Invisible),
                       [&](QChar c) { return text.contains(c); });
}

// For i = 1: 24 characters of folder, then 12, then "/archive-1/" (11), then 150, then "-1.pdf"
// (6), 203 in all. That is wider than any list column, and i appears twice, so the rows differ.
QString longPath(int i)
{
    return QStringLiteral("/home/someone/Documents/") + QString(12, QLatin1Char('d')) +
           QStringLiteral("/archive-%1/").arg(i) + QString(150, QLatin1Char('n')) +
           QStringLiteral("-%1.pdf").arg(i);
}

// Rows are numbered from 1, so longPath(0) stays free for the cause used in
// copyAndScreenReaderGetRealPaths. With withReasons false, every reason is empty, and the box then
// shows one column.
QList<Dialogs::Detail> failures(int count, bool withReasons = true)
{
    QList<Dialogs::Detail> details;
    for (int i = 1; i <= count; ++i)
        details.append({longPath(i),
                        withReasons ? QStringLiteral("The input is not a PDF file.") : QString()});
    return details;
}

// The text has CRLF breaks, as the program writes it. The checks expect the box to show and copy
// them as LF.
const QString Text = QStringLiteral("Done.\r\n\r\n25 of 30 files could not be processed:");

// Reasons as runs give them, the longest among them.
const QStringList LongReasons = {
    QStringLiteral("The input PDF is damaged and could not be repaired (xref table not found)."),
    QStringLiteral("The input PDF is encrypted and its permissions do not allow changes."),
    QStringLiteral("It was added after the list was cleared; it stays listed for the next run."),
    QStringLiteral("The run was stopped before this file was processed."),
    QStringLiteral("The file is too large for the memory available."),
};

// The reasons cycle by i % 5: row 1 gets the second reason, row 5 the first. 25 rows use each
// reason five times.
QList<Dialogs::Detail> failuresWithLongReasons(int count)
{
    QList<Dialogs::Detail> details;
    for (int i = 1; i <= count; ++i)
        details.append({longPath(i), LongReasons.at(i % LongReasons.size())});
    return details;
}

// Found by its text. Callers check for nullptr before clicking.
QAbstractButton* copyButton(const DetailedMessageBox& box)
{
    for (QAbstractButton* button : box.findChild<QDialogButtonBox*>()->buttons())
        if (button->text() == QLatin1String("Copy"))
            return button;
    return nullptr;
}

} // namespace

void ClosingReportTest::everyFailureListedAndTheBoxFitsTheScreen_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("one") << 1;
    QTest::newRow("twenty-five") << 25;
    // 500 rows are far taller than any screen, so the list has to scroll instead of growing the
    // box.
    QTest::newRow("five hundred") << 500;
}

void ClosingReportTest::everyFailureListedAndTheBoxFitsTheScreen()
{
    QFETCH(int, count);
    const QList<Dialogs::Detail> details = failures(count);
    DetailedMessageBox box(QStringLiteral("Tarnwell"), Text, details, true);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Available geometry leaves out panels and docks, so the whole frame must fit in what a window
    // can use.
    const QRect screen = box.screen()->availableGeometry();
    QVERIFY2(box.frameGeometry().height() <= screen.height() &&
                 box.frameGeometry().width() <= screen.width(),
             qPrintable(QStringLiteral("%1x%2 on %3x%4")
                            .arg(box.frameGeometry().width())
                            .arg(box.frameGeometry().height())
                            .arg(screen.width())
                            .arg(screen.height())));
    QCOMPARE(box.windowTitle(), QStringLiteral("Tarnwell"));
    // The CRLF breaks of Text reach the label as LF.
    QCOMPARE(box.textLabel()->text(),
             QStringLiteral("Done.\n\n25 of 30 files could not be processed:"));
    QTreeWidget* list = box.detailList();
    QCOMPARE(list->topLevelItemCount(), count);
    for (int i = 0; i < count; ++i) {
        // The item holds the real path; only its painting is shortened.
        QCOMPARE(list->topLevelItem(i)->text(0), details.at(i).item);
        QCOMPARE(list->topLevelItem(i)->text(1), details.at(i).reason);
        QCOMPARE(list->topLevelItem(i)->toolTip(0), details.at(i).item);
    }
    QCOMPARE(list->textElideMode(), Qt::ElideMiddle);
    // The column is narrower than the first path's full width, so a row that fits is elided and
    // not widened.
    QVERIFY2(list->columnWidth(0) < list->fontMetrics().horizontalAdvance(details.first().item),
             "a long path is shortened on screen");
    // A warning icon beside the text.
    const QList<QLabel*> labels = box.findChildren<QLabel*>();
    // The icon is found as any label that holds a pixmap.
    QVERIFY(std::any_of(labels.cbegin(), labels.cend(),
                        [](QLabel* label) { return !label->pixmap().isNull(); }));
    // OK is where Enter goes.
    auto* ok = box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QVERIFY(ok->isDefault());
    // Return triggers the default button, which is OK, so the dialog ends Accepted.
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.result(), int(QDialog::Accepted));
}

void ClosingReportTest::tooltipsShowTheTextAsWritten_data()
{
    QTest::addColumn<QString>("name");
    // The later rows would change if a tooltip took them as rich text. For example, "&lt;" would
    // then show as "<".
    QTest::newRow("plain") << "plan.pdf";
    QTest::newRow("like a tag") << "<b>plan.pdf";
    QTest::newRow("like an entity") << "plan &lt; draft.pdf";
    QTest::newRow("like a picture") << "<img src=plan.png>.pdf";
}

// A file name is any text, and reasons name files: each tooltip shows the
// text of its cell, not markup drawn from it.
void ClosingReportTest::tooltipsShowTheTextAsWritten()
{
    QFETCH(QString, name);
    const QString path = QStringLiteral("/home/someone/Documents/") + name;
    const QString reason =
        QStringLiteral("Its result would replace the listed file ") + path + QLatin1Char('.');
    DetailedMessageBox box(QStringLiteral("Tarnwell"), Text, {{path, reason}}, true);
    QTreeWidgetItem* item = box.detailList()->topLevelItem(0);
    QVERIFY(item);
    QCOMPARE(shownToolTip(item->toolTip(0)), path);
    // The reason contains the path, so a name that looks like markup is checked in both tooltips.
    QCOMPARE(shownToolTip(item->toolTip(1)), reason);
}

void ClosingReportTest::copyAndScreenReaderGetRealPaths()
{
    // A cause with a path longer than any screen is wide: shortened on screen,
    // whole where it is read or copied.
    const QString cause = QStringLiteral("The tool could not be started: ") + longPath(0) +
                          QString(300, QLatin1Char('x'));
    const QString text = QStringLiteral("Done.\r\n\r\n") + cause +
                         QStringLiteral("\r\n25 of 25 files could not be processed:");
    // No reasons, so one column; the copied lines are then bare paths without ": reason".
    const QList<Dialogs::Detail> details = failures(25, false);
    DetailedMessageBox box(QStringLiteral("Tarnwell"), text, details, true);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY(box.width() <= box.screen()->availableGeometry().width());
    QVERIFY(!box.textLabel()->text().contains(cause));
    QCOMPARE(box.detailList()->columnCount(), 1);

    // The expected copy: the message with LF breaks, a newline, then each path on its own line,
    // every line ending in '\n'.
    QString expected = QStringLiteral("Done.\n\n") + cause +
                       QStringLiteral("\n25 of 25 files could not be processed:\n");
    for (const Dialogs::Detail& detail : details)
        expected += detail.item + QLatin1Char('\n');
    QApplication::clipboard()->clear();
    // Nothing is selected yet, so Ctrl+C copies the message and every row.
    QTest::keySequence(&box, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), expected);
    QVERIFY(!hasInvisibleMarks(QApplication::clipboard()->text()));
    // The Copy button gives the same.
    QApplication::clipboard()->clear();
    const QList<QAbstractButton*> buttons = box.findChild<QDialogButtonBox*>()->buttons();
    auto copy = std::find_if(buttons.cbegin(), buttons.cend(),
                             [](QAbstractButton* b) { return b->text() == QLatin1String("Copy"); });
    QVERIFY(copy != buttons.cend());
    (*copy)->click();
    QCOMPARE(QApplication::clipboard()->text(), expected);
    // Selected lines alone.
    box.detailList()->topLevelItem(2)->setSelected(true);
    box.detailList()->topLevelItem(4)->setSelected(true);
    box.copy();
    QCOMPARE(QApplication::clipboard()->text(),
             details.at(2).item + QLatin1Char('\n') + details.at(4).item + QLatin1Char('\n'));

    // What a screen reader is given.
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(box.textLabel());
    QVERIFY(label);
    QCOMPARE(label->text(QAccessible::Name), QStringLiteral("Done.\n\n") + cause +
                                                 QStringLiteral("\n25 of 25 files could not be "
                                                                "processed:"));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(box.detailList());
    QVERIFY(list);
    QStringList read;
    // The names read are checked with contains, so children that are not rows do not break the
    // test. Each name is still checked for marks.
    for (int i = 0; i < list->childCount(); ++i) {
        const QString name = list->child(i)->text(QAccessible::Name);
        QVERIFY(!hasInvisibleMarks(name));
        read << name;
    }
    for (const Dialogs::Detail& detail : details)
        QVERIFY2(read.contains(detail.item), qPrintable(detail.item));
}

void ClosingReportTest::reasonsShowWholeOnAWideScreen_data()
{
    QTest::addColumn<double>("points");
    QTest::newRow("9 pt") << 9.0;
    // A large desktop font makes reasons wider, so room must come from the paths.
    QTest::newRow("large desktop font, 13.5 pt") << 13.5;
}

// Reasons are sentences and read badly cut; paths give way first. On a
// 1280 px screen every reason shows whole.
void ClosingReportTest::reasonsShowWholeOnAWideScreen()
{
    QFETCH(double, points);
    const QFont before = QApplication::font();
    // The application font is changed for the box. The guard restores it even when a check returns
    // early, so later tests get the original font.
    const auto restore = qScopeGuard([&] { QApplication::setFont(before); });
    QFont font = before;
    font.setPointSizeF(points);
    QApplication::setFont(font);
    const QList<Dialogs::Detail> details = failuresWithLongReasons(25);
    DetailedMessageBox box(QStringLiteral("Tarnwell"), Text, details, true);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QRect screen = box.screen()->availableGeometry();
    // The test is only meaningful on a 1280 px wide screen and fails on any other width.
    QCOMPARE(screen.width(), 1280);
    QVERIFY2(box.frameGeometry().width() <= screen.width(),
             qPrintable(QString::number(box.frameGeometry().width())));
    QTreeWidget* list = box.detailList();
    QHeaderView* header = list->header();
    // Waits up to QTRY's default timeout for the layout to give the reason column a size.
    QTRY_VERIFY(header->sectionSize(1) > 0);
    // What of the reason column shows inside the list.
    const int left = header->sectionViewportPosition(1);
    // The visible part of the reason column, clipped at the viewport's right edge. Example: left
    // 400, size 900, viewport 1200 gives min(1300, 1200) - 400 = 800 px.
    const int shown = qMin(left + header->sectionSize(1), list->viewport()->width()) - left;
    // The focus frame's margin plus one pixel, counted on both sides of the text as the item's
    // padding.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    for (const Dialogs::Detail& detail : details) {
        const int needed = list->fontMetrics().horizontalAdvance(detail.reason) + 2 * margin;
        QVERIFY2(shown >= needed, qPrintable(QStringLiteral("%1 px shown, %2 px needed: %3")
                                                 .arg(shown)
                                                 .arg(needed)
                                                 .arg(detail.reason)));
    }
    // The paths were what gave way, and they kept some room.
    QVERIFY(header->sectionSize(0) < list->fontMetrics().horizontalAdvance(details.first().item));
    // The path column gives way but keeps at least a fifth of the viewport: with a 1200 px
    // viewport, 240 px.
    QVERIFY2(header->sectionSize(0) >= list->viewport()->width() / 5,
             qPrintable(QString::number(header->sectionSize(0))));
}

void ClosingReportTest::copyButtonTakesEveryRowCtrlCTheSelection_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("button");
    // An empty list in "copied" means the whole message; this is so for every Copy button row.
    QTest::addColumn<QList<int>>("copied"); // rows alone; empty for the whole message
    QTest::newRow("Copy, nothing selected") << QList<int>{} << true << QList<int>{};
    QTest::newRow("Copy, one row selected") << QList<int>{3} << true << QList<int>{};
    QTest::newRow("Copy, two rows selected") << QList<int>{0, 7} << true << QList<int>{};
    QTest::newRow("Ctrl+C, nothing selected") << QList<int>{} << false << QList<int>{};
    QTest::newRow("Ctrl+C, one row selected") << QList<int>{3} << false << QList<int>{3};
    QTest::newRow("Ctrl+C, two rows selected") << QList<int>{0, 7} << false << QList<int>{0, 7};
}

// The Copy button says it copies every file: it does, whatever is selected.
// Ctrl+C copies what is selected, or everything when nothing is.
void ClosingReportTest::copyButtonTakesEveryRowCtrlCTheSelection()
{
    QFETCH(QList<int>, selected);
    QFETCH(bool, button);
    QFETCH(QList<int>, copied);
    const QList<Dialogs::Detail> details = failuresWithLongReasons(25);
    DetailedMessageBox box(QStringLiteral("Tarnwell"), Text, details, true);
    box.show();
    // The window must be active for the clicks and the key sequence to reach it.
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QTreeWidget* list = box.detailList();
    list->setFocus();
    // Each row is scrolled into view so its rectangle can be clicked. The first click replaces the
    // selection; the following ones add to it with Ctrl.
    for (int row : selected) {
        list->scrollToItem(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton,
                          row == selected.first() ? Qt::NoModifier : Qt::ControlModifier,
                          list->visualItemRect(list->topLevelItem(row)).center());
    }
    // Guards the setup: the clicks must have selected exactly the rows given.
    QCOMPARE(list->selectedItems().size(), selected.size());
    QApplication::clipboard()->clear();
    if (button) {
        QAbstractButton* copy = copyButton(box);
        QVERIFY(copy);
        QTest::mouseClick(copy, Qt::LeftButton);
    } else {
        // Sent to the list, where the user's focus is, not to the box.
        QTest::keySequence(list, QKeySequence::Copy);
    }
    QString expected;
    if (copied.isEmpty()) {
        // The whole copy: the message with LF breaks, then "path: reason" per row, each line
        // ending in '\n'.
        expected = QStringLiteral("Done.\n\n25 of 30 files could not be processed:\n");
        for (const Dialogs::Detail& detail : details)
            expected += detail.item + QStringLiteral(": ") + detail.reason + QLatin1Char('\n');
    } else {
        for (int row : copied)
            expected += details.at(row).item + QStringLiteral(": ") + details.at(row).reason +
                        QLatin1Char('\n');
    }
    QCOMPARE(QApplication::clipboard()->text(), expected);
}

// The program's own dialogs show the box, modal, and it closes with OK.
void ClosingReportTest::shownThroughTheDialogs()
{
    QtDialogs dialogs;
    dialogs.setApplicationTitle(QStringLiteral("Tarnwell"));
    QString seenTitle;
    int seenRows = -1;
    // Runs inside the modal loop of detailedMessage. Its values are kept in locals and compared
    // after the call returns.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<DetailedMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        const auto close = qScopeGuard([box] { box->close(); });
        seenTitle = box->windowTitle();
        seenRows = box->detailList()->topLevelItemCount();
        // Clicking OK makes detailedMessage return ResultOk. The guard's close afterwards ends the
        // box if the click did not.
        box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(dialogs.detailedMessage(Text, failures(25), Dialogs::Exclamation), Dialogs::ResultOk);
    QCOMPARE(seenTitle, QStringLiteral("Tarnwell"));
    QCOMPARE(seenRows, 25);
}

// Other messages, error reports with long paths among them, copy what they
// say, without the break chances their display carries.
void ClosingReportTest::plainMessageCopiesItsRealText()
{
    QtDialogs dialogs;
    QStringList spoken;
    // Both "\r\n" and the lone "\r\r" appear. The expected copy shows each CR-LF as one newline
    // and each lone CR as one newline, so "\r\r" becomes "\n\n".
    const QString text = QStringLiteral("The tool file ") + longPath(1) +
                         QStringLiteral(" cannot be written\r\nin X at line 116\r\rPlease email");
    QApplication::clipboard()->clear();
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        const auto close = qScopeGuard([box] { box->close(); });
        box->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(box));
        // The copy is made while the box is open; the clipboard is checked after message returns.
        QTest::keySequence(box, QKeySequence::Copy);
        // A screen reader reads the message as written too.
        for (QLabel* label : box->findChildren<QLabel*>()) {
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
            if (read && !read->text(QAccessible::Name).isEmpty())
                spoken << read->text(QAccessible::Name);
        }
    });
    dialogs.message(text, Dialogs::Exclamation, QStringLiteral("Application Error"));
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("The tool file ") + longPath(1) +
                 QStringLiteral(" cannot be written\nin X at line 116\n\nPlease email\n"));
    QVERIFY(!hasInvisibleMarks(QApplication::clipboard()->text()));
    // The copy ends in a newline, which the spoken text lacks, so one character is cut before
    // comparing.
    QVERIFY(spoken.contains(QApplication::clipboard()->text().chopped(1)));
    for (const QString& words : std::as_const(spoken))
        QVERIFY(!hasInvisibleMarks(words));
}

// A run where every file was written: "Done." and what the copies saved, each
// copy with its sizes and note behind Qt's own "Show Details..." button.
void ClosingReportTest::copiesWrittenListedBehindShowDetails()
{
    QtDialogs dialogs;
    const QString text = QStringLiteral(
        "Done.\r\n\r\n2 copies written: 4.2 MB before, 310 kB after (93 % smaller).");
    const QList<Dialogs::Detail> written{
        {longPath(1), QStringLiteral("4.0 MB before, 200 kB after. Every page showed only "
                                     "pictures; the copy is blank.")},
        {QStringLiteral("/home/someone/b.pdf"), QStringLiteral("200 kB before, 110 kB after.")}};
    QString shown;
    QString detailed;
    QStringList buttons;
    bool folded = false;
    QApplication::clipboard()->clear();
    QTimer::singleShot(0, [&] {
        // FoldedDetails shows a standard QMessageBox, so its detailedText and its buttons can be
        // read directly.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        const auto close = qScopeGuard([box] { box->close(); });
        box->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(box));
        for (QLabel* label : box->findChildren<QLabel*>()) {
            QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
            // Of all the labels, only the one whose accessible name starts with "Done." is taken
            // as the message.
            if (read && read->text(QAccessible::Name).startsWith(QLatin1String("Done.")))
                shown = read->text(QAccessible::Name);
        }
        detailed = box->detailedText();
        for (QAbstractButton* button : box->buttons())
            buttons.append(button->text());
        // The list waits folded until asked for.
        auto* list = box->findChild<QTextEdit*>();
        // The details' text edit exists but stays hidden until Show Details is pressed.
        folded = list && !list->isVisible();
        QTest::keySequence(box, QKeySequence::Copy);
    });
    QCOMPARE(dialogs.detailedMessage(text, written, Dialogs::FoldedDetails), Dialogs::ResultOk);
    QCOMPARE(shown, QStringLiteral(
                        "Done.\n\n2 copies written: 4.2 MB before, 310 kB after (93 % smaller)."));
    // Each detail becomes "path: note". The lines are joined by '\n', with no newline after the
    // last.
    QCOMPARE(detailed, longPath(1) + QStringLiteral(": 4.0 MB before, 200 kB after. Every page "
                                                    "showed only pictures; the copy is blank.\n"
                                                    "/home/someone/b.pdf: 200 kB before, 110 kB "
                                                    "after."));
    QVERIFY2(buttons.contains(QStringLiteral("Show Details...")), qPrintable(buttons.join('|')));
    QVERIFY(folded);
    // Ctrl+C copies the message, then the details, each followed by '\n'.
    QCOMPARE(QApplication::clipboard()->text(),
             shown + QLatin1Char('\n') + detailed + QLatin1Char('\n'));
}

// QTEST_MAIN provides main() with an application object and runs every private slot in order.
QTEST_MAIN(ClosingReportTest)
#include "tst_closingreport.moc"
