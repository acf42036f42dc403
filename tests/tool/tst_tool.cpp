// Runs the built cpdf tool on test PDFs and judges the results with
// independent tools (poppler-utils, qpdf).
#include "pdf_checks.h"
#include "pdf_fixtures.h"
#include "tool_process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cctype>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using tarnwell::pdf_fixtures::Fixture;
using tool_process::Confinement;

namespace
{

// What becomes of a written fixture before the tool sees it.
enum class Preparation {
    AsWritten,
    EncryptedEditable,    // AES-256, empty user password, changes allowed
    EncryptedEditableRc4, // RC4 128-bit, empty user password, changes allowed
    EncryptedNoEdit,      // empty user password, changes forbidden
    UserPassword,         // opens only with a password
    ObjectStreams,        // objects packed into object streams
    BrokenKeyLength,      // AES 128-bit, its encryption dictionary claiming 40 bits
    WithoutSize,          // the trailer without /Size
    ObjectStreamsWithoutSize, // object streams, the cross-reference stream without /Size
};

// How refusesInput shapes the input path before the tool sees it.
enum class InputState { Present, Missing, Folder, Pipe, Unreadable };

// How refusesOutput shapes the output path. Every case expects exit code 1 and a reason naming the
// output.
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
    OutputIsPipe,
    OutputIsDevice,
};

const QString toolPath = QStringLiteral(TARNWELL_TOOL_BUNDLE);

// The copy's view (pdf_checks::view) equals the input's, which must exist:
// two views that both failed would compare equal.
#define COMPARE_WITH_INPUT(view)                                                                   \
    do {                                                                                           \
        const auto inputView = pdf_checks::view(input);                                            \
        QVERIFY2(inputView.has_value(), "the input cannot be read for " #view);                    \
        QCOMPARE(pdf_checks::view(output), inputView);                                             \
    } while (false)

// Empty for a missing, unreadable or non-regular path, so a missing input and an empty one look
// the same to callers comparing bytes.
QByteArray contentsOf(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return QByteArray(); // a pipe would block the reader
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden entries are listed too, so a leftover dot-named temporary file shows up. Entries are
// sorted by name, so lists compare with literal lists.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Empty when the bytes are one readable line naming the reason; else what is wrong.
QString oneLineProblem(const QByteArray& err, const QString& reasonPattern)
{
    const QString text = QString::fromUtf8(err);
    // Exactly one newline, and it must end the text. "reason\n" passes; "a\nb\n" and "reason"
    // without a newline fail.
    if (!text.endsWith(QLatin1Char('\n')) || text.count(QLatin1Char('\n')) != 1)
        return QStringLiteral("stderr is not exactly one line: ") + text;
    // Catches text that looks like an exception name, a source location or script output instead
    // of a sentence for the user.
    static const QRegularExpression rawFault(
        QStringLiteral("PDFError|Failure\\(|\\bat .*:\\d+|TypeError|undefined|\\[object"));
    if (rawFault.match(text).hasMatch())
        return QStringLiteral("stderr shows a raw fault: ") + text;
    // Case-insensitive and unanchored unless the pattern starts with "^". The pattern "empty"
    // matches anywhere on the line.
    const QRegularExpression reason(reasonPattern, QRegularExpression::CaseInsensitiveOption);
    if (!reason.match(text).hasMatch())
        return QStringLiteral("stderr does not match /%1/: %2").arg(reasonPattern, text);
    return QString();
}

QStringList qpdfArguments(Preparation preparation, const QString& from, const QString& to)
{
    switch (preparation) {
    case Preparation::AsWritten:
    // These two are never passed through qpdf (see writeInput), so they get an empty list.
    case Preparation::WithoutSize:
        break;
    case Preparation::EncryptedEditable:
        // The empty user password lets anyone open the file, while the owner password keeps the
        // permissions. "256" selects AES-256.
        return {"--encrypt", "", "owner-secret", "256", "--", from, to};
    case Preparation::EncryptedEditableRc4:
        // qpdf writes RC4 only when weak cryptography is allowed. "--use-aes=n" at 128 bits
        // selects RC4.
        return {"--allow-weak-crypto",
                "--encrypt",
                "",
                "owner-secret",
                "128",
                "--use-aes=n",
                "--",
                from,
                to};
    case Preparation::EncryptedNoEdit:
        return {"--encrypt", "", "owner-secret", "256", "--modify=none", "--", from, to};
    case Preparation::UserPassword:
        return {"--encrypt", "user-secret", "owner-secret", "256", "--", from, to};
    case Preparation::ObjectStreams:
    case Preparation::ObjectStreamsWithoutSize:
        // The no-/Size variant gets the same object streams, and removeSizeEntry then blanks the
        // stream's /Size.
        return {"--object-streams=generate", from, to};
    case Preparation::BrokenKeyLength:
        // Object streams are turned off, so the encryption dictionary stays as plain bytes that
        // breakKeyLength can find and edit.
        return {"--object-streams=disable",
                "--encrypt",
                "",
                "owner-secret",
                "128",
                "--use-aes=y",
                "--",
                from,
                to};
    }
    return {};
}

// The key length of the encryption dictionary set to 40 bits, the digits
// padded so that no offset moves: the key then derived is wrong.
bool breakKeyLength(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    // Finds the standard security handler, walks back to the "<<" that opens its dictionary, then
    // looks for the 128-bit length after it.
    const qsizetype standard = bytes.indexOf("/Filter /Standard");
    const qsizetype start = bytes.lastIndexOf("<<", standard);
    const qsizetype length = bytes.indexOf("/Length 128", start);
    // The length must lie before the first ">>" after /Filter, so it belongs to the encryption
    // dictionary and not to a later stream.
    if (standard < 0 || start < 0 || length < 0 || length > bytes.indexOf(">>", standard))
        return false;
    // "/Length 128" and "/Length 40 " are both 11 bytes, so every later offset stays valid.
    bytes.replace(length, 11, "/Length 40 ");
    return file.seek(0) && file.write(bytes) == bytes.size();
}

// The exit code of a refused input: protected files have their own.
int refusalExitCode(Preparation preparation)
{
    // 3 for a file that needs a password, 5 for one whose permissions forbid changes, 1 for any
    // other refusal.
    switch (preparation) {
    case Preparation::UserPassword:
        return 3;
    case Preparation::EncryptedNoEdit:
        return 5;
    default:
        return 1;
    }
}

// The last /Size entry (the trailer's or the cross-reference stream's)
// blanked out, so that no offset moves.
bool removeSizeEntry(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    // The last occurrence is the one in the final trailer or cross-reference stream dictionary.
    const qsizetype size = bytes.lastIndexOf("/Size ");
    if (size < 0)
        return false;
    // Skips the six bytes of "/Size " and then the digits. "/Size 12" becomes eight spaces, key
    // and value alike, so the length is unchanged.
    qsizetype end = size + 6;
    while (end < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[end])))
        ++end;
    bytes.replace(size, end - size, QByteArray(end - size, ' '));
    return file.seek(0) && file.write(bytes) == bytes.size();
}

// Writes the fixture to path, passed through qpdf as the preparation asks.
bool writeInput(Fixture fixture, Preparation preparation, const QString& path)
{
    // Only this preparation writes the fixture exactly as generated.
    if (preparation == Preparation::AsWritten)
        return tarnwell::pdf_fixtures::writeFixture(fixture, path);
    if (preparation == Preparation::WithoutSize)
        return tarnwell::pdf_fixtures::writeFixture(fixture, path) && removeSizeEntry(path);
    // The plain fixture lives in a scratch folder. qpdf writes the prepared copy to path before
    // the folder goes away at return.
    QTemporaryDir scratch;
    const QString plain = scratch.filePath(QStringLiteral("plain.pdf"));
    // The chain stops at the first failure. The byte edits run only for their own preparations and
    // only after qpdf succeeded.
    return tarnwell::pdf_fixtures::writeFixture(fixture, plain) &&
           pdf_checks::runCommand(QStringLiteral("qpdf"), qpdfArguments(preparation, plain, path))
                   .exitCode == 0 &&
           (preparation != Preparation::BrokenKeyLength || breakKeyLength(path)) &&
           (preparation != Preparation::ObjectStreamsWithoutSize || removeSizeEntry(path));
}

// What the XMP packets of a file say (see pdf_checks::xmpFacts), in order.
std::optional<QList<QMap<QString, QString>>> metadataFacts(const QString& pdf)
{
    // Returns nullopt if the packets cannot be read or if any one packet is not well-formed, so a
    // single bad packet fails the whole view.
    const std::optional<QList<QByteArray>> packets = pdf_checks::metadataPackets(pdf);
    if (!packets)
        return std::nullopt;
    QList<QMap<QString, QString>> facts;
    for (const QByteArray& packet : *packets) {
        const std::optional<QMap<QString, QString>> said = pdf_checks::xmpFacts(packet);
        if (!said)
            return std::nullopt;
        facts.append(*said);
    }
    // Sorted by keys and then values, so two files whose packets appear in a different order still
    // compare equal.
    std::sort(facts.begin(), facts.end(), [](const auto& a, const auto& b) {
        return a.keys() + a.values() < b.keys() + b.values();
    });
    return facts;
}

} // namespace

// These enums must be registered as metatypes to serve as QTest data columns.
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
    void endsOnCraftedFiles_data();
    void endsOnCraftedFiles();
    void finishesOnSharedContent_data();
    void finishesOnSharedContent();
    void fullDiskLeavesNothing_data();
    void fullDiskLeavesNothing();
    void keepsInputPermissions_data();
    void keepsInputPermissions();
    void stoppedToolLeavesNothing_data();
    void stoppedToolLeavesNothing();
    void findsHeaderInFirstKilobyte_data();
    void findsHeaderInFirstKilobyte();
    void cleansReadablePartsBesideUndecodable();
    void replacesUnreadableMetadataHoldingPictures();
    void refusesSparseFileAtOnce_data();
    void refusesSparseFileAtOnce();
    void boundedOnCraftedMarkup_data();
    void objectStreamsUnlessPdfA1_data();
    void objectStreamsUnlessPdfA1();
    void boundedOnCraftedMarkup();
    void processesLargeWrittenFile();
    void linearInPagesTimesNames();
    void speaksBeforeHardProcessorLimit();
    void outputFolderMovedWhileWriting_data();
    void outputFolderMovedWhileWriting();
    void keepsProtection_data();
    void keepsProtection();
    void copiesRestrictedFilesWhenAllowed_data();
    void copiesRestrictedFilesWhenAllowed();
    void refusesPasswordDescriptor_data();
    void refusesPasswordDescriptor();
    void passwordNeverInProcessView();

private:
    // A path inside the current test's fresh folder.
    QString workPath(const QString& name) const { return m_work->filePath(name); }
    // Makes a folder that an unprivileged child can enter.
    QString makeOpenFolder(const QString& name) const;
    // Runs the tool, choosing the world-runnable copy when the child will switch user.
    tool_process::Result runTool(const QStringList& arguments,
                                 const tool_process::Options& options = {}) const;

    // Recreated in init for every test function and data row, and deleted in cleanup, so no row
    // sees another row's files.
    std::unique_ptr<QTemporaryDir> m_work;
    // Kept for the whole run. It holds the copy that the nobody user can run.
    QTemporaryDir m_openToolHome;
    QString m_openToolCopy;
};

