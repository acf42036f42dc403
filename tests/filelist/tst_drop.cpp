/*
 * Tests dropping files and folders on the file list from other programs: which drag data is taken,
 * how each dropped item becomes entries and that drops arrive on any part of the list. The helpers
 * send the enter, move and drop events the platform would deliver, either to the list's viewport
 * or to the widget found under a point, and answerToMove calls FileDropTarget's event filter for
 * one move. Dropped files are listed as given, while dropped folders are walked level by level and
 * add every file except names starting with "~" and earlier results beside their originals.
 * QTRY_COMPARE waits where entries may arrive after the drop event returns.
 */
#include "FolderStandIns.h"
#include "app/Form1.h"
#include "core/NativeName.h"
#include "core/PathRoutines.h"
#include "filelist/FileListModel.h"
#include "filelist/widgets/FileDropTarget.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSettings.h"
#include "ui_Form1.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <fcntl.h>
#include <unistd.h>

// Files and folders dropped on the list from other programs.
class DropTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test gets a fresh tree, cleared settings and a new window; the dialog calls made while
    // building it are dropped.
    void init();
    void onlyListsOfLocalFilesAreAccepted_data();
    void onlyListsOfLocalFilesAreAccepted();
    void filesAndFoldersKeepTheDropOrder();
    void droppedFilesAreListedAsGiven();
    void emptyFolderAddsNothing();
    void dropIsAcceptedWhileBusy();
    void theListStaysTheDesignersView();
    void dropsAnywhereOnTheList_data();
    void dropsAnywhereOnTheList();
    void namesThatAreNotValidUtf8AreListed();
    void earlierResultsInFoldersAreLeftOut_data();
    void earlierResultsInFoldersAreLeftOut();

private:
    QString root() const { return m_tree->path(); }
    QString at(const QString& relative) const { return root() + QLatin1Char('/') + relative; }
    static QMimeData* filesData(const QStringList& paths);
    bool dragAndDrop(QMimeData* data);
    bool answerToMove(QMimeData* data);
    bool dragAndDropAt(QWidget* widget, QPoint at, QMimeData* data);
    QStringList relativeList() const;

    TestSettings m_settings;
    ScriptedDialogs m_dialogs;
    SortedFolderReader m_reader;
    QTemporaryDir m_programFolder;
    std::unique_ptr<QTemporaryDir> m_tree;
    std::unique_ptr<Form1> m_window;
};

void DropTest::init()
{
    m_settings.clear();
    m_dialogs.calls.clear();
    m_tree = std::make_unique<QTemporaryDir>();
    makeTree(root(), {"a.pdf", "b.txt", "~$direct.pdf", ".hidden.pdf", "In/x.pdf", "In/notes.txt",
                      "In/~$x.docx", "In/.h.pdf", "In/Sub/y.pdf", "Second/z.pdf", "Empty/"});
    m_window = std::make_unique<Form1>(m_dialogs, m_programFolder.path());
    m_dialogs.calls.clear();
}

// The caller owns the returned data; the tests hold it in a unique_ptr, since sending events does
// not take it over.
QMimeData* DropTest::filesData(const QStringList& paths)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

