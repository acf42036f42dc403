// Runs the bundled cpdf tool on test PDFs and judges the results with
// independent tools (poppler-utils, qpdf).
#include "pdf_checks.h"
#include "pdf_fixtures.h"
#include "tool_process.h"
#include "tool_resources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using tarnwell::pdf_fixtures::Fixture;
using tool_process::Confinement;

namespace
{

// What becomes of a written fixture before the tool sees it.
enum class Preparation {
    AsWritten,
    EncryptedEditable, // empty user password, changes allowed
    EncryptedNoEdit,   // empty user password, changes forbidden
    UserPassword,      // opens only with a password
    ObjectStreams,     // objects packed into object streams
};

enum class InputState { Present, Missing, Folder, Pipe, Unreadable };

enum class OutputCase {
    MissingFolder,
    ParentIsFile,
    FolderWithoutWriteRight,
    ReadOnlyDisk,
    NoRoom,
    OutputIsFolder,
    SameAsInput,
    SymlinkToInput,
    HardLinkToInput,
    InputSpelledOtherwise,
    ExistingOutputImmutable,
};

const QString toolPath = QStringLiteral(TARNWELL_TOOL_BUNDLE);

QByteArray contentsOf(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return QByteArray(); // a pipe would block the reader
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Empty when the bytes are one readable line naming the reason; else what is wrong.
QString oneLineProblem(const QByteArray& err, const QString& reasonPattern)
{
    const QString text = QString::fromUtf8(err);
    if (!text.endsWith(QLatin1Char('\n')) || text.count(QLatin1Char('\n')) != 1)
        return QStringLiteral("stderr is not exactly one line: ") + text;
    static const QRegularExpression rawFault(
        QStringLiteral("PDFError|Failure\\(|\\bat .*:\\d+|TypeError|undefined|\\[object"));
    if (rawFault.match(text).hasMatch())
        return QStringLiteral("stderr shows a raw fault: ") + text;
    const QRegularExpression reason(reasonPattern, QRegularExpression::CaseInsensitiveOption);
    if (!reason.match(text).hasMatch())
        return QStringLiteral("stderr does not match /%1/: %2").arg(reasonPattern, text);
    return QString();
}

QStringList qpdfArguments(Preparation preparation, const QString& from, const QString& to)
{
    switch (preparation) {
    case Preparation::AsWritten:
        break;
    case Preparation::EncryptedEditable:
        return {"--encrypt", "", "owner-secret", "256", "--", from, to};
    case Preparation::EncryptedNoEdit:
        return {"--encrypt", "", "owner-secret", "256", "--modify=none", "--", from, to};
    case Preparation::UserPassword:
        return {"--encrypt", "user-secret", "owner-secret", "256", "--", from, to};
    case Preparation::ObjectStreams:
        return {"--object-streams=generate", from, to};
    }
    return {};
}

// Writes the fixture to path, passed through qpdf as the preparation asks.
bool writeInput(Fixture fixture, Preparation preparation, const QString& path)
{
    if (preparation == Preparation::AsWritten)
        return tarnwell::pdf_fixtures::writeFixture(fixture, path);
    QTemporaryDir scratch;
    const QString plain = scratch.filePath(QStringLiteral("plain.pdf"));
    return tarnwell::pdf_fixtures::writeFixture(fixture, plain) &&
           pdf_checks::runCommand(QStringLiteral("qpdf"), qpdfArguments(preparation, plain, path))
                   .exitCode == 0;
}

} // namespace

Q_DECLARE_METATYPE(Fixture)
Q_DECLARE_METATYPE(Preparation)
Q_DECLARE_METATYPE(InputState)
Q_DECLARE_METATYPE(OutputCase)
Q_DECLARE_METATYPE(Confinement)

class TstTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void removesImages_data();
    void removesImages();
    void refusesInput_data();
    void refusesInput();
    void refusesOutput_data();
    void refusesOutput();
    void rejectsUsage_data();
    void rejectsUsage();
    void acceptsAnyName_data();
    void acceptsAnyName();
    void replacesExistingOutput();
    void resourcesHoldTheBuiltTools_data();
    void resourcesHoldTheBuiltTools();
    void runsWithoutItsFolder_data();
    void runsWithoutItsFolder();

private:
    QString workPath(const QString& name) const { return m_work->filePath(name); }
    // Makes a folder that an unprivileged child can enter.
    QString makeOpenFolder(const QString& name) const;
    tool_process::Result runTool(const QStringList& arguments,
                                 const tool_process::Options& options = {}) const;