void TstTool::initTestCase()
{
    // Checked once here, so the rows do not all fail for a missing build.
    QVERIFY2(QFileInfo(toolPath).isExecutable(), qPrintable("no bundled tool at " + toolPath));
    for (const char* program : {"qpdf", "pdfimages", "pdftotext", "pdfinfo", "pdftoppm"}) {
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty(), program);
    }
    // A copy every user may run, for runs under another user.
    QVERIFY(m_openToolHome.isValid());
    m_openToolCopy = m_openToolHome.filePath(QStringLiteral("cpdf"));
    QVERIFY(QFile::copy(toolPath, m_openToolCopy));
    // Others may read and run the copy; the group gets nothing. Only the owner may write.
    const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadOther | QFileDevice::ExeOther;
    // The folder must be enterable by others too, or the copy inside it cannot be reached.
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
    // Removes the folder and whatever a row left in it, even after a failed check.
    m_work.reset();
}

QString TstTool::makeOpenFolder(const QString& name) const
{
    const QString path = workPath(name);
    QDir().mkpath(path);
    // No write right for others. The FolderWithoutWriteRight case depends on that.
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
    // Pictures of any kind, drawn or not; the checker must find them.
    QTest::addColumn<bool>("inputHasImages");
    // Image objects that must stay: those Type3 glyphs draw are text.
    QTest::addColumn<int>("keptImageObjects");
    // The input's pictures are none that a page draws or an image object
    // holds: they ride in metadata, private data or a source document.
    QTest::addColumn<bool>("undrawnOnly");

    // Each row names the fixture, its preparation, whether pictures exist, how many image objects
    // must survive, and whether the pictures are undrawn only.
    const auto plain = Preparation::AsWritten;
    QTest::newRow("text only") << Fixture::TextOnly << plain << false << 0 << false;
    QTest::newRow("page content, jpeg") << Fixture::JpegImage << plain << true << 0 << false;
    QTest::newRow("page content, lossless")
        << Fixture::LosslessImage << plain << true << 0 << false;
    QTest::newRow("form xobject") << Fixture::FormXObjectImage << plain << true << 0 << false;
    QTest::newRow("form nested 3 deep, soft-masked image")
        << Fixture::NestedFormImage << plain << true << 0 << false;
    QTest::newRow("form without resources of its own")
        << Fixture::InheritedResourcesImage << plain << true << 0 << false;
    QTest::newRow("form shared by two pages, image mask")
        << Fixture::SharedFormImage << plain << true << 0 << false;
    QTest::newRow("tiling pattern") << Fixture::TilingPatternImage << plain << true << 0 << false;
    QTest::newRow("soft mask group") << Fixture::SoftMaskGroupImage << plain << true << 0 << false;
    QTest::newRow("annotation and field appearances")
        << Fixture::AnnotationImage << plain << true << 0 << false;
    QTest::newRow("page thumbnail, private data")
        << Fixture::ThumbnailImage << plain << true << 0 << false;
    QTest::newRow("forms drawing each other") << Fixture::FormLoop << plain << true << 0 << false;
    QTest::newRow("one content, a name an image on one page and a form on the other")
        << Fixture::SharedNameMeanings << plain << true << 0 << false;
    QTest::newRow("inline, uncompressed") << Fixture::InlineImage << plain << true << 0 << false;
    QTest::newRow("inline, Flate") << Fixture::InlineFlateImage << plain << true << 0 << false;
    QTest::newRow("inline, DCT") << Fixture::InlineDctImage << plain << true << 0 << false;
    QTest::newRow("inline, ASCIIHex and Flate")
        << Fixture::InlineHexFlateImage << plain << true << 0 << false;
    QTest::newRow("inline, EI bytes in the data")
        << Fixture::InlineImageWithEI << plain << true << 0 << false;
    // The Type3 glyph's own image object counts as text and must remain, so one image object is
    // expected after the run.
    QTest::newRow("Type3 bitmap font kept")
        << Fixture::Type3BitmapFont << plain << true << 1 << false;
    QTest::newRow("Type3 bitmap font drawing from the page kept")
        << Fixture::Type3BitmapFontPageResources << plain << true << 1 << false;
    QTest::newRow("repairable xref") << Fixture::RepairableXref << plain << false << 0 << false;
    // The library repairs these but would write no /Size either.
    QTest::newRow("trailer without /Size")
        << Fixture::FormXObjectImage << Preparation::WithoutSize << true << 0 << false;
    QTest::newRow("trailer without /Size, repairable xref")
        << Fixture::RepairableXref << Preparation::WithoutSize << false << 0 << false;
    QTest::newRow("trailer without /Size, painted")
        << Fixture::JpegImage << Preparation::WithoutSize << true << 0 << false;
    QTest::newRow("encrypted AES-256, changes allowed")
        << Fixture::JpegImage << Preparation::EncryptedEditable << true << 0 << false;
    QTest::newRow("encrypted RC4, changes allowed")
        << Fixture::NestedFormImage << Preparation::EncryptedEditableRc4 << true << 0 << false;
    QTest::newRow("object streams")
        << Fixture::SharedFormImage << Preparation::ObjectStreams << true << 0 << false;
    // Rows with undrawnOnly set have pictures that neither pdfimages nor the image-object count
    // finds. Only the picture checker sees them.
    QTest::newRow("XMP thumbnails, document's and page's")
        << Fixture::XmpThumbnails << plain << true << 0 << true;
    QTest::newRow("private data on catalog, page and form")
        << Fixture::PrivateData << plain << true << 0 << true;
    QTest::newRow("hybrid file's source document")
        << Fixture::HybridSource << plain << true << 0 << true;
    QTest::newRow("XFA form's images") << Fixture::XfaImages << plain << true << 0 << true;
    QTest::newRow("JPEG attachment kept") << Fixture::JpegAttachment << plain << true << 0 << false;
    QTest::newRow("stray operand before Do")
        << Fixture::StrayOperandDo << plain << true << 0 << false;
    QTest::newRow("unused Type3 font drawing the page's image")
        << Fixture::Type3UnusedFont << plain << true << 0 << false;
    QTest::newRow("Type3 font with the page's resources")
        << Fixture::Type3PageResources << plain << true << 1 << false;
    QTest::newRow("/Size in page text near the end")
        << Fixture::SizeInText << plain << true << 0 << false;
    QTest::newRow("XMP thumbnails, encrypted")
        << Fixture::XmpThumbnails << Preparation::EncryptedEditable << true << 0 << true;
    // Corners, each holding one kind of picture no page draws.
    const std::pair<Fixture, const char*> corners[] = {
        {Fixture::XfaDamagedDataPacket, "XFA, template whole, data packet not well-formed"},
        {Fixture::XfaCapitalContentType, "XFA, contentType in capitals"},
        {Fixture::XfaDataWithoutType, "XFA, picture data without contentType"},
        {Fixture::XfaRunLength, "XFA, RunLength-compressed"},
        {Fixture::XmpUtf16, "XMP in UTF-16"},
        {Fixture::XmpUtf32, "XMP in UTF-32"},
        {Fixture::XmpRunLength, "XMP, RunLength-compressed"},
        {Fixture::XmpWithoutType, "XMP stream without /Type"},
        {Fixture::XmpEntityThumbnail, "XMP thumbnail in a DTD entity"},
        {Fixture::XmpNamespaceReference, "XMP image namespace with a character reference"},
        {Fixture::DirectPieceInfo, "private data in direct dictionaries"},
        {Fixture::ThumbElsewhere, "thumbnails of the page tree and an attached file's /Filespec"},
        {Fixture::NamedAppearance, "named appearance's inline image"},
        {Fixture::TemplatePage, "template page's inline image"},
        {Fixture::ShadowedResources, "shadowed inherited form's inline image"},
        {Fixture::ImageWithoutSubtype, "image XObject without /Subtype"},
        {Fixture::JpegInCustomStream, "JPEG in a custom stream"},
        {Fixture::JpegInInfoString, "JPEG in a document information string"},
        {Fixture::DataUriInActions, "data:image URIs in actions"},
    };
    // Every corner holds pictures, and all of them are undrawn.
    for (const auto& [fixture, name] : corners)
        QTest::newRow(name) << fixture << plain << true << 0 << true;
}

void TstTool::removesImages()
{
    QFETCH(Fixture, fixture);
    QFETCH(Preparation, preparation);
    QFETCH(bool, inputHasImages);
    QFETCH(int, keptImageObjects);
    QFETCH(bool, undrawnOnly);

    const QString input = workPath(QStringLiteral("in.pdf"));
    const QString output = workPath(QStringLiteral("out.pdf"));
    QVERIFY(writeInput(fixture, preparation, input));
    const QByteArray inputBytes = contentsOf(input);
    // The census before the run is the baseline for links, bookmarks, attachments, metadata and
    // form fields.
    const std::optional<pdf_checks::Census> before = pdf_checks::census(input);
    QVERIFY(before.has_value());
    // The fixture must hold what the tool is to remove, drawn or as objects.
    QCOMPARE(pdf_checks::imageCount(input).value_or(0) > 0 ||
                 before->imageObjects > keptImageObjects,
             inputHasImages && !undrawnOnly);
    // And the checker must see it: a checker that cannot fail proves nothing.
    const std::optional<QStringList> picturesBefore = pdf_checks::pictures(input);
    QVERIFY(picturesBefore.has_value());
    // The picture checker must report something exactly when the row says pictures exist.
    QCOMPARE(!picturesBefore->isEmpty(), inputHasImages);
    const auto factsBefore = metadataFacts(input);
    QVERIFY(factsBefore.has_value());

    const tool_process::Result result = runTool({"-draft", input, "-o", output});

    QVERIFY(result.started);
    QVERIFY(!result.crashed);
    QVERIFY2(result.exitCode == 0, result.err.constData());
    QCOMPARE(result.err, QByteArray());
    // Only the input and the copy remain, so no temporary file is left behind.
    QCOMPARE(entriesOf(m_work->path()), QStringList({"in.pdf", "out.pdf"}));
    // No image drawn, and none left anywhere in the file.
    QCOMPARE(pdf_checks::imageCount(output), std::optional<int>(0));
    const std::optional<pdf_checks::Census> after = pdf_checks::census(output);
    QVERIFY(after.has_value());
    // Every image object is gone except those the row keeps, such as Type3 glyph images.
    QCOMPARE(after->imageObjects, keptImageObjects);
    // Removing pictures must not drop links, outlines, attachments, metadata streams or form
    // fields.
    QCOMPARE(after->links, before->links);
    QCOMPARE(after->bookmarks, before->bookmarks);
    QCOMPARE(after->attachments, before->attachments);
    QCOMPARE(after->metadata, before->metadata);
    QCOMPARE(after->formFields, before->formFields);
    // No picture left anywhere but where it must stay.
    const std::optional<QStringList> picturesAfter = pdf_checks::pictures(output);
    QVERIFY(picturesAfter.has_value());
    QVERIFY2(picturesAfter->isEmpty(), qPrintable(picturesAfter->join(QLatin1String("; "))));
    // Attachments byte for byte, metadata saying all it said but pictures,
    // as well-formed XML.
    COMPARE_WITH_INPUT(attachmentData);
    const auto factsAfter = metadataFacts(output);
    QVERIFY(factsAfter.has_value());
    // This fixture's packet carries a DTD. The copy has the same number of packets, one of them
    // now empty, and the input had no empty one.
    if (fixture == Fixture::XmpEntityThumbnail) {
        // A packet with a DTD is not read: an empty packet takes its place.
        QCOMPARE(factsAfter->size(), factsBefore->size());
        QVERIFY(factsAfter->contains(QMap<QString, QString>()));
        QVERIFY(!factsBefore->contains(QMap<QString, QString>()));
    } else {
        QCOMPARE(*factsAfter, *factsBefore);
    }
    // The packets of this fixture must keep their ordinary facts after the thumbnails go. The
    // first and last packets are checked for the listed values.
    if (fixture == Fixture::XmpThumbnails) {
        const QStringList said =
            QStringList(factsAfter->first().values()) + QStringList(factsAfter->last().values());
        for (const char* kept : {"Holiday report", "2021-06-01T10:00:00+02:00",
                                 "2021-06-02T11:30:00+02:00", "2004-03-04T05:06:07Z", "Lakeside"})
            QVERIFY2(said.contains(QLatin1String(kept)), kept);
    }
    const std::optional<QByteArray> text = pdf_checks::text(output);
    QVERIFY(text.has_value());
    // The marker text makes an unreadable input fail the comparison instead of matching an empty
    // text.
    QCOMPARE(*text, pdf_checks::text(input).value_or("input unreadable"));
    COMPARE_WITH_INPUT(pageCount);
    QVERIFY(pdf_checks::qpdfCheckPasses(output));
    // Drawn without new complaints: nothing left that draws what is gone.
    const std::optional<QByteArray> complaints = pdf_checks::renderComplaints(output);
    QVERIFY(complaints.has_value());
    // (Complaints of the input's own damage may go: the copy is repaired.)
    const std::optional<QByteArray> inputComplaints = pdf_checks::renderComplaints(input);
    QVERIFY2(inputComplaints.has_value(), "input not drawn");
    // Each non-empty complaint line about the copy must also be a complaint about the input. The
    // copy may have fewer complaints but no new ones.
    for (const QByteArray& line : complaints->split('\n'))
        QVERIFY2(line.isEmpty() || inputComplaints->split('\n').contains(line), line.constData());
    // The input file is left untouched, byte for byte.
    QCOMPARE(contentsOf(input), inputBytes);
    // Rewritten pages are compressed again.
    QCOMPARE(pdf_checks::unfilteredStreamCount(output), std::optional<int>(0));
    // The copy must be smaller only when an image object was really removed. Rows that keep all
    // image objects may grow.
    if (before->imageObjects > keptImageObjects) {
        QVERIFY2(
            QFileInfo(output).size() < inputBytes.size(),
            qPrintable(
                QStringLiteral("%1 >= %2").arg(QFileInfo(output).size()).arg(inputBytes.size())));
    }
    // Object streams in the input must survive into the copy.
    if (preparation == Preparation::ObjectStreams) {
        QVERIFY(pdf_checks::hasObjectStreams(input));
        QVERIFY(pdf_checks::hasObjectStreams(output));
    }
    // Protected as the original was: same method, same permissions.
    const std::optional<QByteArray> encryption = pdf_checks::encryption(output);
    QVERIFY(encryption.has_value());
    // Both sides are read with qpdf. The marker makes an unreadable input fail the comparison.
    QCOMPARE(*encryption, pdf_checks::encryption(input).value_or("input unreadable"));
    // For encrypted inputs, qpdf must report a revision line, so the equality above is not between
    // two unencrypted descriptions.
    if (preparation == Preparation::EncryptedEditable ||
        preparation == Preparation::EncryptedEditableRc4)
        QVERIFY2(encryption->contains("R = "), encryption->constData());
}

