// The batch run with the real bundled tool on PDFs the test makes, judged by
// poppler-utils and qpdf.
#include "app/Form1.h"
#include "batch/BatchReport.h"
#include "filelist/FileListModel.h"
#include "pdf_checks.h"
#include "pdf_fixtures.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSettings.h"
#include "ui_Form1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using tarnwell::pdf_fixtures::Fixture;

// Each test gets a fresh work folder with empty in/ and out/ from init(). The window runs the tool
// and writes its results to out/. The outputs are then checked with qpdf and poppler-utils.
class BatchPdfsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void imagesRemovedAndBadInputsNamed();
    void outputFolderVanishingFailsTheRestWithItsReason();

private:
    struct Input {
        QString path;
        // Matched case-insensitively after "PATH: " in the closing list.
        QString failure; // pattern of the reason; empty for a file that must succeed
    };
    std::unique_ptr<Form1> makeWindow();
    Input addFixture(Form1& window, Fixture fixture, const QString& name, int pages = 3);
    // Resolves against the current test's folder, which init() replaces before every test.
    QString path(const QString& name) const { return m_work->filePath(name); }
    // The folder the tool is unpacked to under the cache folderBase set in makeWindow; checked
    // after a run to see that the tool file is gone.
    QString toolFolder() const { return Provisioning::ToolFolder(path(QStringLiteral("cache"))); }
    static QByteArray contentOf(const QString& file);

    TestSettings m_settings;
    ScriptedDialogs m_dialogs;
    std::unique_ptr<QTemporaryDir> m_work;
};

void BatchPdfsTest::initTestCase()
{
    // initTestCase runs once before all tests, so a missing checking program fails the suite at
    // once rather than as confusing failures later.
    for (const char* program : {"qpdf", "pdfimages", "pdftotext", "pdfinfo"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(program)).isEmpty(), program);
    // Both resources must be compiled into the test binary; their names are checked, not their
    // contents.
    QVERIFY2(QFile::exists(QStringLiteral(":/CUSTOM/101")), "the tool builds are carried");
    QVERIFY(QFile::exists(QStringLiteral(":/CUSTOM/102")));
}

void BatchPdfsTest::init()
{
    m_settings.clear();
    m_dialogs.calls.clear();
    // Resetting the pointer destroys the previous QTemporaryDir, which removes its folder with the
    // last test's files.
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_work->path()).mkpath(QStringLiteral("in")));
    QVERIFY(QDir(m_work->path()).mkpath(QStringLiteral("out")));
}

