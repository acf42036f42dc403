#include "FolderStandIns.h"
#include "app/Form1.h"
#include "filelist/FileDropTarget.h"
#include "filelist/FileListModel.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSettings.h"
#include "ui_Form1.h"

#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

// Files and folders dropped on the list from other programs.
class DropTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void onlyListsOfLocalFilesAreAccepted_data();
    void onlyListsOfLocalFilesAreAccepted();
    void filesAndFoldersKeepTheDropOrder();
    void droppedFilesAreListedAsGiven();
    void emptyFolderAddsNothing();
    void dropIsAcceptedWhileBusy();
    void theListStaysTheDesignersView();

private:
    QString root() const { return m_tree->path(); }
    QString at(const QString& relative) const { return root() + QLatin1Char('/') + relative; }
    static QMimeData* filesData(const QStringList& paths);
    bool dragAndDrop(QMimeData* data);
    bool answerToMove(QMimeData* data);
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
    enter.setAccepted(true);
    QApplication::sendEvent(viewport, &enter);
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
    std::unique_ptr<QMimeData> data(make());
    QCOMPARE(answerToMove(data.get()), accepted);
    QCOMPARE(dragAndDrop(data.get()), accepted);
    QTest::qWait(20);
    QVERIFY(m_dialogs.calls.isEmpty());
    QCOMPARE(m_window->pointer().value(), 0);
    QCOMPARE(relativeList(), accepted ? QStringList{"a.pdf"} : QStringList{});
}

void DropTest::filesAndFoldersKeepTheDropOrder()
{
    FolderReader::Override sorted(m_reader);
    std::unique_ptr<QMimeData> data(
        filesData({at("b.txt"), at("In"), at("a.pdf"), at("Second"), at("In/Sub")}));
    QVERIFY(dragAndDrop(data.get()));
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
    QTRY_COMPARE(relativeList(), QStringList{"b.txt"});
    QVERIFY(m_dialogs.calls.isEmpty());
}

void DropTest::dropIsAcceptedWhileBusy()
{
    FolderReader::Override sorted(m_reader);
    std::unique_ptr<QMimeData> data(filesData({at("b.txt")}));
    int pointerAtDrop = -1;
    bool acceptedWhileBusy = false;
    QTimer::singleShot(0, this, [&] {
        pointerAtDrop = m_window->pointer().value();
        acceptedWhileBusy = dragAndDrop(data.get());
    });
    m_dialogs.inputAnswers.enqueue(QStringLiteral("pdf"));
    m_dialogs.folderAnswers.enqueue(root());
    m_window->controls().PushButton4->click();
    QCOMPARE(pointerAtDrop, 11);
    QVERIFY(acceptedWhileBusy);
    QTRY_COMPARE(m_window->fileList().EntryCount(), 7);
    QStringList entries = relativeList();
    QVERIFY(entries.removeOne(QStringLiteral("b.txt")));
    QCOMPARE(entries, (QStringList{".hidden.pdf", "a.pdf", "In/.h.pdf", "In/x.pdf", "Second/z.pdf",
                                   "In/Sub/y.pdf"}));
}

void DropTest::theListStaysTheDesignersView()
{
    auto* view = m_window->controls().ListView1;
    QVERIFY(qobject_cast<QTreeView*>(view));
    QVERIFY(view->viewport()->acceptDrops());
    std::unique_ptr<QMimeData> data(filesData({at("a.pdf"), at("b.txt")}));
    QVERIFY(dragAndDrop(data.get()));
    QTRY_COMPARE(m_window->fileList().EntryCount(), 2);
    // New entries are not selected.
    QVERIFY(!view->selectionModel()->hasSelection());
}

QTEST_MAIN(DropTest)
#include "tst_drop.moc"