void TstTool::refusesInput_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<Preparation>("preparation");
    QTest::addColumn<InputState>("state");
    QTest::addColumn<QString>("reason");

    const auto present = InputState::Present;
    const auto plain = Preparation::AsWritten;
    // Each row's last column is the pattern the one-line reason must match, checked
    // case-insensitively.
    QTest::newRow("damaged") << Fixture::Damaged << plain << present << "damaged";
    QTest::newRow("zero bytes") << Fixture::ZeroBytes << plain << present << "empty";
    QTest::newRow("not a pdf") << Fixture::NotPdf << plain << present << "not a PDF";
    QTest::newRow("no pages") << Fixture::NoPages << plain << present << "no readable pages";
    QTest::newRow("page tree loop")
        << Fixture::PageTreeLoop << plain << present << "page list is damaged";
    QTest::newRow("user password")
        << Fixture::JpegImage << Preparation::UserPassword << present << "password";
    QTest::newRow("changes forbidden")
        << Fixture::JpegImage << Preparation::EncryptedNoEdit << present << "permission";
    // The library writes a copy as unreadable as the input, and says nothing.
    QTest::newRow("encryption with a wrong key length")
        << Fixture::JpegImage << Preparation::BrokenKeyLength << present
        << "encryption is damaged";
    QTest::newRow("cross-reference stream without /Size")
        << Fixture::FormXObjectImage << Preparation::ObjectStreamsWithoutSize << present
        << "damaged";
    // These rows use AsWritten, so refusalExitCode gives 1.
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
        // No permission bits at all. The child runs as nobody, so root's privileges cannot bypass
        // the missing read right.
        QVERIFY(QFile::setPermissions(input, QFileDevice::Permissions()));
        options.confinement = Confinement::Unprivileged;
        break;
    }
    // For the pipe and the folder this is empty without opening anything. The comparison
    // afterwards still shows that nothing was written to a regular input.
    const QByteArray inputBytes = contentsOf(input);
    const QStringList entriesBefore = entriesOf(m_work->path());

    const tool_process::Result result = runTool({"-draft", input, "-o", output}, options);

    QVERIFY(result.started);
    QVERIFY(!result.crashed);
    QCOMPARE(result.exitCode, refusalExitCode(preparation));
    const QString problem = oneLineProblem(result.err, reason);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // A refused input leaves the folder exactly as it was.
    QCOMPARE(entriesOf(m_work->path()), entriesBefore);
    QCOMPARE(contentsOf(input), inputBytes);
}

void TstTool::refusesOutput_data()
{
    QTest::addColumn<OutputCase>("outputCase");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing folder") << OutputCase::MissingFolder << "output folder does not exist";
    QTest::newRow("parent is a file") << OutputCase::ParentIsFile << "output folder does not exist";
    // The pattern requires "output folder" followed later on the same line by "permission denied".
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
    QTest::newRow("output is a pipe") << OutputCase::OutputIsPipe << "device, pipe or socket";
    QTest::newRow("output is a device") << OutputCase::OutputIsDevice << "device, pipe or socket";
}

void TstTool::refusesOutput()
{
    QFETCH(OutputCase, outputCase);
    QFETCH(QString, reason);

    const QString input = workPath(QStringLiteral("in.pdf"));
    QVERIFY(writeInput(Fixture::JpegImage, Preparation::AsWritten, input));
    const QByteArray inputBytes = contentsOf(input);
    // Inside "out", which does not exist yet. The MissingFolder case leaves it that way.
    QString output = workPath(QStringLiteral("out/out.pdf"));
    tool_process::Options options;
    // A disk mounted for the child alone is gone when the parent looks.
    bool outputFolderVisible = true;
    switch (outputCase) {
    case OutputCase::MissingFolder:
        break;
    case OutputCase::ParentIsFile:
        // A non-PDF file takes the folder's name, so "out/out.pdf" has a file as its parent.
        QVERIFY(writeInput(Fixture::NotPdf, Preparation::AsWritten, workPath("out")));
        break;
    case OutputCase::FolderWithoutWriteRight:
        makeOpenFolder(QStringLiteral("out"));
        // Under root the child runs as nobody, and the folder grants nobody no write right.
        options.confinement = Confinement::Unprivileged;
        break;
    case OutputCase::ReadOnlyDisk:
    case OutputCase::NoRoom:
        // The child mounts its disk over this folder in its own namespace. The parent still sees
        // the plain empty folder.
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
        // The same file reached through a "." component, which a plain string comparison would
        // miss.
        output = m_work->path() + QStringLiteral("/./in.pdf");
        break;
    case OutputCase::OutputIsPipe:
        makeOpenFolder(QStringLiteral("out"));
        // Nobody reads it: a tool that wrote to it would wait forever.
        QVERIFY(::mkfifo(QFile::encodeName(output).constData(), 0600) == 0);
        break;
    case OutputCase::OutputIsDevice:
        if (geteuid() != 0)
            QSKIP("making a device node needs root");
        makeOpenFolder(QStringLiteral("out"));
        // The numbers of a data sink, so nothing is harmed if it were written.
        QVERIFY(::mknod(QFile::encodeName(output).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0);
        break;
    case OutputCase::ExistingOutputImmutable:
        makeOpenFolder(QStringLiteral("out"));
        QVERIFY(writeInput(Fixture::NotPdf, Preparation::AsWritten, output));
        // Immutable files need chattr and a file system that supports the flag. Without either,
        // the row is skipped.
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
    // For a missing or non-folder "out" this is an empty list, which the comparison afterwards
    // expects to stay empty.
    const QStringList outEntriesBefore = entriesOf(workPath(QStringLiteral("out")));

    const tool_process::Result result = runTool({"-draft", input, "-o", output}, options);

    QVERIFY(result.started);
    QVERIFY(!result.crashed);
    // The child could not set its disk up (197, see tool_process), which happens without root. The
    // row is skipped rather than judged.
    if (result.exitCode == tool_process::ConfinementUnavailable)
        QSKIP("mounting a disk for one process needs root");
    QCOMPARE(result.exitCode, 1);
    const QString problem = oneLineProblem(result.err, reason);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(contentsOf(input), inputBytes);
    QCOMPARE(entriesOf(m_work->path()), entriesBefore);
    // A disk mounted for the child alone is invisible here, so its contents cannot be compared.
    if (outputFolderVisible)
        QCOMPARE(entriesOf(workPath(QStringLiteral("out"))), outEntriesBefore);
    // Left as it was, not replaced by a file.
    struct stat status;
    // The pipe and the device node must still be what they were, not replaced by a regular file.
    if (outputCase == OutputCase::OutputIsPipe)
        QVERIFY(::lstat(QFile::encodeName(output).constData(), &status) == 0 &&
                S_ISFIFO(status.st_mode));
    if (outputCase == OutputCase::OutputIsDevice)
        QVERIFY(::lstat(QFile::encodeName(output).constData(), &status) == 0 &&
                S_ISCHR(status.st_mode));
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
    // Empty names count as missing arguments.
    QTest::newRow("empty input") << QStringList{"-draft", "", "-o", "out.pdf"};
    QTest::newRow("empty output") << QStringList{"-draft", "in.pdf", "-o", ""};
    QTest::newRow("help") << QStringList{"--help"};
    QTest::newRow("unknown option")
        << QStringList{"-draft", "--pasword-fd", "0", "in.pdf", "-o", "out.pdf"};
    QTest::newRow("descriptor without number")
        << QStringList{"-draft", "--password-fd", "in.pdf", "-o", "out.pdf"};
    QTest::newRow("descriptor not a number")
        << QStringList{"-draft", "--password-fd", "x3", "in.pdf", "-o", "out.pdf"};
    // Descriptor numbers must be non-negative. Standard output, descriptor 1, is refused too.
    QTest::newRow("negative descriptor")
        << QStringList{"-draft", "--password-fd", "-3", "in.pdf", "-o", "out.pdf"};
    QTest::newRow("descriptor of standard output")
        << QStringList{"-draft", "--password-fd", "1", "in.pdf", "-o", "out.pdf"};
    QTest::newRow("two descriptors") << QStringList{
        "-draft", "--password-fd", "0", "--password-fd", "0", "in.pdf", "-o", "out.pdf"};
    // Options are taken only before IN.
    QTest::newRow("option after IN")
        << QStringList{"-draft", "in.pdf", "--allow-restricted", "-o", "out.pdf"};
}

void TstTool::rejectsUsage()
{
    QFETCH(QStringList, arguments);
    QVERIFY(writeInput(Fixture::JpegImage, Preparation::AsWritten, workPath("in.pdf")));
    tool_process::Options options;
    // The relative "in.pdf" in the rows resolves to a real file here, so each refusal comes from
    // the arguments alone.
    options.workingDirectory = m_work->path();

    const tool_process::Result result = runTool(arguments, options);

    QVERIFY(result.started);
    QVERIFY(!result.crashed);
    // Usage errors exit with 2, and standard error must begin with the usage line.
    QCOMPARE(result.exitCode, 2);
    const QString problem =
        oneLineProblem(result.err, QStringLiteral("^usage: cpdf -draft IN -o OUT"));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Nothing is written for a usage error.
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
    // Names that look like options. They reach the tool as ordinary relative names.
    QTest::newRow("leading dashes") << ""
                                    << "-draft"
                                    << "-o";
    QTest::newRow("newline") << ""
                             << "two\nlines.pdf"
                             << "two\nlines_NoImg.pdf";
    // If any of these names went through a shell, a file "x" would appear and the folder
    // comparison would fail.
    QTest::newRow("shell signs") << ""
                                 << "$(touch x);`id`|&.pdf"
                                 << "*?[a]>_NoImg.pdf";
    QTest::newRow("backslash") << ""
                               << "a\\b.pdf"
                               << "a\\b_NoImg.pdf";
    QTest::newRow("cyrillic") << "" << QString::fromUtf8("отчёт.pdf")
                              << QString::fromUtf8("отчёт_NoImg.pdf");
    // The folder itself has a name beyond ASCII, with a blank.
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

    // An empty folder column means the work folder itself.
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
    // Sorted so the list compares with entriesOf, which sorts by name.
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
    // A non-PDF file already sits at the output name. The tool must replace it, not refuse and not
    // append.
    QVERIFY(writeInput(Fixture::NotPdf, Preparation::AsWritten, output));

    const tool_process::Result result = runTool({"-draft", input, "-o", output});

    QVERIFY2(result.exitCode == 0, result.err.constData());
    QCOMPARE(pdf_checks::imageCount(output), std::optional<int>(0));
    COMPARE_WITH_INPUT(pageCount);
    // The replacement leaves no temporary file behind.
    QCOMPARE(entriesOf(m_work->path()), QStringList({"in.pdf", "out.pdf"}));
}

void TstTool::resourcesHoldTheBuiltTools_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QString>("source");

    QTest::newRow("32-bit") << QStringLiteral(":/CUSTOM/101")
                            << QStringLiteral(TARNWELL_TOOL_RESOURCE_101);
    QTest::newRow("64-bit") << QStringLiteral(":/CUSTOM/102")
                            << QStringLiteral(TARNWELL_TOOL_RESOURCE_102);
}

void TstTool::resourcesHoldTheBuiltTools()
{
    QFETCH(QString, resource);
    QFETCH(QString, source);

    // The path starting with ":/" is read from the test's compiled-in Qt resources. An empty
    // result means the resource is missing.
    const QByteArray carried = contentsOf(resource);
    QVERIFY2(!carried.isEmpty(), qPrintable(resource + " is missing"));
    // Compared with the build's file at the path the build defines.
    QCOMPARE(carried, contentsOf(source));
}

void TstTool::runsWithoutItsFolder_data()
{
    QTest::addColumn<QString>("origin");

    QTest::newRow("bundle copy") << toolPath;
    QTest::newRow("resource 101") << QStringLiteral(":/CUSTOM/101");
    QTest::newRow("resource 102") << QStringLiteral(":/CUSTOM/102");
}

void TstTool::runsWithoutItsFolder()
{
    QFETCH(QString, origin);

    const QByteArray tool = contentsOf(origin);
    // Only a resource identical to the bundle is meant to run here. Another build is skipped
    // rather than judged.
    if (tool != contentsOf(toolPath))
        QSKIP("this resource carries another build than the bundle");
    // A folder with the tool alone: nothing to resolve the library from.
    const QString alone = makeOpenFolder(QStringLiteral("alone"));
    const QString copy = alone + QStringLiteral("/cpdf");
    QFile file(copy);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(tool), tool.size());
    file.close();
    // Owner-only permissions are enough: this process runs the copy itself, without confinement.
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                QFileDevice::ExeOwner));
    const QString input = workPath(QStringLiteral("in.pdf"));
    const QString output = workPath(QStringLiteral("out.pdf"));
    QVERIFY(writeInput(Fixture::JpegImage, Preparation::AsWritten, input));
    tool_process::Options options;
    // The working folder holds nothing but the copy.
    options.workingDirectory = alone;

    const tool_process::Result result =
        tool_process::run(copy, {"-draft", input, "-o", output}, options);

    QVERIFY2(result.exitCode == 0, result.err.constData());
    QCOMPARE(pdf_checks::imageCount(output), std::optional<int>(0));
    // The run adds nothing to the tool's own folder.
    QCOMPARE(entriesOf(alone), QStringList{"cpdf"});
}