// A drag as the platform delivers it: the list answers the entry; only when
// it accepted do moves and the drop follow, else the drag leaves.
bool DropTest::dragAndDrop(QMimeData* data)
{
    QWidget* viewport = m_window->controls().ListView1->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                          Qt::NoModifier);
    // The enter event starts accepted, so the answer depends on whether the target ignores it and
    // which drop action it sets.
    enter.setAccepted(true);
    QApplication::sendEvent(viewport, &enter);
    // Acceptance alone is not enough: the target must also have chosen the copy action.
    const bool accepted = enter.isAccepted() && enter.dropAction() == Qt::CopyAction;
    if (!accepted) {
        // Released anyway: with no accepting target the drop goes nowhere.
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        return false;
    }
    QDragMoveEvent move(QPoint(8, 8), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    // Anywhere on the list: here its far corner.
    QDropEvent drop(QPointF(viewport->width() - 2, viewport->height() - 2), Qt::CopyAction, data,
                    Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    // Success needs both the move and the drop accepted.
    return move.isAccepted() && drop.isAccepted();
}

// A drag released over point at of widget, delivered the way the platform
// does: to the widget under the pointer or, when that one takes no drops, to
// its nearest parent that does.
bool DropTest::dragAndDropAt(QWidget* widget, QPoint at, QMimeData* data)
{
    const QPoint inWindow = widget->mapTo(m_window.get(), at);
    QWidget* target = m_window->childAt(inWindow);
    // Walks up from the widget under the point until one takes drops, stopping at the window.
    while (target && !target->acceptDrops() && !target->isWindow())
        target = target->parentWidget();
    if (!target || !target->acceptDrops())
        return false;
    const QPoint local = target->mapFrom(m_window.get(), inWindow);
    QDragEnterEvent enter(local, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                          Qt::NoModifier);
    // Unlike dragAndDrop, the enter starts not accepted here, so only an explicit accept by the
    // target counts.
    enter.setAccepted(false);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted() || enter.dropAction() != Qt::CopyAction) {
        // A refused drag ends with a leave event, as when the pointer moves off.
        QDragLeaveEvent leave;
        QApplication::sendEvent(target, &leave);
        return false;
    }
    QDragMoveEvent move(local, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(local, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return move.isAccepted() && drop.isAccepted();
}

// The answer of the drag-over handler to one move over the list.
bool DropTest::answerToMove(QMimeData* data)
{
    auto* target = m_window->findChild<FileDropTarget*>();
    QWidget* viewport = m_window->controls().ListView1->viewport();
    QDragMoveEvent move(QPoint(8, 8), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton,
                        Qt::NoModifier);
    move.setAccepted(true);
    // Calls the filter through its QObject base, as event delivery would for the viewport; true
    // means it consumed the move.
    const bool consumed = static_cast<QObject*>(target)->eventFilter(viewport, &move);
    return consumed && move.isAccepted() && move.dropAction() == Qt::CopyAction;
}

QStringList DropTest::relativeList() const
{
    QStringList entries;
    for (int i = 1; i <= m_window->fileList().EntryCount(); ++i) {
        const QString text = m_window->fileList().EntryText(i);
        entries.append(text.startsWith(root() + QLatin1Char('/')) ? text.mid(root().size() + 1)
                                                                  : text);
    }
    return entries;
}

void DropTest::onlyListsOfLocalFilesAreAccepted_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("local files") << "files" << true;
    QTest::newRow("plain text") << "text" << false;
    QTest::newRow("a picture") << "image" << false;
    QTest::newRow("a web address") << "web" << false;
    // One address that is not a local file makes the whole list unacceptable, the local file in it
    // included.
    QTest::newRow("local file and web address") << "mixed" << false;
    QTest::newRow("nothing at all") << "empty" << false;
}

void DropTest::onlyListsOfLocalFilesAreAccepted()
{
    QFETCH(QString, kind);
    QFETCH(bool, accepted);
    auto make = [&]() -> QMimeData* {
        auto* data = new QMimeData;
        if (kind == QLatin1String("files"))
            data->setUrls({QUrl::fromLocalFile(at(QStringLiteral("a.pdf")))});
        else if (kind == QLatin1String("text"))
            data->setText(at(QStringLiteral("a.pdf")));
        else if (kind == QLatin1String("image"))
            data->setImageData(QImage(4, 4, QImage::Format_RGB32));
        else if (kind == QLatin1String("web"))
            data->setUrls({QUrl(QStringLiteral("https://example.org/a.pdf"))});
        else if (kind == QLatin1String("mixed"))
            data->setUrls({QUrl::fromLocalFile(at(QStringLiteral("a.pdf"))),
                           QUrl(QStringLiteral("https://example.org/b.pdf"))});
        return data;
    };
    // The data lives in this test; both helpers only borrow it.
    std::unique_ptr<QMimeData> data(make());
    QCOMPARE(answerToMove(data.get()), accepted);
    QCOMPARE(dragAndDrop(data.get()), accepted);
    // The wait gives queued work time to run, so a wrongly taken drop would show up in the checks
    // below.
    QTest::qWait(20);
    QVERIFY(m_dialogs.calls.isEmpty());
    // No dialog and no change of the pointer, accepted or not.
    QCOMPARE(m_window->pointer().value(), 0);
    QCOMPARE(relativeList(), accepted ? QStringList{"a.pdf"} : QStringList{});
}

void DropTest::filesAndFoldersKeepTheDropOrder()
{
    FolderReader::Override sorted(m_reader);
    std::unique_ptr<QMimeData> data(
        filesData({at("b.txt"), at("In"), at("a.pdf"), at("Second"), at("In/Sub")}));
    QVERIFY(dragAndDrop(data.get()));
    // In drop order: b.txt, In's files in name order and then In/Sub's, a.pdf, Second's file, then
    // In/Sub again as its own item; the same file from two dropped items is listed twice.
    const QStringList expected{"b.txt",        "In/.h.pdf", "In/notes.txt", "In/x.pdf",
                               "In/Sub/y.pdf", "a.pdf",     "Second/z.pdf", "In/Sub/y.pdf"};
    QTRY_COMPARE(relativeList(), expected);
    QVERIFY(m_dialogs.calls.isEmpty());
}

void DropTest::droppedFilesAreListedAsGiven()
{
    // No filters for files named directly: not the "~" rule, not existence,
    // not what is listed already.
    m_window->fileList().AddEntry(at("a.pdf"));
    // a.pdf is listed beforehand and dropped twice, giving three entries; vanished.pdf does not
    // exist and is listed too.
    std::unique_ptr<QMimeData> data(filesData(
        {at("a.pdf"), at("a.pdf"), at("~$direct.pdf"), at(".hidden.pdf"), at("vanished.pdf")}));
    QVERIFY(dragAndDrop(data.get()));
    QTRY_COMPARE(relativeList(), (QStringList{"a.pdf", "a.pdf", "a.pdf", "~$direct.pdf",
                                              ".hidden.pdf", "vanished.pdf"}));
    QVERIFY(m_dialogs.calls.isEmpty());
}

void DropTest::emptyFolderAddsNothing()
{
    std::unique_ptr<QMimeData> data(filesData({at("Empty"), at("b.txt")}));
    QVERIFY(dragAndDrop(data.get()));
    // The empty folder adds nothing, and the file dropped after it is still added.
    QTRY_COMPARE(relativeList(), QStringList{"b.txt"});
    QVERIFY(m_dialogs.calls.isEmpty());
}

void DropTest::dropIsAcceptedWhileBusy()
{
    FolderReader::Override sorted(m_reader);
    std::unique_ptr<QMimeData> data(filesData({at("b.txt")}));
    int pointerAtDrop = -1;
    bool acceptedWhileBusy = false;
    // The timer fires while the folder walk started by the button is running, so the drop arrives
    // in the middle of it.
    QTimer::singleShot(0, this, [&] {
        pointerAtDrop = m_window->pointer().value();
        acceptedWhileBusy = dragAndDrop(data.get());
    });
    m_dialogs.inputAnswers.enqueue(QStringLiteral("pdf"));
    m_dialogs.folderAnswers.enqueue(root());
    m_window->controls().PushButton4->click();
    // The test expects the pointer at 11 while the walk runs.
    QCOMPARE(pointerAtDrop, 11);
    QVERIFY(acceptedWhileBusy);
    // Six PDF files from the walk (not "~$direct.pdf") and the dropped b.txt make 7.
    QTRY_COMPARE(m_window->fileList().EntryCount(), 7);
    QStringList entries = relativeList();
    // The drop's place among the walk's entries is not fixed, so b.txt is removed before the rest
    // is compared in walk order.
    QVERIFY(entries.removeOne(QStringLiteral("b.txt")));
    QCOMPARE(entries, (QStringList{".hidden.pdf", "a.pdf", "In/.h.pdf", "In/x.pdf", "Second/z.pdf",
                                   "In/Sub/y.pdf"}));
}

void DropTest::theListStaysTheDesignersView()
{
    auto* view = m_window->controls().ListView1;
    // The list must stay a QTreeView with a viewport that takes drops.
    QVERIFY(qobject_cast<QTreeView*>(view));
    QVERIFY(view->viewport()->acceptDrops());
    std::unique_ptr<QMimeData> data(filesData({at("a.pdf"), at("b.txt")}));
    QVERIFY(dragAndDrop(data.get()));
    QTRY_COMPARE(m_window->fileList().EntryCount(), 2);
    // New entries are not selected.
    QVERIFY(!view->selectionModel()->hasSelection());
}

void DropTest::dropsAnywhereOnTheList_data()
{
    QTest::addColumn<QString>("surface");
    QTest::addColumn<bool>("files");
    // Each surface is tried with files, which must be taken, and with text, which must not.
    const QStringList surfaces{"entries", "header", "vertical scroll bar", "horizontal scroll bar",
                               "frame"};
    for (const QString& surface : surfaces) {
        QTest::addRow("files on the %s", qPrintable(surface)) << surface << true;
        QTest::addRow("text on the %s", qPrintable(surface)) << surface << false;
    }
}

void DropTest::dropsAnywhereOnTheList()
{
    QFETCH(QString, surface);
    QFETCH(bool, files);
    auto* view = m_window->controls().ListView1;
    // Enough entries, and a wide enough column, for both scroll bars.
    for (int i = 1; i <= 40; ++i)
        m_window->fileList().AddEntry(at(QStringLiteral("listed%1.pdf").arg(i)));
    // Forty entries and a column three times the view's width make both scroll bars show.
    view->header()->resizeSection(0, view->width() * 3);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QWidget* widget = view;
    QPoint point(0, 0);
    // For "frame" the view itself is the target at (0, 0), which lies in its frame when frameWidth
    // is above 0.
    if (surface == QLatin1String("entries"))
        widget = view->viewport();
    else if (surface == QLatin1String("header"))
        widget = view->header();
    else if (surface == QLatin1String("vertical scroll bar"))
        widget = view->verticalScrollBar();
    else if (surface == QLatin1String("horizontal scroll bar"))
        widget = view->horizontalScrollBar();
    else
        QVERIFY(view->frameWidth() > 0);
    QVERIFY2(widget->isVisible(), qPrintable(surface));
    if (widget != view)
        point = widget->rect().center();

    // The text rows send data with text only, no URLs.
    std::unique_ptr<QMimeData> data(files ? filesData({at("b.txt"), at("In/Sub")}) : new QMimeData);
    if (!files)
        data->setText(at(QStringLiteral("a.pdf")));
    QCOMPARE(dragAndDropAt(widget, point, data.get()), files);
    const QStringList expected = files ? QStringList{"b.txt", "In/Sub/y.pdf"} : QStringList{};
    // A refused drop leaves the list unchanged, which QTRY_COMPARE would accept at once, so the
    // fixed wait lets any stray addition appear first.
    QTest::qWait(20);
    // The 40 entries added beforehand are skipped.
    QTRY_COMPARE(relativeList().mid(40), expected);
    QVERIFY(m_dialogs.calls.isEmpty());
}

// Old archives carry names in other encodings: listed under their own bytes,
// so the run can process them, and shown with the replacement mark.
void DropTest::namesThatAreNotValidUtf8AreListed()
{
    FolderReader::Override sorted(m_reader);
    // The files are made from raw bytes with POSIX calls so their names hold bytes that are not
    // valid UTF-8.
    const QByteArray folder = QFile::encodeName(at("Old"));
    QVERIFY(QDir().mkpath(at("Old")));
    for (const QByteArray& name :
         {QByteArray("caf\xe9.pdf"), QByteArray("ok.pdf"), QByteArray("r\xe9sum\xe9.txt")}) {
        const QByteArray raw = folder + '/' + name;
        const int file = ::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY2(file >= 0, raw.constData());
        ::close(file);
    }
    // A file manager sends the bytes percent-encoded.
    const QUrl direct =
        QUrl::fromEncoded("file://" + folder.toPercentEncoding("/") + "/caf%E9.pdf");
    // Percent-encoding the folder's bytes with "/" kept gives a URL that still names a local file.
    QVERIFY(direct.isLocalFile());
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(at("Old")), direct});
    std::unique_ptr<QMimeData> owned(data);
    QVERIFY(dragAndDrop(data));
    // Old's three files, the .txt one included since drops do not filter by extension, plus the
    // file named directly make 4.
    QTRY_COMPARE(m_window->fileList().EntryCount(), 4);
    QByteArrayList bytes;
    for (const QString& entry : relativeList())
        bytes.append(NativeName::Bytes(entry));
    QCOMPARE(bytes, (QByteArrayList{"Old/caf\xe9.pdf", "Old/ok.pdf", "Old/r\xe9sum\xe9.txt",
                                    "Old/caf\xe9.pdf"}));
    const QString replaced(QChar::ReplacementCharacter);
    // The shown text of the first row has the replacement character where the byte cannot be
    // decoded, while the entry text keeps the bytes.
    QCOMPARE(m_window->fileList().data(m_window->fileList().index(0)).toString(),
             at("Old/caf") + replaced + ".pdf");
    for (int i = 1; i <= m_window->fileList().EntryCount(); ++i)
        QVERIFY(Main::FileIsPresent(m_window->fileList().EntryText(i)));
    QVERIFY(m_dialogs.calls.isEmpty());
}