    std::unique_ptr<QTemporaryDir> m_work;
    QTemporaryDir m_openToolHome;
    QString m_openToolCopy;
};

void TstTool::initTestCase()
{
    QVERIFY2(QFileInfo(toolPath).isExecutable(), qPrintable("no bundled tool at " + toolPath));
    for (const char* program : {"node", "qpdf", "pdfimages", "pdftotext", "pdfinfo"}) {
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty(), program);
    }
    // A copy every user may run, for runs under another user.
    QVERIFY(m_openToolHome.isValid());
    m_openToolCopy = m_openToolHome.filePath(QStringLiteral("cpdf"));
    QVERIFY(QFile::copy(toolPath, m_openToolCopy));
    const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadOther | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(m_openToolHome.path(), open));
    QVERIFY(QFile::setPermissions(m_openToolCopy, open));
}

void TstTool::init()
{
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
    // Unprivileged children must reach their files inside.
    QFile::setPermissions(m_work->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                              QFileDevice::ExeGroup);
}

void TstTool::cleanup()
{
    m_work.reset();
}

QString TstTool::makeOpenFolder(const QString& name) const
{
    const QString path = workPath(name);
    QDir().mkpath(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
    return path;
}

tool_process::Result TstTool::runTool(const QStringList& arguments,
                                      const tool_process::Options& options) const
{
    // A user switched to cannot be relied on to reach the build tree.
    const bool switched =
        options.confinement == Confinement::Unprivileged && tool_process::switchesUser();
    return tool_process::run(switched ? m_openToolCopy : toolPath, arguments, options);
}

void TstTool::removesImages_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<Preparation>("preparation");
    QTest::addColumn<bool>("inputHasImages");

    QTest::newRow("text only") << Fixture::TextOnly << Preparation::AsWritten << false;
    QTest::newRow("jpeg image") << Fixture::JpegImage << Preparation::AsWritten << true;
    QTest::newRow("lossless image") << Fixture::LosslessImage << Preparation::AsWritten << true;
    QTest::newRow("image in form xobject")
        << Fixture::FormXObjectImage << Preparation::AsWritten << true;
    QTest::newRow("inline image") << Fixture::InlineImage << Preparation::AsWritten << true;
    QTest::newRow("repairable xref") << Fixture::RepairableXref << Preparation::AsWritten << false;
    QTest::newRow("encrypted, changes allowed")
        << Fixture::JpegImage << Preparation::EncryptedEditable << true;
    QTest::newRow("object streams") << Fixture::JpegImage << Preparation::ObjectStreams << true;
}

void TstTool::removesImages()
{
    QFETCH(Fixture, fixture);
    QFETCH(Preparation, preparation);
    QFETCH(bool, inputHasImages);

    const QString input = workPath(QStringLiteral("in.pdf"));
    const QString output = workPath(QStringLiteral("out.pdf"));
    QVERIFY(writeInput(fixture, preparation, input));
    const QByteArray inputBytes = contentsOf(input);
    // The fixture must show what the tool is to remove.
    QCOMPARE(pdf_checks::imageCount(input).value_or(-1) > 0, inputHasImages);

    const tool_process::Result result = runTool({"-draft", input, "-o", output});

    QVERIFY(result.started);
    QVERIFY(!result.crashed);
    QVERIFY2(result.exitCode == 0, result.err.constData());
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(entriesOf(m_work->path()), QStringList({"in.pdf", "out.pdf"}));
    QCOMPARE(pdf_checks::imageCount(output), std::optional<int>(0));
    const std::optional<QByteArray> text = pdf_checks::text(output);
    QVERIFY(text.has_value());
    QCOMPARE(*text, pdf_checks::text(input).value_or("input unreadable"));
    QCOMPARE(pdf_checks::pageCount(output), pdf_checks::pageCount(input));
    QVERIFY(pdf_checks::qpdfCheckPasses(output));
    QCOMPARE(contentsOf(input), inputBytes);
    // Rewritten pages are compressed again.
    QCOMPARE(pdf_checks::unfilteredStreamCount(output), std::optional<int>(0));
    // Dropping images never grows a file.
    QVERIFY2(
        QFileInfo(output).size() <= inputBytes.size(),
        qPrintable(QStringLiteral("%1 > %2").arg(QFileInfo(output).size()).arg(inputBytes.size())));
    if (preparation == Preparation::ObjectStreams) {
        QVERIFY(pdf_checks::hasObjectStreams(input));
        QVERIFY(pdf_checks::hasObjectStreams(output));
    }
}