void TstTool::endsOnCraftedFiles_data()
{
    QTest::addColumn<Fixture>("fixture");
    QTest::addColumn<quint64>("memoryLimit"); // address space the tool is given
    QTest::addColumn<QString>("reason");

    // 2 << 30 bytes, 2 GiB: enough that the tool's own limits, not the memory given, end these
    // rows.
    const quint64 ample = quint64(2) << 30;
    QTest::newRow("deeply nested")
        << Fixture::DeeplyNested << ample << "nested more than 500 levels";
    QTest::newRow("deep page tree")
        << Fixture::DeepPageTree << ample << "page list is nested more than 256 levels";
    QTest::newRow("millions of objects")
        << Fixture::ManyObjects << ample << "more than 2000000 objects";
    QTest::newRow("millions of objects, few declared")
        << Fixture::ManyObjectsFewDeclared << ample << "more than 2000000 objects";
    QTest::newRow("content inflating to gigabytes")
        << Fixture::InflationBomb << ample << "more than 512 MB of drawing instructions";
    QTest::newRow("pages inflating to gigabytes in all")
        << Fixture::InflatingPages << ample << "more than 4096 MB of drawing instructions in all";
    // Below its own limits the memory it is given runs out first.
    QTest::newRow("content inflating past the memory given")
        << Fixture::InflationBomb << (quint64(200) << 20)
        << "^The file is too large for the memory available\\.$";
}

// Each ends with its reason, within a fraction of the time and memory given
// here, instead of running on or swapping.
void TstTool::endsOnCraftedFiles()
{
    QFETCH(Fixture, fixture);
    QFETCH(quint64, memoryLimit);
    QFETCH(QString, reason);

    const QString input = workPath(QStringLiteral("in.pdf"));
    const QString output = workPath(QStringLiteral("out.pdf"));
    QVERIFY(writeInput(fixture, Preparation::AsWritten, input));
    const QByteArray inputBytes = contentsOf(input);
    tool_process::Options options;
    options.memoryLimit = memoryLimit;
    // Sixty seconds, half of the default, bounds how long the tool may run before it is called
    // timed out.
    options.timeoutMs = 60000;

    const tool_process::Result result = runTool({"-draft", input, "-o", output}, options);

    QVERIFY(result.started);
    // A timeout also counts as a crash (see Options), so it is checked first for the clearer
    // message.
    QVERIFY2(!result.timedOut, "the tool ran on past its time");
    QVERIFY(!result.crashed);
    QCOMPARE(result.exitCode, 1);
    const QString problem = oneLineProblem(result.err, reason);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Nothing but the input remains: no output and no temporary file.
    QCOMPARE(entriesOf(m_work->path()), QStringList{"in.pdf"});
    QCOMPARE(contentsOf(input), inputBytes);
}

void TstTool::finishesOnSharedContent_data()
{
    QTest::addColumn<Fixture>("fixture");

    QTest::newRow("pages listing the same parts, image") << Fixture::SharedContentParts;
    QTest::newRow("pages listing the same parts, inline image")
        << Fixture::SharedContentPartsInline;
}

// Content that many pages list is read once: the tool finishes in a moment
// (the time given is a generous bound) instead of reading it page by page.
void TstTool::finishesOnSharedContent()
{
    QFETCH(Fixture, fixture);

    const QString input = workPath(QStringLiteral("in.pdf"));
    const QString output = workPath(QStringLiteral("out.pdf"));
    QVERIFY(writeInput(fixture, Preparation::AsWritten, input));
    // The first pages suffice to see what is drawn; all of them take long.
    const auto imagesOfFirstPages = [](const QString& pdf) -> std::optional<int> {
        const pdf_checks::CommandResult listed =
            pdf_checks::runCommand(QStringLiteral("pdfimages"), {"-list", "-l", "2", pdf});
        if (listed.exitCode != 0)
            return std::nullopt;
        // Four trimmed lines mean 4 - 2 = 2 images. qMax keeps the count at zero when fewer lines
        // come back.
        return int(qMax<qsizetype>(0, listed.out.trimmed().split('\n').size() - 2));
    };
    QCOMPARE(imagesOfFirstPages(input), std::optional<int>(2));
    tool_process::Options options;
    // Thirty seconds, a generous bound for content read once.
    options.timeoutMs = 30000;

    const tool_process::Result result = runTool({"-draft", input, "-o", output}, options);

    QVERIFY(result.started);
    QVERIFY2(!result.timedOut, "the tool ran on past its time");
    QVERIFY(!result.crashed);
    QVERIFY2(result.exitCode == 0, result.err.constData());
    QCOMPARE(imagesOfFirstPages(output), std::optional<int>(0));
    const std::optional<pdf_checks::Census> after = pdf_checks::census(output);
    QVERIFY(after.has_value());
    // No image object is left anywhere, including on the pages not listed.
    QCOMPARE(after->imageObjects, 0);
    COMPARE_WITH_INPUT(pageCount);
}

void TstTool::fullDiskLeavesNothing_data()
{
    QTest::addColumn<bool>("earlierOutput");

    QTest::newRow("no earlier output") << false;
    QTest::newRow("earlier output kept") << true;
}

// A disk that fills up while the tool writes: nothing under OUT's name but
// what was there, and no temporary file.
void TstTool::fullDiskLeavesNothing()
{
    QFETCH(bool, earlierOutput);
    // The tmpfs is mounted in the test's own namespace, which needs root.
    if (geteuid() != 0)
        QSKIP("mounting a small disk needs root");

    const QString input = workPath(QStringLiteral("in.pdf"));
    QVERIFY(writeInput(Fixture::JpegImage, Preparation::AsWritten, input));
    const QString disk = makeOpenFolder(QStringLiteral("disk"));
    // Two pages of 4 KiB: room for the temporary file to start, not to end.
    QVERIFY2(::mount("tarnwell-test", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=8k") ==
                 0,
             "a tmpfs could not be mounted");
    // MNT_DETACH unmounts even while something is busy on it. The guard runs on every return
    // below.
    const auto unmount =
        qScopeGuard([&] { ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH); });
    const QString output = disk + QStringLiteral("/out.pdf");
    const QByteArray earlier = "earlier result";
    if (earlierOutput) {
        QFile file(output);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(earlier), earlier.size());
    }
    // Taken after any earlier output is written, so that file counts as already present.
    const QStringList entriesBefore = entriesOf(disk);

    const tool_process::Result result = runTool({"-draft", input, "-o", output});

    QVERIFY(result.started);
    QVERIFY(!result.crashed);
    QCOMPARE(result.exitCode, 1);
    const QString problem = oneLineProblem(result.err, QStringLiteral("no room"));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Only the earlier entries remain: no partial output and no temporary file.
    QCOMPARE(entriesOf(disk), entriesBefore);
    // The earlier output keeps its bytes; the failed run did not truncate it.
    if (earlierOutput)
        QCOMPARE(contentsOf(output), earlier);
}