// QTEST_MAIN supplies main, and the moc include adds the meta-object code for the Q_OBJECT class
// declared in this file.
QTEST_MAIN(DropTest)
#include "tst_drop.moc"

// A folder run over before holds "X_NoImg.pdf" beside "X.pdf": the walk leaves
// those out and says so once per drop; a result without its original, and
// any file named directly, is listed.
void DropTest::earlierResultsInFoldersAreLeftOut_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("messages");
    // The plural and singular wordings; which one is shown depends on the count left out in the
    // whole drop.
    const QString two = QStringLiteral(
        "2 earlier results (names ending in _NoImg beside their originals) were left out.");
    const QString one = QStringLiteral(
        "1 earlier result (a name ending in _NoImg beside its original) was left out.");
    QTest::newRow("results beside their originals")
        << QStringList{"R/x.pdf", "R/x_NoImg.pdf", "R/Sub/y.pdf", "R/Sub/y_NoImg.pdf"}
        << QStringList{"R"} << QStringList{"R/x.pdf", "R/Sub/y.pdf"} << QStringList{two};
    // Sub/x_NoImg.pdf has no x.pdf in its own folder and z_NoImg.pdf has no z.pdf, so both stay.
    QTest::newRow("a result whose original is elsewhere stays")
        << QStringList{"R/x.pdf", "R/Sub/x_NoImg.pdf", "R/z_NoImg.pdf"} << QStringList{"R"}
        << QStringList{"R/x.pdf", "R/z_NoImg.pdf", "R/Sub/x_NoImg.pdf"} << QStringList{};
    // One left out in R and one in S are counted together: one message for 2.
    QTest::newRow("two folders, one message")
        << QStringList{"R/x.pdf", "R/x_NoImg.pdf", "S/y.txt", "S/y_NoImg.txt"}
        << QStringList{"R", "S"} << QStringList{"R/x.pdf", "S/y.txt"} << QStringList{two};
    QTest::newRow("a result named directly is taken as given")
        << QStringList{"R/x.pdf", "R/x_NoImg.pdf"} << QStringList{"R/x_NoImg.pdf"}
        << QStringList{"R/x_NoImg.pdf"} << QStringList{};
    // x_NoImg_NoImg.pdf would need x_NoImg.pdf beside it, which is missing, so it stays.
    QTest::newRow("a result's result beside its own original")
        << QStringList{"R/x.pdf", "R/x_NoImg_NoImg.pdf"} << QStringList{"R"}
        << QStringList{"R/x.pdf", "R/x_NoImg_NoImg.pdf"} << QStringList{};
    // x_NoImg.pdf lies beside x.pdf and x_NoImg_NoImg.pdf beside x_NoImg.pdf, so both go: 2 left
    // out.
    QTest::newRow("original and results of results")
        << QStringList{"R/x.pdf", "R/x_NoImg.pdf", "R/x_NoImg_NoImg.pdf"} << QStringList{"R"}
        << QStringList{"R/x.pdf"} << QStringList{two};
    // A name without an extension works the same, and one left out takes the singular message.
    QTest::newRow("one left out") << QStringList{"R/README", "R/README_NoImg"} << QStringList{"R"}
                                  << QStringList{"R/README"} << QStringList{one};
}

void DropTest::earlierResultsInFoldersAreLeftOut()
{
    QFETCH(QStringList, tree);
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, messages);
    makeTree(root(), tree);
    FolderReader::Override sorted(m_reader);
    QStringList paths;
    for (const QString& path : std::as_const(dropped))
        paths.append(at(path));
    // The paths go straight to AddDroppedPaths with no drag events, and the list is compared as
    // soon as the call returns.
    m_window->AddDroppedPaths(paths);
    QCOMPARE(relativeList(), expected);
    QCOMPARE(m_dialogs.messageTexts(), messages);
}