void TstTool::refusesInput_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<Preparation>("preparation");
    QTest::addColumn<InputState>("state");
    QTest::addColumn<QString>("reason");

    const auto present = InputState::Present;
    const auto plain = Preparation::AsWritten;
    QTest::newRow("damaged") << Fixture::Damaged << plain << present << "damaged";
    QTest::newRow("zero bytes") << Fixture::ZeroBytes << plain << present << "empty";
    QTest::newRow("not a pdf") << Fixture::NotPdf << plain << present << "not a PDF";
    QTest::newRow("inline flate image")
        << Fixture::InlineFlateImage << plain << present << "inline image.*Flate";
    QTest::newRow("user password")
        << Fixture::JpegImage << Preparation::UserPassword << present << "password";
    QTest::newRow("changes forbidden")
        << Fixture::JpegImage << Preparation::EncryptedNoEdit << present << "permission";
    QTest::newRow("missing") << Fixture::JpegImage << plain << InputState::Missing
                             << "does not exist";
    QTest::newRow("folder") << Fixture::JpegImage << plain << InputState::Folder << "folder";
    QTest::newRow("named pipe") << Fixture::JpegImage << plain << InputState::Pipe
                                << "not a regular file";
    QTest::newRow("unreadable") << Fixture::JpegImage << plain << InputState::Unreadable
                                << "permission denied";
}

void TstTool::refusesInput()
{
    QFETCH(Fixture, fixture);
    QFETCH(Preparation, preparation);
    QFETCH(InputState, state);
    QFETCH(QString, reason);

    const QString input = workPath(QStringLiteral("in.pdf"));
    const QString output = workPath(QStringLiteral("out.pdf"));
    tool_process::Options options;
    switch (state) {
    case InputState::Present:
        QVERIFY(writeInput(fixture, preparation, input));
        break;
    case InputState::Missing:
        break;
    case InputState::Folder:
        QVERIFY(QDir().mkdir(input));
        break;
    case InputState::Pipe:
        // Nobody writes to it: a tool that read it would wait forever.
        QVERIFY(::mkfifo(QFile::encodeName(input).constData(), 0600) == 0);
        break;
    case InputState::Unreadable:
        QVERIFY(writeInput(fixture, preparation, input));
        QVERIFY(QFile::setPermissions(input, QFileDevice::Permissions()));
        options.confinement = Confinement::Unprivileged;
        break;
    }
    const QByteArray inputBytes = contentsOf(input);
    const QStringList entriesBefore = entriesOf(m_work->path());

    const tool_process::Result result = runTool({"-draft", input, "-o", output}, options);

    QVERIFY(result.started);
    QVERIFY(!result.crashed);
    QCOMPARE(result.exitCode, 1);
    const QString problem = oneLineProblem(result.err, reason);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(entriesOf(m_work->path()), entriesBefore);
    QCOMPARE(contentsOf(input), inputBytes);
}