void TstTool::keepsInputPermissions_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("umask");

    QTest::newRow("0600") << 0600 << 022;
    QTest::newRow("0640") << 0640 << 022;
    // The mode must match exactly: 0644 under umask 077 stays 0644, not 0600.
    QTest::newRow("0644 under umask 077") << 0644 << 077;
    // 0400 under umask 000 stays 0400; the copy does not widen to 0666.
    QTest::newRow("0400 under umask 000") << 0400 << 000;
}

// Like cp: the copy is no more open than the original, whatever the umask.
void TstTool::keepsInputPermissions()
{
    QFETCH(int, mode);
    QFETCH(int, umask);

    const QString input = workPath(QStringLiteral("in.pdf"));
    const QString output = workPath(QStringLiteral("out.pdf"));
    QVERIFY(writeInput(Fixture::JpegImage, Preparation::AsWritten, input));
    QVERIFY(::chmod(QFile::encodeName(input).constData(), mode_t(mode)) == 0);
    // Set in this process, so the child inherits it.
    const mode_t previous = ::umask(mode_t(umask));
    // Restored on every return, so the umask cannot leak into later rows.
    const auto restore = qScopeGuard([previous] { ::umask(previous); });

    const tool_process::Result result = runTool({"-draft", input, "-o", output});

    QVERIFY2(result.exitCode == 0, result.err.constData());
    struct stat status;
    QVERIFY(::stat(QFile::encodeName(output).constData(), &status) == 0);
    // 07777 drops the file-type bits and keeps permissions and the special bits.
    QCOMPARE(int(status.st_mode & 07777), mode);
}

void TstTool::stoppedToolLeavesNothing_data()
{
    QTest::addColumn<int>("signal");
    // What the program's end sends the tool, a logout, and Ctrl+C.
    QTest::newRow("terminate") << int(SIGTERM);
    QTest::newRow("hang-up") << int(SIGHUP);
    QTest::newRow("interrupt") << int(SIGINT);
}

// Asked to stop while it writes, the tool removes its unfinished file.
void TstTool::stoppedToolLeavesNothing()
{
    QFETCH(int, signal);
    const QString input = workPath(QStringLiteral("in.pdf"));
    const QString output = workPath(QStringLiteral("out.pdf"));
    // Long enough to be caught writing.
    QVERIFY(tarnwell::pdf_fixtures::writeFixture(Fixture::TextOnly, input, 20000));
    const QByteArray inputBytes = contentsOf(input);
    // Started directly rather than through run, so the signal can be sent while the tool is still
    // running.
    QProcess tool;
    tool.start(toolPath, {"-draft", input, "-o", output});
    QVERIFY(tool.waitForStarted());
    // The temporary file carries the tool's process id in its name, so a file from another run
    // cannot match.
    const QString pattern = QStringLiteral(".cpdf-*-%1-*.tmp").arg(tool.processId());
    bool caught = false;
    QElapsedTimer clock;
    clock.start();
    while (!caught && tool.state() == QProcess::Running && clock.elapsed() < 60000) {
        // Hidden must be listed, because the temporary file's name starts with a dot.
        if (!QDir(m_work->path()).entryList({pattern}, QDir::Files | QDir::Hidden).isEmpty()) {
            // Held still, so the signal comes while the file is being written.
            ::kill(pid_t(tool.processId()), SIGSTOP);
            ::kill(pid_t(tool.processId()), signal);
            ::kill(pid_t(tool.processId()), SIGCONT);
            caught = true;
        } else {
            // Looks again every half millisecond, for at most sixty seconds in total.
            QThread::usleep(500);
        }
    }
    QVERIFY2(caught, "the tool was never seen writing");
    QVERIFY(tool.waitForFinished(30000));
    // The tool must end by the signal itself, not with a normal exit code.
    QCOMPARE(tool.exitStatus(), QProcess::CrashExit);
    // Neither the temporary file nor a partial output is left.
    QCOMPARE(entriesOf(m_work->path()), QStringList{"in.pdf"});
    QCOMPARE(contentsOf(input), inputBytes);
}

void TstTool::findsHeaderInFirstKilobyte_data()
{
    QTest::addColumn<QByteArray>("before"); // bytes put before the PDF
    QTest::addColumn<bool>("wholePdf");     // the PDF follows (or only its first line)
    QTest::addColumn<QString>("reason");    // empty: processed

    QTest::newRow("mail headers") << QByteArray("From: ada@example.org\r\nSubject: report\r\n"
                                                "Content-Type: application/pdf\r\n\r\n")
                                  << true << QString();
    QTest::newRow("web headers") << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/pdf"
                                               "\r\n\r\n")
                                 << true << QString();
    // Six bytes with a NUL among them, so the length is given explicitly.
    QTest::newRow("a few bytes of junk") << QByteArray("\x00\x07junk", 6) << true << QString();
    // The header then starts at offset 1000, inside the first 1024 bytes.
    QTest::newRow("1000 bytes") << QByteArray(1000, 'x') << true << QString();
    // The header starts at 1100, past the first kilobyte, so the file is refused.
    QTest::newRow("past the first kilobyte") << QByteArray(1100, 'x') << true << "not a PDF";
    // With wholePdf false only these bytes are written and no PDF follows.
    QTest::newRow("png") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << false << "not a PDF";
    QTest::newRow("gzip") << QByteArray("\x1f\x8b\x08\x00\0\0\0\0\x02\x03", 10) << false
                          << "not a PDF";
    QTest::newRow("html") << QByteArray("<!DOCTYPE html><html><body>Not here</body></html>\n")
                          << false << "not a PDF";
    // A zero-byte file, refused as empty.
    QTest::newRow("empty") << QByteArray() << false << "empty";
}

// Readers accept a PDF whose header lies anywhere in its first kilobyte;
// other files are still refused with their reason.
void TstTool::findsHeaderInFirstKilobyte()
{
    QFETCH(QByteArray, before);
    QFETCH(bool, wholePdf);
    QFETCH(QString, reason);

    const QString pdf = workPath(QStringLiteral("plain.pdf"));
    const QString input = workPath(QStringLiteral("in.pdf"));
    const QString output = workPath(QStringLiteral("out.pdf"));
    // Cross-reference streams, whose offsets count from the header.
    QVERIFY(writeInput(Fixture::JpegImage, Preparation::ObjectStreams, pdf));
    {
        // The block closes the file before the tool runs, so every byte is on disk.
        QFile file(input);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
        if (wholePdf)
            file.write(contentsOf(pdf));
    }
    // Removed, so only the input remains for the folder comparison on refusal.
    QVERIFY(QFile::remove(pdf));

    const tool_process::Result result = runTool({"-draft", input, "-o", output});

    QVERIFY(result.started);
    QVERIFY(!result.crashed);
    if (reason.isEmpty()) {
        QVERIFY2(result.exitCode == 0, result.err.constData());
        QCOMPARE(pdf_checks::imageCount(output), std::optional<int>(0));
        QCOMPARE(pdf_checks::pictures(output), std::optional<QStringList>(QStringList()));
        COMPARE_WITH_INPUT(pageCount);
        COMPARE_WITH_INPUT(text);
        QVERIFY(pdf_checks::qpdfCheckPasses(output));
    } else {
        QCOMPARE(result.exitCode, 1);
        const QString problem = oneLineProblem(result.err, reason);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(entriesOf(m_work->path()), QStringList{"in.pdf"});
    }
}

// Contents in parts, one of which cannot be decoded: the others are still
// cleaned (an inline image in one goes), the undecodable one is copied.
void TstTool::cleansReadablePartsBesideUndecodable()
{
    const QString input = workPath(QStringLiteral("in.pdf"));
    const QString output = workPath(QStringLiteral("out.pdf"));
    QVERIFY(writeInput(Fixture::UndecodableContentPart, Preparation::AsWritten, input));
    // One inline image in one part; the undecodable part holds no picture of its own.
    QCOMPARE(pdf_checks::pictures(input),
             std::optional<QStringList>(QStringList{"obj:5 0 R: inline image"}));

    const tool_process::Result result = runTool({"-draft", input, "-o", output});

    QVERIFY2(result.exitCode == 0, result.err.constData());
    QCOMPARE(pdf_checks::pictures(output), std::optional<QStringList>(QStringList()));
    QCOMPARE(pdf_checks::imageCount(output), std::optional<int>(0));
    COMPARE_WITH_INPUT(text);
    // The undecodable part is there as it was.
    const pdf_checks::CommandResult shown = pdf_checks::runCommand(
        QStringLiteral("qpdf"), {"--qdf", "--object-streams=disable", output, "-"});
    // The undecodable part is copied with its unknown filter, and the readable text part remains.
    QVERIFY(shown.out.contains("/Filter /NoSuchDecode"));
    QVERIFY(shown.out.contains("(Contents in three parts) Tj"));
}

// Metadata that holds a thumbnail but is not well-formed XML cannot be cut
// exactly: it gives way to an empty packet, well-formed, without pictures.
void TstTool::replacesUnreadableMetadataHoldingPictures()
{
    const QString input = workPath(QStringLiteral("in.pdf"));
    const QString output = workPath(QStringLiteral("out.pdf"));
    QVERIFY(writeInput(Fixture::XmpThumbnails, Preparation::AsWritten, input));
    {
        QFile file(input);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // An end tag the input's metadata is known to hold.
        const qsizetype at = bytes.indexOf("</dc:creator>");
        QVERIFY(at > 0);
        // Same length, so no offset moves: an end tag that matches nothing.
        bytes.replace(at, 13, "</dc:creatox>");
        QVERIFY(file.seek(0) && file.write(bytes) == bytes.size());
    }
    // The packet is no longer well-formed XML.
    QVERIFY(!metadataFacts(input).has_value());
    // The picture checker still finds the thumbnail in the broken packet.
    QVERIFY(!pdf_checks::pictures(input).value_or(QStringList()).isEmpty());

    const tool_process::Result result = runTool({"-draft", input, "-o", output});

    QVERIFY2(result.exitCode == 0, result.err.constData());
    QCOMPARE(pdf_checks::pictures(output), std::optional<QStringList>(QStringList()));
    const auto facts = metadataFacts(output);
    // Every packet of the copy must parse as XML.
    QVERIFY2(facts.has_value(), "metadata left that is not well-formed");
    COMPARE_WITH_INPUT(text);
    QVERIFY(pdf_checks::qpdfCheckPasses(output));
}

void TstTool::refusesSparseFileAtOnce_data()
{
    // Bytes written at this spacing into the holes; 0: none.
    QTest::addColumn<int>("spacing");

    QTest::newRow("holes only") << 0;
    // A quarter of it on the disk, in more pieces than the tool looks at.
    QTest::newRow("a byte every 16 KiB") << (16 << 10);
}

// A 2 GiB file of holes behind a PDF header: given ten seconds of processor
// time and 1 GB of address space (reading it for objects took 48 s), the
// tool names it for what it is.
void TstTool::refusesSparseFileAtOnce()
{
    QFETCH(int, spacing);
    const QString input = workPath(QStringLiteral("in.pdf"));
    const QString output = workPath(QStringLiteral("out.pdf"));
    QVERIFY(writeInput(Fixture::TextOnly, Preparation::AsWritten, input));
    const qint64 pdfSize = QFileInfo(input).size();
    // Extends the file to 2 GiB; everything past the PDF is a hole.
    QVERIFY(::truncate(QFile::encodeName(input).constData(), off_t(2) << 30) == 0);
    if (spacing > 0) {
        QFile file(input);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Starts at the first multiple of spacing past the PDF. A 5000-byte PDF with 16384 spacing
        // starts at 16384.
        for (qint64 at = (pdfSize / spacing + 1) * spacing; at < (qint64(2) << 30); at += spacing)
            QVERIFY(file.seek(at) && file.write("x", 1) == 1);
    }
    struct stat status;
    QVERIFY(::stat(QFile::encodeName(input).constData(), &status) == 0);
    // st_blocks counts 512-byte units. More than 1 GiB allocated means the file system filled the
    // holes, so the row is skipped.
    if (quint64(status.st_blocks) * 512 > quint64(1) << 30)
        QSKIP("this file system does not keep files sparse");
    tool_process::Options options;
    // Ten seconds of processor time and 1 GiB of address space: far less than reading the whole
    // file would need.
    options.cpuSeconds = 10;
    options.memoryLimit = quint64(1) << 30;

    const tool_process::Result result = runTool({"-draft", input, "-o", output}, options);

    QVERIFY(result.started);
    QVERIFY(!result.crashed);
    QCOMPARE(result.exitCode, 1);
    const QString problem = oneLineProblem(result.err, QStringLiteral("sparse file"));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Refused outright, with nothing written.
    QCOMPARE(entriesOf(m_work->path()), QStringList{"in.pdf"});
}