QByteArray BatchPdfsTest::contentOf(const QString& file)
{
    QFile f(file);
    // A missing file gives a marker instead of empty bytes, so a deleted input does not compare
    // equal to an emptied one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

std::unique_ptr<Form1> BatchPdfsTest::makeWindow()
{
    auto window = std::make_unique<Form1>(m_dialogs, m_work->path());
    // The program's own tool builds; only the folder is the test's.
    window->batch().environment().tool.folderBase = path(QStringLiteral("cache"));
    // With this option and out/ in Text1, results go to out/, which OutputPathFor reproduces later
    // with the same settings.
    window->controls().Option3->setChecked(true);
    window->controls().Text1->setText(path(QStringLiteral("out")));
    // Drops any dialog calls made while the window was built, so the test sees only the run's
    // closing message.
    m_dialogs.calls.clear();
    return window;
}

// Always returns an empty failure, marking the file as one that must succeed; callers fill in the
// pattern for bad files.
BatchPdfsTest::Input BatchPdfsTest::addFixture(Form1& window, Fixture fixture, const QString& name,
                                               int pages)
{
    const QString file = path(QStringLiteral("in/") + name);
    // Only warns, so a fixture that could not be written shows up as a failed run or a content
    // mismatch later.
    if (!tarnwell::pdf_fixtures::writeFixture(fixture, file, pages))
        qWarning("fixture %s not written", qPrintable(name));
    // The order of addFixture calls is the processing order and the order of the closing list.
    window.fileList().AddEntry(file);
    return {file, {}};
}

void BatchPdfsTest::imagesRemovedAndBadInputsNamed()
{
    auto window = makeWindow();
    QList<Input> inputs = {
        addFixture(*window, Fixture::TextOnly, QStringLiteral("text.pdf"), 2),
        addFixture(*window, Fixture::JpegImage, QStringLiteral("photo.pdf"), 4),
        addFixture(*window, Fixture::LosslessImage, QStringLiteral("flat colour.pdf"), 3),
        addFixture(*window, Fixture::FormXObjectImage, QStringLiteral("form.pdf")),
        addFixture(*window, Fixture::InlineImage, QStringLiteral("inline.pdf")),
        addFixture(*window, Fixture::InlineFlateImage, QStringLiteral("flate.pdf")),
        addFixture(*window, Fixture::JpegImage, QStringLiteral("Ünïcode 'quoted' -name.PDF"), 2),
    };
    // Listed in the order they are added, which the closing list must follow line by line.
    const QList<Input> bad = {
        {addFixture(*window, Fixture::Damaged, QStringLiteral("damaged.pdf")).path, "damaged"},
        {addFixture(*window, Fixture::ZeroBytes, QStringLiteral("empty.pdf")).path, "empty"},
        {addFixture(*window, Fixture::NotPdf, QStringLiteral("letter.pdf")).path, "not a PDF"},
        {addFixture(*window, Fixture::NoPages, QStringLiteral("blank.pdf")).path,
         "no readable pages"},
        {addFixture(*window, Fixture::JpegImage, QStringLiteral("secret.pdf")).path, "password"},
        {path(QStringLiteral("in/gone.pdf")), "does not exist"},
    };
    // gone.pdf is never written, so it is added to the list directly, as a path that does not
    // exist.
    window->fileList().AddEntry(bad.last().path);
    // Locked with a user password, the way a user would get such a file.
    const QString plain = path(QStringLiteral("plain.pdf"));
    // secret.pdf is a JPEG fixture at first; it is moved aside and qpdf writes an AES-256
    // encrypted copy back under its name, opened only with a user password.
    QVERIFY(QFile::rename(bad.at(4).path, plain));
    QCOMPARE(
        pdf_checks::runCommand(QStringLiteral("qpdf"), {"--encrypt", "user-secret", "owner-secret",
                                                        "256", "--", plain, bad.at(4).path})
            .exitCode,
        0);
    // Thirteen inputs in all: seven good and six bad, matching "6 of 13" below.
    inputs += bad;
    // Every input's bytes before the run, to prove the run changes none of them.
    QMap<QString, QByteArray> before;
    for (const Input& input : inputs)
        before.insert(input.path, contentOf(input.path));
    // Inputs 1 to 5 must hold images; otherwise an output with zero images would prove nothing.
    for (int i = 1; i < 6; ++i)
        QVERIFY2(pdf_checks::imageCount(inputs.at(i).path).value_or(0) > 0,
                 "the fixture has images to remove");

    // The click returns after the whole run, with its closing message already recorded.
    window->controls().PushButton2->click();

    const QStringList messages = m_dialogs.messagesWithDetails();
    QCOMPARE(messages.size(), 1);
    QStringList lines = messages.first().split(QStringLiteral("\r\n"));
    QCOMPARE(lines.value(0), QStringLiteral("Done."));
    QCOMPARE(lines.value(1), QString());
    const QString sizesLine = lines.value(2);
    QCOMPARE(lines.value(3), QStringLiteral("6 of 13 files could not be processed:"));
    lines = lines.mid(4);
    QCOMPARE(lines.size(), bad.size());
    for (int i = 0; i < bad.size(); ++i) {
        // The path is escaped, since it holds dots and spaces; e.g. ^…/in/damaged\.pdf: .*damaged.
        const QRegularExpression expected(
            QStringLiteral("^%1: .*%2")
                .arg(QRegularExpression::escape(bad.at(i).path), bad.at(i).failure),
            QRegularExpression::CaseInsensitiveOption);
        QVERIFY2(expected.match(lines.at(i)).hasMatch(), qPrintable(lines.at(i)));
    }

    qint64 sizeBefore = 0;
    qint64 sizeAfter = 0;
    for (const Input& input : inputs) {
        // Holds for every input, good or bad: the run never writes to its inputs.
        QCOMPARE(contentOf(input.path), before.value(input.path));
        const QString output =
            OutputPathFor(input.path, {true, false, path(QStringLiteral("out"))});
        // A failed input must leave no output behind.
        if (!input.failure.isEmpty()) {
            QVERIFY2(!QFile::exists(output), qPrintable(output));
            continue;
        }
        // Only the seven good files count toward the totals, as the sizes line does.
        sizeBefore += QFileInfo(input.path).size();
        sizeAfter += QFileInfo(output).size();
        QVERIFY2(QFile::exists(output), qPrintable(output));
        QCOMPARE(pdf_checks::imageCount(output), std::optional<int>(0));
        QCOMPARE(pdf_checks::text(output), pdf_checks::text(input.path));
        QCOMPARE(pdf_checks::pageCount(output), pdf_checks::pageCount(input.path));
        QVERIFY2(pdf_checks::qpdfCheckPasses(output), qPrintable(output));
    }
    // What the seven copies saved: every input written before, every result after.
    QVERIFY(sizeAfter > 0 && sizeAfter < sizeBefore);
    // Percent saved, rounded to the nearest whole number by adding half the divisor before
    // dividing: 1000 bytes before and 333 after give (667·100 + 500) / 1000 = 67. Since some bytes
    // remain, a figure that rounds to 100 is expected as 99.
    const qint64 percent = ((sizeBefore - sizeAfter) * 100 + sizeBefore / 2) / sizeBefore;
    QCOMPARE(sizesLine, QStringLiteral("7 copies written: %1 before, %2 after (%3 % smaller).")
                            .arg(SizeText(sizeBefore), SizeText(sizeAfter))
                            .arg(std::min<qint64>(percent, 99)));
    // The text compared above is there to compare.
    QVERIFY(pdf_checks::text(inputs.at(1).path).value_or(QByteArray()).trimmed().size() > 0);
    // Only results, no temporary files, in the output folder.
    QCOMPARE(QDir(path(QStringLiteral("out")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                 .size(),
             7);
    // The unpacked tool file is gone once the run has ended.
    QVERIFY(!QFile::exists(Provisioning::ToolPathIn(toolFolder())));
    // The progress text is back to its idle caption.
    QCOMPARE(window->progress().text(), QStringLiteral("Progress Bar"));
}

// out/ is removed while b.pdf is being processed; a's copy goes with it, and b and c must fail
// with that reason.
void BatchPdfsTest::outputFolderVanishingFailsTheRestWithItsReason()
{
    auto window = makeWindow();
    const Input a = addFixture(*window, Fixture::JpegImage, QStringLiteral("a.pdf"));
    const Input b = addFixture(*window, Fixture::JpegImage, QStringLiteral("b.pdf"));
    const Input c = addFixture(*window, Fixture::JpegImage, QStringLiteral("c.pdf"));
    const QByteArray bBytes = contentOf(b.path);
    QTimer watcher;
    // Fires during the run's event processing; the check against the progress text makes the
    // removal happen only once b.pdf has started.
    connect(&watcher, &QTimer::timeout, [&] {
        if (window->progress().text() == QLatin1String("Processing: b.pdf"))
            QDir(path(QStringLiteral("out"))).removeRecursively();
    });
    watcher.start(1);
    window->controls().PushButton2->click();
    // Stopped before the results are read, so the timer acts only during the run.
    watcher.stop();
    const QStringList lines =
        m_dialogs.messagesWithDetails().value(0).split(QStringLiteral("\r\n"));
    // a was written before the folder went: its size before is counted.
    const QString written =
        QStringLiteral("1 copy written: %1 before, ").arg(SizeText(QFileInfo(a.path).size()));
    // a's output was deleted along with the folder, so only its size before is compared.
    QVERIFY2(lines.value(2).startsWith(written), qPrintable(lines.value(2)));
    QCOMPARE(lines.mid(3),
             (QStringList{QStringLiteral("2 of 3 files could not be processed:"),
                          b.path + QStringLiteral(": The output folder does not exist."),
                          c.path + QStringLiteral(": The output folder does not exist.")}));
    // The failed file is still unchanged.
    QCOMPARE(contentOf(b.path), bBytes);
    // The run does not recreate the folder it lost.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("out"))));
}

// QTEST_MAIN creates the application object that Form1 needs.
QTEST_MAIN(BatchPdfsTest)
#include "tst_batchpdfs.moc"