void TstTool::refusesOutput_data()
{
    QTest::addColumn<OutputCase>("outputCase");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing folder") << OutputCase::MissingFolder << "output folder does not exist";
    QTest::newRow("parent is a file") << OutputCase::ParentIsFile << "output folder does not exist";
    QTest::newRow("no write right")
        << OutputCase::FolderWithoutWriteRight << "output folder.*permission denied";
    QTest::newRow("read-only disk") << OutputCase::ReadOnlyDisk << "read-only";
    QTest::newRow("no room") << OutputCase::NoRoom << "no room";
    QTest::newRow("output is a folder") << OutputCase::OutputIsFolder << "is a folder";
    QTest::newRow("same path") << OutputCase::SameAsInput << "is the input file";
    QTest::newRow("symlink to input") << OutputCase::SymlinkToInput << "is the input file";
    QTest::newRow("hard link to input") << OutputCase::HardLinkToInput << "is the input file";
    QTest::newRow("input spelled otherwise")
        << OutputCase::InputSpelledOtherwise << "is the input file";
    QTest::newRow("existing output cannot be replaced")
        << OutputCase::ExistingOutputImmutable << "existing output file cannot be replaced";
}

void TstTool::refusesOutput()
{
    QFETCH(OutputCase, outputCase);
    QFETCH(QString, reason);

    const QString input = workPath(QStringLiteral("in.pdf"));
    QVERIFY(writeInput(Fixture::JpegImage, Preparation::AsWritten, input));
    const QByteArray inputBytes = contentsOf(input);
    QString output = workPath(QStringLiteral("out/out.pdf"));
    tool_process::Options options;
    // A disk mounted for the child alone is gone when the parent looks.
    bool outputFolderVisible = true;
    switch (outputCase) {
    case OutputCase::MissingFolder:
        break;
    case OutputCase::ParentIsFile:
        QVERIFY(writeInput(Fixture::NotPdf, Preparation::AsWritten, workPath("out")));
        break;
    case OutputCase::FolderWithoutWriteRight:
        makeOpenFolder(QStringLiteral("out"));
        options.confinement = Confinement::Unprivileged;
        break;
    case OutputCase::ReadOnlyDisk:
    case OutputCase::NoRoom:
        options.mountPoint = makeOpenFolder(QStringLiteral("out"));
        options.confinement =
            outputCase == OutputCase::NoRoom ? Confinement::TinyDisk : Confinement::ReadOnlyDisk;
        outputFolderVisible = false;
        break;
    case OutputCase::OutputIsFolder:
        QVERIFY(QDir().mkpath(output));
        break;
    case OutputCase::SameAsInput:
        output = input;
        break;
    case OutputCase::SymlinkToInput:
        output = workPath(QStringLiteral("link.pdf"));
        QVERIFY(QFile::link(input, output));
        break;
    case OutputCase::HardLinkToInput:
        output = workPath(QStringLiteral("hard.pdf"));
        QVERIFY(::link(QFile::encodeName(input).constData(),
                       QFile::encodeName(output).constData()) == 0);
        break;
    case OutputCase::InputSpelledOtherwise:
        output = m_work->path() + QStringLiteral("/./in.pdf");
        break;
    case OutputCase::ExistingOutputImmutable:
        makeOpenFolder(QStringLiteral("out"));
        QVERIFY(writeInput(Fixture::NotPdf, Preparation::AsWritten, output));
        if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), output}) != 0)
            QSKIP("this file system cannot make a file immutable");
        break;
    }
    // An immutable file would outlive the test's folder.
    const auto mutableAgain = qScopeGuard([&] {
        if (outputCase == OutputCase::ExistingOutputImmutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), output});
    });
    const QStringList entriesBefore = entriesOf(m_work->path());
    const QStringList outEntriesBefore = entriesOf(workPath(QStringLiteral("out")));

    const tool_process::Result result = runTool({"-draft", input, "-o", output}, options);

    QVERIFY(result.started);
    QVERIFY(!result.crashed);
    if (result.exitCode == tool_process::ConfinementUnavailable)
        QSKIP("mounting a disk for one process needs root");
    QCOMPARE(result.exitCode, 1);
    const QString problem = oneLineProblem(result.err, reason);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(contentsOf(input), inputBytes);
    QCOMPARE(entriesOf(m_work->path()), entriesBefore);
    if (outputFolderVisible)
        QCOMPARE(entriesOf(workPath(QStringLiteral("out"))), outEntriesBefore);
}