void TstTool::boundedOnCraftedMarkup_data()
{
    QTest::addColumn<Fixture>("fixture");

    // Read as one, the stream took gigabytes.
    QTest::newRow("XFA naming one large stream 40 times") << Fixture::XfaRepeatedStream;
    // Expanded, the entities took 25 s and 730 MB.
    QTest::newRow("ten XMP packets of DTD entities") << Fixture::XmpEntityExpansion;
}

// Markup crafted to cost much to read is processed, its pictures gone,
// within ten seconds of processor time and 1 GB of address space.
void TstTool::boundedOnCraftedMarkup()
{
    QFETCH(Fixture, fixture);
    const QString input = workPath(QStringLiteral("in.pdf"));
    const QString output = workPath(QStringLiteral("out.pdf"));
    QVERIFY(writeInput(fixture, Preparation::AsWritten, input));
    // The fixture's pictures must be visible, so removing them is what gets tested.
    QVERIFY(!pdf_checks::pictures(input).value_or(QStringList()).isEmpty());
    tool_process::Options options;
    options.cpuSeconds = 10;
    options.memoryLimit = quint64(1) << 30;

    const tool_process::Result result = runTool({"-draft", input, "-o", output}, options);

    QVERIFY(result.started);
    // A crash here means the processor or memory limit killed the tool.
    QVERIFY2(!result.crashed, "killed at a bound");
    QVERIFY2(result.exitCode == 0, result.err.constData());
    QCOMPARE(pdf_checks::pictures(output), std::optional<QStringList>(QStringList()));
    QVERIFY(pdf_checks::qpdfCheckPasses(output));
}

void TstTool::objectStreamsUnlessPdfA1_data()
{
    QTest::addColumn<QByteArray>("part"); // the PDF/A part the metadata declares
    QTest::addColumn<bool>("objectStreams");

    QTest::newRow("PDF/A-2") << QByteArray("2") << true;
    // PDF/A-1 forbids object streams.
    QTest::newRow("PDF/A-1") << QByteArray("1") << false;
}

// Copies are written with object streams, smaller, except where the input
// declares PDF/A-1.
void TstTool::objectStreamsUnlessPdfA1()
{
    QFETCH(QByteArray, part);
    QFETCH(bool, objectStreams);
    const QString input = workPath(QStringLiteral("in.pdf"));
    const QString output = workPath(QStringLiteral("out.pdf"));
    QVERIFY(writeInput(Fixture::XmpThumbnails, Preparation::AsWritten, input));
    {
        QFile file(input);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // "<pdfaid:part>" is 13 bytes, so at + 13 is the digit itself.
        const qsizetype at = bytes.indexOf("<pdfaid:part>2<");
        QVERIFY(at > 0);
        // Same length, so no offset moves.
        bytes.replace(at + 13, 1, part);
        QVERIFY(file.seek(0) && file.write(bytes) == bytes.size());
    }
    // The input has no object streams, so any in the copy are the tool's own.
    QVERIFY(!pdf_checks::hasObjectStreams(input));

    const tool_process::Result result = runTool({"-draft", input, "-o", output});

    QVERIFY2(result.exitCode == 0, result.err.constData());
    QCOMPARE(pdf_checks::hasObjectStreams(output), objectStreams);
    QCOMPARE(pdf_checks::pictures(output), std::optional<QStringList>(QStringList()));
    QVERIFY(pdf_checks::qpdfCheckPasses(output));
    COMPARE_WITH_INPUT(text);
}

// A large file written whole (an 80 MB attachment of random bytes) is no
// sparse file: processed, the attachment kept.
void TstTool::processesLargeWrittenFile()
{
    const QString input = workPath(QStringLiteral("in.pdf"));
    const QString output = workPath(QStringLiteral("out.pdf"));
    // 80 << 20 bytes, 80 MiB.
    QByteArray noise(80 << 20, '\0');
    quint32 state = 7;
    for (char& byte : noise) {
        // A fixed seed, so every run gets the same bytes. Each byte is taken from the top of the
        // state.
        state = state * 1103515245u + 12345u;
        byte = char(state >> 24);
    }
    QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    QList<qsizetype> offsets;
    // The object number is the count after appending, so the first object added is 1.
    const auto add = [&](const QByteArray& body) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    // Object 1 holds the noise as an unfiltered embedded file.
    add("<< /Type /EmbeddedFile /Length " + QByteArray::number(noise.size()) + " >>\nstream\n" +
        noise + "\nendstream");
    // Object 2, the catalog, names the attachment. Its page tree is object 3 and the page is
    // object 4.
    add("<< /Type /Catalog /Pages 3 0 R /Names << /EmbeddedFiles << /Names [(noise.bin) "
        "<< /Type /Filespec /F (noise.bin) /EF << /F 1 0 R >> >>] >> >> >>");
    add("<< /Type /Pages /Kids [4 0 R] /Count 1 >>");
    add("<< /Type /Page /Parent 3 0 R /MediaBox [0 0 612 792] >>");
    const qsizetype xref = pdf.size();
    // Five entries: the free head plus four objects. Each line is 20 bytes (10 digits, space, 5
    // digits, space, a letter and CR LF), as the fixed-width table needs.
    pdf += "xref\n0 5\n0000000000 65535 f\r\n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n\r\n";
    pdf +=
        "trailer\n<< /Size 5 /Root 2 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    {
        QFile file(input);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(pdf), pdf.size());
    }
    // The 80 MiB buffer is released before the tool runs; noise is kept for the comparison.
    pdf.clear();
    // qpdf must accept the hand-written file, so a refusal would be the tool's own.
    QVERIFY(pdf_checks::qpdfCheckPasses(input));

    const tool_process::Result result = runTool({"-draft", input, "-o", output});

    QVERIFY2(result.exitCode == 0, result.err.constData());
    // The attachment is the only one, and its bytes are unchanged.
    QCOMPARE(pdf_checks::attachmentData(output), std::optional<QList<QByteArray>>({noise}));
}

// N pages with resources of their own naming one dictionary of N XObject
// names: read per dictionary, 8,000 pages take seconds and under 100 MB;
// read per page they took minutes and gigabytes. The bounds given here
// (500 MB of address space, 60 s of processor time) end the latter.
void TstTool::linearInPagesTimesNames()
{
    const QString input = workPath(QStringLiteral("in.pdf"));
    const QString output = workPath(QStringLiteral("out.pdf"));
    QVERIFY(writeInput(Fixture::PagesTimesNames, Preparation::AsWritten, input));
    // More than 2 MB, large enough to tell the two ways of reading apart.
    QVERIFY(QFileInfo(input).size() > 2000000);
    tool_process::Options options;
    // 500 << 20 bytes, 500 MiB of address space.
    options.memoryLimit = quint64(500) << 20;
    options.cpuSeconds = 60;

    const tool_process::Result result = runTool({"-draft", input, "-o", output}, options);

    QVERIFY(result.started);
    QVERIFY(!result.crashed);
    QVERIFY2(result.exitCode == 0, result.err.constData());
    const std::optional<pdf_checks::Census> after = pdf_checks::census(output);
    QVERIFY(after.has_value());
    QCOMPARE(after->imageObjects, 0);
    // Every one of the 8000 pages survives.
    QCOMPARE(pdf_checks::pageCount(output), std::optional<int>(8000));
}

// With `ulimit -t 2` (hard as soft) the kernel would kill the tool without a
// word at the limit; it keeps a second for itself and says why it stops.
void TstTool::speaksBeforeHardProcessorLimit()
{
    const QString input = workPath(QStringLiteral("in.pdf"));
    const QString output = workPath(QStringLiteral("out.pdf"));
    // Gigabytes to inflate: far more than two seconds of work.
    QVERIFY(writeInput(Fixture::InflatingPages, Preparation::AsWritten, input));
    tool_process::Options options;
    // Hard and soft limits are both 2 s (see Options.cpuSeconds).
    options.cpuSeconds = 2;

    const tool_process::Result result = runTool({"-draft", input, "-o", output}, options);

    QVERIFY(result.started);
    // The tool must stop itself with a reason instead of being killed by the kernel.
    QVERIFY2(!result.crashed, "killed without a reason");
    QCOMPARE(result.exitCode, 1);
    const QString problem = oneLineProblem(result.err, QStringLiteral("more processing time"));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Nothing but the input remains.
    QCOMPARE(entriesOf(m_work->path()), QStringList{"in.pdf"});
}

void TstTool::outputFolderMovedWhileWriting_data()
{
    QTest::addColumn<bool>("replacedByLink"); // a symbolic link takes the folder's name

    QTest::newRow("folder moved away") << false;
    QTest::newRow("folder replaced by a link to another") << true;
}

// The folder the tool opened is moved while it writes: the copy lands in
// that folder or nowhere (here: nowhere, with the reason), never through a
// link put in its place, and no unfinished file stays anywhere.
void TstTool::outputFolderMovedWhileWriting()
{
    QFETCH(bool, replacedByLink);

    const QString input = workPath(QStringLiteral("in.pdf"));
    QVERIFY(tarnwell::pdf_fixtures::writeFixture(Fixture::TextOnly, input, 20000));
    const QString folder = makeOpenFolder(QStringLiteral("out"));
    const QString moved = workPath(QStringLiteral("moved"));
    const QString elsewhere = makeOpenFolder(QStringLiteral("elsewhere"));
    const QString output = folder + QStringLiteral("/out.pdf");
    QProcess tool;
    tool.start(toolPath, {"-draft", input, "-o", output});
    QVERIFY(tool.waitForStarted());
    // The temporary file appears inside the output folder, so that is where to look.
    const QString pattern = QStringLiteral(".cpdf-*-%1-*.tmp").arg(tool.processId());
    bool caught = false;
    QElapsedTimer clock;
    clock.start();
    while (!caught && tool.state() == QProcess::Running && clock.elapsed() < 60000) {
        if (!QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden).isEmpty()) {
            // Held still while the folder goes.
            ::kill(pid_t(tool.processId()), SIGSTOP);
            // Moved while the tool is stopped, so it resumes with the folder gone from its name.
            QVERIFY(QDir().rename(folder, moved));
            if (replacedByLink)
                QVERIFY(QFile::link(elsewhere, folder));
            ::kill(pid_t(tool.processId()), SIGCONT);
            caught = true;
        } else {
            QThread::usleep(500);
        }
    }
    QVERIFY2(caught, "the tool was never seen writing");
    QVERIFY(tool.waitForFinished(120000));
    // The tool ends on its own, with exit code 1 and a reason.
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), 1);
    const QString problem =
        oneLineProblem(tool.readAllStandardError(), QStringLiteral("moved or replaced"));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The moved folder keeps no temporary file, and nothing reached the other folder through the
    // link.
    QCOMPARE(entriesOf(moved), QStringList());
    QCOMPARE(entriesOf(elsewhere), QStringList());
}