void TstTool::rejectsUsage_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("none") << QStringList();
    QTest::newRow("draft only") << QStringList{"-draft"};
    QTest::newRow("no output") << QStringList{"-draft", "in.pdf"};
    QTest::newRow("no output name") << QStringList{"-draft", "in.pdf", "-o"};
    QTest::newRow("swapped") << QStringList{"-o", "out.pdf", "-draft", "in.pdf"};
    QTest::newRow("other operation") << QStringList{"-compress", "in.pdf", "-o", "out.pdf"};
    QTest::newRow("extra argument") << QStringList{"-draft", "in.pdf", "-o", "out.pdf", "x"};
    QTest::newRow("empty input") << QStringList{"-draft", "", "-o", "out.pdf"};
    QTest::newRow("empty output") << QStringList{"-draft", "in.pdf", "-o", ""};
    QTest::newRow("help") << QStringList{"--help"};
}

void TstTool::rejectsUsage()
{
    QFETCH(QStringList, arguments);
    QVERIFY(writeInput(Fixture::JpegImage, Preparation::AsWritten, workPath("in.pdf")));
    tool_process::Options options;
    options.workingDirectory = m_work->path();

    const tool_process::Result result = runTool(arguments, options);

    QVERIFY(result.started);
    QVERIFY(!result.crashed);
    QCOMPARE(result.exitCode, 2);
    const QString problem =
        oneLineProblem(result.err, QStringLiteral("^usage: cpdf -draft IN -o OUT"));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(entriesOf(m_work->path()), QStringList{"in.pdf"});
}

void TstTool::acceptsAnyName_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("inputName");
    QTest::addColumn<QString>("outputName");

    QTest::newRow("blanks") << ""
                            << "my plan .pdf"
                            << "my plan _NoImg.pdf";
    QTest::newRow("double quotes") << ""
                                   << "say \"hi\".pdf"
                                   << "say \"hi\"_NoImg.pdf";
    QTest::newRow("single quotes") << ""
                                   << "it's.pdf"
                                   << "it's_NoImg.pdf";
    QTest::newRow("leading dashes") << ""
                                    << "-draft"
                                    << "-o";
    QTest::newRow("newline") << ""
                             << "two\nlines.pdf"
                             << "two\nlines_NoImg.pdf";
    QTest::newRow("shell signs") << ""
                                 << "$(touch x);`id`|&.pdf"
                                 << "*?[a]>_NoImg.pdf";
    QTest::newRow("backslash") << ""
                               << "a\\b.pdf"
                               << "a\\b_NoImg.pdf";
    QTest::newRow("cyrillic") << "" << QString::fromUtf8("отчёт.pdf")
                              << QString::fromUtf8("отчёт_NoImg.pdf");
    QTest::newRow("cjk folder") << QString::fromUtf8("報告 書") << QString::fromUtf8("図.pdf")
                                << QString::fromUtf8("図_NoImg.pdf");
    QTest::newRow("arabic") << "" << QString::fromUtf8("تقرير.pdf")
                            << QString::fromUtf8("تقرير_NoImg.pdf");
    QTest::newRow("emoji") << "" << QString::fromUtf8("📄.pdf") << QString::fromUtf8("📄_NoImg.pdf");
}

void TstTool::acceptsAnyName()
{
    QFETCH(QString, folder);
    QFETCH(QString, inputName);
    QFETCH(QString, outputName);

    const QString directory = folder.isEmpty() ? m_work->path() : workPath(folder);
    QVERIFY(QDir().mkpath(directory));
    const QString input = directory + QLatin1Char('/') + inputName;
    QVERIFY(writeInput(Fixture::JpegImage, Preparation::AsWritten, input));
    const QByteArray inputBytes = contentsOf(input);
    tool_process::Options options;
    // Relative names, so a leading dash reaches the tool as the argument's start.
    options.workingDirectory = directory;

    const tool_process::Result result = runTool({"-draft", inputName, "-o", outputName}, options);

    QVERIFY(result.started);
    QVERIFY2(result.exitCode == 0, result.err.constData());
    QStringList expected{inputName, outputName};
    expected.sort();
    QCOMPARE(entriesOf(directory), expected);
    QCOMPARE(pdf_checks::imageCount(directory + QLatin1Char('/') + outputName),
             std::optional<int>(0));
    QCOMPARE(contentsOf(input), inputBytes);
}