namespace
{

// How a protected input is made: qpdf's --encrypt arguments after the
// passwords (key length, then permissions).
struct Encryption {
    // Used in the data rows' names.
    const char* name;
    QStringList arguments;
    // The same key length and print permission with changes forbidden, for rows that need a
    // restricted file.
    QStringList restricted; // the same, changes forbidden
};

const QList<Encryption>& encryptions()
{
    // Each with permissions of its own that still allow changes, so that
    // keeping them is seen.
    static const QList<Encryption> all = {
        {"RC4-40", {"40", "--print=n", "--extract=n"}, {"40", "--print=n", "--modify=n"}},
        {"RC4-128",
         {"128", "--use-aes=n", "--print=low", "--extract=n"},
         {"128", "--use-aes=n", "--print=low", "--modify=none"}},
        {"AES-128",
         {"128", "--use-aes=y", "--print=low", "--annotate=n"},
         {"128", "--use-aes=y", "--print=low", "--modify=none"}},
        {"AES-256",
         {"256", "--print=none", "--extract=n"},
         {"256", "--print=none", "--modify=none"}},
    };
    return all;
}

// The fixture encrypted by qpdf with these passwords.
bool writeProtected(const QString& path, const QByteArray& user, const QByteArray& owner,
                    const QStringList& encryption, Fixture fixture = Fixture::JpegImage,
                    int pages = 3)
{
    QTemporaryDir scratch;
    const QString plain = scratch.filePath(QStringLiteral("plain.pdf"));
    // Weak cryptography is allowed so the RC4 rows can be written. Passwords go to qpdf as UTF-8
    // text.
    return tarnwell::pdf_fixtures::writeFixture(fixture, plain, pages) &&
           pdf_checks::runCommand(QStringLiteral("qpdf"),
                                  QStringList{"--allow-weak-crypto", "--encrypt",
                                              QString::fromUtf8(user), QString::fromUtf8(owner)} +
                                      encryption + QStringList{"--", plain, path})
                   .exitCode == 0;
}

// A pipe already holding the bytes, its write end closed; the read end,
// close-on-exec, is for a child to inherit.
int pipeHolding(const QByteArray& bytes)
{
    int ends[2];
    // Both ends are close-on-exec. Only the descriptor that run clears in the child reaches the
    // tool.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    // Far below a pipe's capacity: the write does not wait for a reader.
    const bool whole = ::write(ends[1], bytes.constData(), size_t(bytes.size())) == bytes.size();
    ::close(ends[1]);
    if (!whole) {
        ::close(ends[0]);
        return -1;
    }
    // The caller owns the read end and closes it after the run.
    return ends[0];
}

// qpdf's account of a file's protection as seen with a password: method,
// revision, permissions, key (and so its length), and which password it is.
QByteArray protectionSeenWith(const QString& pdf, const QByteArray& password)
{
    // With the key shown, equal accounts mean the same key, not merely the same method.
    const pdf_checks::CommandResult result = pdf_checks::runCommand(
        QStringLiteral("qpdf"), {"--password=" + QString::fromUtf8(password),
                                 "--show-encryption-key", "--show-encryption", pdf});
    // A failure gives visible text rather than an empty array, so it shows in a failed comparison.
    return result.exitCode == 0 ? result.out : "qpdf failed: " + result.err;
}

bool opensWith(const QString& pdf, const QByteArray& password)
{
    QStringList arguments{"--check", pdf};
    // An empty password means no option, so qpdf tries the file as it is.
    if (!password.isEmpty())
        arguments.prepend("--password=" + QString::fromUtf8(password));
    return pdf_checks::runCommand(QStringLiteral("qpdf"), arguments).exitCode == 0;
}

// pdftotext's text of a protected file; nullopt when it cannot read it.
std::optional<QByteArray> textWith(const QString& pdf, const char* passwordOption,
                                   const QByteArray& password)
{
    // UTF-8 output to standard output. The password option goes in front of the file name.
    QStringList arguments{"-enc", "UTF-8", pdf, "-"};
    if (!password.isEmpty())
        arguments =
            QStringList{QLatin1String(passwordOption), QString::fromUtf8(password)} + arguments;
    const pdf_checks::CommandResult result =
        pdf_checks::runCommand(QStringLiteral("pdftotext"), arguments);
    if (result.exitCode != 0)
        return std::nullopt;
    return result.out;
}

// The picture checker's findings in a protected file, read decrypted.
std::optional<QStringList> picturesWith(const QString& pdf, const QByteArray& password)
{
    QTemporaryDir scratch;
    const QString plain = scratch.filePath(QStringLiteral("plain.pdf"));
    const int decrypted =
        pdf_checks::runCommand(QStringLiteral("qpdf"), {"--password=" + QString::fromUtf8(password),
                                                        "--decrypt", pdf, plain})
            .exitCode;
    // qpdf's exit code 3, success with warnings, counts as decrypted too.
    if (decrypted != 0 && decrypted != 3)
        return std::nullopt;
    // The scratch folder lives until return, after the checker has read the decrypted copy.
    return pdf_checks::pictures(plain);
}

} // namespace

void TstTool::keepsProtection_data()
{
    QTest::addColumn<QStringList>("encryption");
    QTest::addColumn<QByteArray>("user");  // the file's user password
    QTest::addColumn<QByteArray>("owner"); // the file's owner password
    QTest::addColumn<bool>("restricted");  // changes forbidden to all but the owner
    QTest::addColumn<QByteArray>("given"); // through the descriptor; null: no option
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("reason");

    // A null array means no password option at all. The "empty password given" row uses a non-null
    // empty array, so a descriptor is still passed with no bytes in it.
    const QByteArray none;
    for (const Encryption& encryption : encryptions()) {
        const QStringList& restrictedArguments = encryption.restricted;
        const auto row = [&](const char* what) -> QTestData& {
            // Names such as "RC4-40, both, wrong password".
            return QTest::addRow("%s, %s", encryption.name, what);
        };
        row("user password, given")
            << encryption.arguments << QByteArray("one-secret") << QByteArray("one-secret") << false
            << QByteArray("one-secret") << 0 << QString();
        // No user password, so the file opens without one; only the owner may change it.
        row("owner password only, given")
            << restrictedArguments << QByteArray() << QByteArray("owner-secret") << true
            << QByteArray("owner-secret") << 0 << QString();
        row("both, user password given")
            << encryption.arguments << QByteArray("user-secret") << QByteArray("owner-secret")
            << false << QByteArray("user-secret") << 0 << QString();
        row("both, owner password given")
            << encryption.arguments << QByteArray("user-secret") << QByteArray("owner-secret")
            << false << QByteArray("owner-secret") << 0 << QString();
        // A wrong password exits with 4; no password for a file that needs one exits with 3.
        row("both, wrong password")
            << encryption.arguments << QByteArray("user-secret") << QByteArray("owner-secret")
            << false << QByteArray("not-the-secret") << 4
            << QStringLiteral("^The password given does not open");
        row("both, no password") << encryption.arguments << QByteArray("user-secret")
                                 << QByteArray("owner-secret") << false << none << 3
                                 << QStringLiteral("^The input PDF is protected by a password");
    }
    // at(3) is AES-256 and at(1) is RC4-128 (see encryptions).
    const QStringList aes256 = encryptions().at(3).arguments;
    const QStringList rc4 = encryptions().at(1).arguments;
    // Files of 128 bits and less hold such a password in PDFDocEncoding.
    QTest::newRow("RC4-128, user password beyond ASCII, given as UTF-8")
        << rc4 << QByteArray("pässwort") << QByteArray("owner-secret") << false
        << QByteArray("pässwort") << 0 << QString();
    QTest::newRow("AES-256, user password beyond ASCII")
        << aes256 << QByteArray("pässwort") << QByteArray("owner-secret") << false
        << QByteArray("pässwort") << 0 << QString();
    // A password is taken byte for byte: a line end is part of it.
    QTest::newRow("AES-256, password with a line end")
        << aes256 << QByteArray("user-secret") << QByteArray("owner-secret") << false
        << QByteArray("user-secret\n") << 4 << QStringLiteral("^The password given does not open");
    // An empty password through the descriptor counts as none: exit code 3.
    QTest::newRow("AES-256, empty password given")
        << aes256 << QByteArray("user-secret") << QByteArray("owner-secret") << false
        << QByteArray("") << 3 << QStringLiteral("^The input PDF is protected by a password");
    // The older revision of 256-bit keys, whose user password cannot be
    // found from the owner's.
    QTest::newRow("AES-256 revision 5, owner password given")
        << (aes256 + QStringList{"--force-R5"}) << QByteArray("user-secret")
        << QByteArray("owner-secret") << false << QByteArray("owner-secret") << 0 << QString();
    // The library would write RC4 of a version 4 dictionary as AES: refused.
    QTest::newRow("RC4-128 in a version 4 dictionary, user password given")
        << (rc4 + QStringList{"--force-V4"}) << QByteArray("user-secret")
        << QByteArray("owner-secret") << false << QByteArray("user-secret") << 1
        << QStringLiteral("^The copy cannot keep the input PDF's protection: its encryption "
                          "method would change\\.$");
    // A file that opens without a password is copied whatever is given.
    QTest::newRow("AES-256, owner password only, wrong password given")
        << aes256 << QByteArray() << QByteArray("owner-secret") << false
        << QByteArray("not-the-secret") << 0 << QString();
}

// Right and wrong passwords through an inherited descriptor; the copy is
// protected exactly as the original: same passwords, method, key and
// permissions; it shows the same text, without pictures, and needs its
// password as the original did.
void TstTool::keepsProtection()
{
    QFETCH(QStringList, encryption);
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, owner);
    QFETCH(bool, restricted);
    QFETCH(QByteArray, given);
    QFETCH(int, exitCode);
    QFETCH(QString, reason);

    const QString input = workPath(QStringLiteral("in.pdf"));
    const QString output = workPath(QStringLiteral("out.pdf"));
    QVERIFY(writeProtected(input, user, owner, encryption));
    const QByteArray inputBytes = contentsOf(input);
    // The file is what the row says: it needs a password when it has a user
    // password, and its pictures are there to be found.
    QCOMPARE(opensWith(input, QByteArray()), user.isEmpty());
    QVERIFY(opensWith(input, owner));
    const std::optional<QStringList> picturesBefore = picturesWith(input, owner);
    QVERIFY(picturesBefore.has_value());
    QVERIFY(!picturesBefore->isEmpty());

    QStringList arguments{"-draft"};
    tool_process::Options options;
    // Tested with isNull, so an empty but non-null password still gets a descriptor.
    if (!given.isNull()) {
        options.inheritedDescriptor = pipeHolding(given);
        QVERIFY(options.inheritedDescriptor >= 0);
        // The child inherits the descriptor under the same number, so the number is passed as it
        // is.
        arguments << "--password-fd" << QString::number(options.inheritedDescriptor);
    }
    arguments << input << "-o" << output;
    const tool_process::Result result = runTool(arguments, options);
    // The parent's read end is closed once the run is over.
    if (options.inheritedDescriptor >= 0)
        ::close(options.inheritedDescriptor);

    QVERIFY(result.started);
    QVERIFY(!result.crashed);
    if (!given.isEmpty()) {
        // Trimmed, so the line-end row looks for "user-secret" itself in the tool's output.
        QVERIFY(!result.err.contains(given.trimmed()));
        QVERIFY(!result.out.contains(given.trimmed()));
    }
    QCOMPARE(contentsOf(input), inputBytes);
    // A refused run: the expected exit code, a one-line reason, and nothing written.
    if (exitCode != 0) {
        QCOMPARE(result.exitCode, exitCode);
        const QString problem = oneLineProblem(result.err, reason);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(entriesOf(m_work->path()), QStringList{"in.pdf"});
        return;
    }
    QVERIFY2(result.exitCode == 0, result.err.constData());
    QCOMPARE(result.err, QByteArray());

    // Opens with each of the original's passwords, and as the same one.
    for (const QByteArray& password : {user, owner}) {
        QVERIFY2(opensWith(output, password), password.constData());
        const QByteArray seen = protectionSeenWith(output, password);
        QVERIFY2(seen.contains("R = "), seen.constData());
        QCOMPARE(seen, protectionSeenWith(input, password));
    }
    // And not without, when the original did not.
    QCOMPARE(opensWith(output, QByteArray()), user.isEmpty());
    // pdftotext reads the copy without a password only when the file has no user password.
    QCOMPARE(textWith(output, "-upw", QByteArray()).has_value(), user.isEmpty());
    // The same text as the original, read by poppler with the same password
    // (the owner's where poppler cannot take the user's as UTF-8).
    const bool byUser = !user.isEmpty() && textWith(input, "-upw", user).has_value();
    const char* option = byUser ? "-upw" : "-opw";
    const QByteArray password = byUser ? user : owner;
    const std::optional<QByteArray> text = textWith(output, option, password);
    QVERIFY(text.has_value());
    QVERIFY(!text->trimmed().isEmpty());
    // The marker makes an unreadable input fail the comparison.
    QCOMPARE(*text, textWith(input, option, password).value_or("input unreadable"));
    const std::optional<QStringList> picturesAfter = picturesWith(output, owner);
    QVERIFY(picturesAfter.has_value());
    QVERIFY2(picturesAfter->isEmpty(), qPrintable(picturesAfter->join(QLatin1String("; "))));
    // Still restricted: without its owner password the copy is refused as
    // the original is.
    if (restricted) {
        // A second run, without any password or option, on the restricted copy must meet the same
        // refusal as the original.
        const tool_process::Result again =
            runTool({"-draft", output, "-o", workPath(QStringLiteral("again.pdf"))});
        QCOMPARE(again.exitCode, 5);
    }
}

void TstTool::copiesRestrictedFilesWhenAllowed_data()
{
    QTest::addColumn<QStringList>("encryption");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("given"); // null: no password option
    QTest::addColumn<bool>("allowed");     // --allow-restricted
    QTest::addColumn<int>("exitCode");

    const QByteArray none;
    for (const Encryption& encryption : encryptions()) {
        const QStringList& restricted = encryption.restricted;
        // No user password and no option: refused with 5, or copied with 0 when allowed.
        QTest::addRow("%s, refused", encryption.name)
            << restricted << QByteArray() << none << false << 5;
        QTest::addRow("%s, allowed", encryption.name)
            << restricted << QByteArray() << none << true << 0;
    }
    const QStringList aes256 = encryptions().at(3).restricted;
    // The file opens without a password, so a wrong one is ignored and the restriction alone
    // decides.
    QTest::newRow("AES-256, wrong password given, refused")
        << aes256 << QByteArray() << QByteArray("not-the-secret") << false << 5;
    // The user password opens the file but does not lift the restriction.
    QTest::newRow("AES-256, user password given, refused")
        << aes256 << QByteArray("user-secret") << QByteArray("user-secret") << false << 5;
    QTest::newRow("AES-256, user password given, allowed")
        << aes256 << QByteArray("user-secret") << QByteArray("user-secret") << true << 0;
    // Allowed, but the file cannot be opened without its password: exit code 3.
    QTest::newRow("AES-256, user password needed, allowed without it")
        << aes256 << QByteArray("user-secret") << none << true << 3;
}

// A file whose permissions forbid changes is refused with its own exit code;
// with --allow-restricted it is copied, restricted as it was.
void TstTool::copiesRestrictedFilesWhenAllowed()
{
    QFETCH(QStringList, encryption);
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, given);
    QFETCH(bool, allowed);
    QFETCH(int, exitCode);

    const QByteArray owner("owner-secret");
    const QString input = workPath(QStringLiteral("in.pdf"));
    const QString output = workPath(QStringLiteral("out.pdf"));
    QVERIFY(writeProtected(input, user, owner, encryption));
    QStringList arguments{"-draft"};
    tool_process::Options options;
    if (!given.isNull()) {
        options.inheritedDescriptor = pipeHolding(given);
        QVERIFY(options.inheritedDescriptor >= 0);
        arguments << "--password-fd" << QString::number(options.inheritedDescriptor);
    }
    if (allowed)
        arguments << "--allow-restricted";
    arguments << input << "-o" << output;

    const tool_process::Result result = runTool(arguments, options);
    if (options.inheritedDescriptor >= 0)
        ::close(options.inheritedDescriptor);

    QVERIFY(result.started);
    QVERIFY(!result.crashed);
    QCOMPARE(result.exitCode, exitCode);
    if (exitCode != 0) {
        // Exit code 5 expects the permissions reason; 3 expects the password reason.
        const QString problem = oneLineProblem(
            result.err, exitCode == 5
                            ? QStringLiteral("^The input PDF is encrypted and its "
                                             "permissions do not allow changes\\.$")
                            : QStringLiteral("^The input PDF is protected by a password"));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(entriesOf(m_work->path()), QStringList{"in.pdf"});
        return;
    }
    QCOMPARE(result.err, QByteArray());
    // The copy's protection, key included, matches the original's as seen with each password.
    QCOMPARE(protectionSeenWith(output, owner), protectionSeenWith(input, owner));
    QCOMPARE(protectionSeenWith(output, user), protectionSeenWith(input, user));
    // The copy is still restricted.
    QVERIFY(protectionSeenWith(output, user).contains("modify anything: not allowed"));
    const std::optional<QStringList> pictures = picturesWith(output, owner);
    QVERIFY(pictures.has_value());
    QVERIFY2(pictures->isEmpty(), qPrintable(pictures->join(QLatin1String("; "))));
    QCOMPARE(textWith(output, "-opw", owner), textWith(input, "-opw", owner));
    const tool_process::Result again =
        runTool({"-draft", output, "-o", workPath(QStringLiteral("again.pdf"))});
    // Without the option, a file with no user password is refused for its permissions (5). One
    // with a user password is refused first for the missing password (3).
    QCOMPARE(again.exitCode, user.isEmpty() ? 5 : 3);
}

void TstTool::refusesPasswordDescriptor_data()
{
    QTest::addColumn<QByteArray>("bytes"); // what the pipe holds; null: no pipe
    QTest::addColumn<QString>("reason");

    // No pipe is made, so the number 987 is not open in the child.
    QTest::newRow("not open") << QByteArray() << "descriptor \\d+ is not open";
    // One byte over the limit, still small enough to fit in the pipe without a reader.
    QTest::newRow("longer than 4096 bytes")
        << QByteArray(4097, 'x') << "descriptor \\d+ gives more than 4096 bytes";
    // A NUL inside the bytes, so the length is given explicitly.
    QTest::newRow("NUL byte") << QByteArray("user\0secret", 11) << "NUL byte";
}

// What the descriptor gives cannot be a password: a usage error, nothing
// written, and the bytes never shown.
void TstTool::refusesPasswordDescriptor()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    const QString input = workPath(QStringLiteral("in.pdf"));
    const QString output = workPath(QStringLiteral("out.pdf"));
    // AES-256 with a user password, so a password would be needed.
    QVERIFY(writeProtected(input, "user-secret", "owner-secret", encryptions().at(3).arguments));
    tool_process::Options options;
    // A number surely not open in the child.
    int descriptor = 987;
    if (!bytes.isNull()) {
        options.inheritedDescriptor = pipeHolding(bytes);
        QVERIFY(options.inheritedDescriptor >= 0);
        descriptor = options.inheritedDescriptor;
    }

    const tool_process::Result result = runTool(
        {"-draft", "--password-fd", QString::number(descriptor), input, "-o", output}, options);
    if (options.inheritedDescriptor >= 0)
        ::close(options.inheritedDescriptor);

    QVERIFY(result.started);
    QVERIFY(!result.crashed);
    QCOMPARE(result.exitCode, 2);
    const QString problem = oneLineProblem(result.err, reason);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Neither password text nor a run of the x bytes appears in the error.
    QVERIFY(!result.err.contains("secret") && !result.err.contains("xxxx"));
    QCOMPARE(entriesOf(m_work->path()), QStringList{"in.pdf"});
}

// While the tool runs, past opening the file with the password it read from
// its standard input, neither its command line nor its environment holds
// the password, and the pipe it came through is closed.
void TstTool::passwordNeverInProcessView()
{
    const QByteArray password("pr0c-view-Secret");
    const QString input = workPath(QStringLiteral("in.pdf"));
    const QString output = workPath(QStringLiteral("out.pdf"));
    // Large enough to be caught while writing.
    QVERIFY(writeProtected(input, password, "owner-secret", encryptions().at(3).arguments,
                           Fixture::TextOnly, 20000));
    QProcess tool;
    // Descriptor 0 is the standard input that QProcess pipes from this test.
    tool.start(toolPath, {"-draft", "--password-fd", "0", input, "-o", output});
    QVERIFY(tool.waitForStarted());
    // The whole password is written before any check.
    QCOMPARE(tool.write(password), password.size());
    // No event loop runs below: the bytes go now, then end of file.
    QVERIFY(tool.waitForBytesWritten(10000));
    // End of file after the password.
    tool.closeWriteChannel();
    const QString pid = QString::number(tool.processId());
    const QString pattern = QStringLiteral(".cpdf-*-%1-*.tmp").arg(pid);
    QByteArray commandLine;
    QByteArray environment;
    QString descriptorTarget;
    bool caught = false;
    QElapsedTimer clock;
    clock.start();
    while (!caught && tool.state() == QProcess::Running && clock.elapsed() < 60000) {
        if (!QDir(m_work->path()).entryList({pattern}, QDir::Files | QDir::Hidden).isEmpty()) {
            // Held still while looked at: it has opened the file and writes.
            ::kill(pid_t(tool.processId()), SIGSTOP);
            // Read while the tool is stopped: its NUL-separated arguments, its environment, and
            // where its standard input points.
            commandLine = contentsOf(QStringLiteral("/proc/%1/cmdline").arg(pid));
            QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
            if (environ.open(QIODevice::ReadOnly))
                environment = environ.readAll();
            descriptorTarget = QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/0").arg(pid));
            ::kill(pid_t(tool.processId()), SIGCONT);
            caught = true;
        } else {
            QThread::usleep(500);
        }
    }
    QVERIFY2(caught, "the tool was never seen writing");
    QVERIFY(tool.waitForFinished(120000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
    // What was looked at is real: the command line names the input.
    QVERIFY(commandLine.contains(QFile::encodeName(input)));
    // The environment was really read, so its check below is not vacuous.
    QVERIFY(!environment.isEmpty());
    QVERIFY(!commandLine.contains(password));
    QVERIFY(!environment.contains(password));
    // Standard input no longer reads the pipe the password came through.
    QCOMPARE(descriptorTarget, QStringLiteral("/dev/null"));
    // The copy keeps the user password: it opens with it and not without one.
    QVERIFY(opensWith(output, password));
    QVERIFY(!opensWith(output, QByteArray()));
}

int main(int argc, char* argv[])
{
    // Painting fixtures needs fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication instead of a core application, because painting fixtures needs fonts.
    QGuiApplication app(argc, argv);
    TstTool test;
    // The arguments are passed on, so QTest's own command-line options work.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tool.moc"