void TstTool::replacesExistingOutput()
{
    const QString input = workPath(QStringLiteral("in.pdf"));
    const QString output = workPath(QStringLiteral("out.pdf"));
    QVERIFY(writeInput(Fixture::JpegImage, Preparation::AsWritten, input));
    QVERIFY(writeInput(Fixture::NotPdf, Preparation::AsWritten, output));

    const tool_process::Result result = runTool({"-draft", input, "-o", output});

    QVERIFY2(result.exitCode == 0, result.err.constData());
    QCOMPARE(pdf_checks::imageCount(output), std::optional<int>(0));
    QCOMPARE(pdf_checks::pageCount(output), pdf_checks::pageCount(input));
    QCOMPARE(entriesOf(m_work->path()), QStringList({"in.pdf", "out.pdf"}));
}

void TstTool::resourcesHoldTheBuiltTools_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QString>("source");

    QTest::newRow("32-bit") << tarnwell::toolResource32
                            << QStringLiteral(TARNWELL_TOOL_RESOURCE_101);
    QTest::newRow("64-bit") << tarnwell::toolResource64
                            << QStringLiteral(TARNWELL_TOOL_RESOURCE_102);
}

void TstTool::resourcesHoldTheBuiltTools()
{
    QFETCH(QString, resource);
    QFETCH(QString, source);

    const QByteArray carried = contentsOf(resource);
    QVERIFY2(!carried.isEmpty(), qPrintable(resource + " is missing"));
    QCOMPARE(carried, contentsOf(source));
    QCOMPARE(tarnwell::toolResourceForAddressWidth(QStringLiteral("64")), tarnwell::toolResource64);
    QCOMPARE(tarnwell::toolResourceForAddressWidth(QStringLiteral("32")), tarnwell::toolResource32);
    QCOMPARE(tarnwell::toolResourceForAddressWidth(QString()), tarnwell::toolResource32);
}

void TstTool::runsWithoutItsFolder_data()
{
    QTest::addColumn<QString>("origin");

    QTest::newRow("bundle copy") << toolPath;
    QTest::newRow("resource 101") << tarnwell::toolResource32;
    QTest::newRow("resource 102") << tarnwell::toolResource64;
}

void TstTool::runsWithoutItsFolder()
{
    QFETCH(QString, origin);

    const QByteArray tool = contentsOf(origin);
    if (tool != contentsOf(toolPath))
        QSKIP("this resource carries another build than the bundle");
    // A folder with the tool alone: nothing to resolve the library from.
    const QString alone = makeOpenFolder(QStringLiteral("alone"));
    const QString copy = alone + QStringLiteral("/cpdf");
    QFile file(copy);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(tool), tool.size());
    file.close();
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                QFileDevice::ExeOwner));
    const QString input = workPath(QStringLiteral("in.pdf"));
    const QString output = workPath(QStringLiteral("out.pdf"));
    QVERIFY(writeInput(Fixture::JpegImage, Preparation::AsWritten, input));
    tool_process::Options options;
    options.workingDirectory = alone;

    const tool_process::Result result =
        tool_process::run(copy, {"-draft", input, "-o", output}, options);

    QVERIFY2(result.exitCode == 0, result.err.constData());
    QCOMPARE(pdf_checks::imageCount(output), std::optional<int>(0));
    QCOMPARE(entriesOf(alone), QStringList{"cpdf"});
}

int main(int argc, char* argv[])
{
    // Painting fixtures needs fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TstTool test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tool.moc"
