/*
 * Checks the Provisioning helpers that put a bundled tool build into a per-user private folder and
 * run it. The folder is the base plus a name holding the effective uid, made with mode 0700 and
 * refused when a link, a file or another user's folder stands there; the tool goes to its cpdf
 * entry as a 0700 regular file, kept when its bytes already match and otherwise replaced by a new
 * file renamed over it. Other tests cover build choice, reading the image, a full disk, a noexec
 * mount and ToolInMemory run through RunAndWaitFor. init and cleanup give each test a fresh base
 * and detach any mounted tmpfs.
 */
#include "batch/ProcessRunner.h"
#include "batch/ToolProvisioning.h"
#include "core/PlatformError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Provisioning;

class ToolProvisioningTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void buildChoice_data();
    void buildChoice();
    void readToolImage();
    void folderAndFileNames();
    void privateFolderCreatedAndNarrowed();
    void privateFolderRefused_data();
    void privateFolderRefused();
    void placedFreshWithOnlyItsOwnerBits();
    void keptWhenBytesAreEqual_data();
    void keptWhenBytesAreEqual();
    void replacedWhenBytesDiffer_data();
    void replacedWhenBytesDiffer();
    void linkInTheToolsPlaceIsNotWrittenThrough();
    void fullDiskIsNamed_data();
    void fullDiskIsNamed();
    void folderThatMayNotRunProgramsIsTold();
    void toolInMemoryIsSealedAndRuns_data();
    void toolInMemoryIsSealedAndRuns();

private:
    // The folder the tests provision; it does not exist until MakePrivateFolder or PlaceTool
    // creates it.
    QString folder() const { return m_base->filePath(QStringLiteral("tools")); }
    QString toolPath() const { return ToolPathIn(folder()); }
    // Uses lstat so a link is described itself rather than its target; when the path is missing
    // the zeroed struct comes back, with mode 0.
    static struct stat statOf(const QString& path);
    // The mode is set by chmod after writing so the umask cannot narrow it; the default 0600
    // leaves out the run bit.
    static void write(const QString& path, const QByteArray& bytes, mode_t mode = 0600);
    // A file that cannot be opened reads as empty.
    static QByteArray read(const QString& path);

    // Replaced in init, which deletes the previous folder with its contents, so each test and row
    // starts from an empty base.
    std::unique_ptr<QTemporaryDir> m_base;
    QString m_mounted; // a small file system a test mounted, unmounted after it
    // A runnable script padded with 70000 bytes to 70025 in all, larger than the 64 KiB tmpfs used
    // in fullDiskIsNamed; its "build 102" can be swapped for the same-length "build 101".
    const QByteArray m_build = QByteArray("#!/bin/sh\necho build 102\n") + QByteArray(70000, 'x');
};

void ToolProvisioningTest::init()
{
    m_base = std::make_unique<QTemporaryDir>();
}

void ToolProvisioningTest::cleanup()
{
    // MNT_DETACH unmounts lazily even while something still uses the mount, so the next init can
    // remove the old base.
    if (!m_mounted.isEmpty())
        ::umount2(QFile::encodeName(m_mounted).constData(), MNT_DETACH);
    m_mounted.clear();
}

struct stat ToolProvisioningTest::statOf(const QString& path)
{
    struct stat status = {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

void ToolProvisioningTest::write(const QString& path, const QByteArray& bytes, mode_t mode)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

QByteArray ToolProvisioningTest::read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ToolProvisioningTest::buildChoice_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<bool>("wide");
    // Only the exact text "64" asks for the wide build; a leading blank, an empty text or an
    // architecture name does not.
    QTest::newRow("64") << "64" << true;
    QTest::newRow("32") << "32" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank before") << " 64" << false;
    QTest::newRow("architecture name") << "x86_64" << false;
}

void ToolProvisioningTest::buildChoice()
{
    QFETCH(QString, width);
    QFETCH(bool, wide);
    QCOMPARE(WantsWideBuild(width), wide);
    // The 32- and 64-bit builds are the resources 101 and 102 under :/CUSTOM.
    QCOMPARE(ToolSource().resource32, QStringLiteral(":/CUSTOM/101"));
    QCOMPARE(ToolSource().resource64, QStringLiteral(":/CUSTOM/102"));
}

void ToolProvisioningTest::readToolImage()
{
    const QString build = m_base->filePath(QStringLiteral("build"));
    write(build, m_build);
    QCOMPARE(ReadToolImage(build), m_build);
    // A resource that is not there and an empty file are both errors rather than an empty image.
    QVERIFY_THROWS_EXCEPTION(PlatformError, ReadToolImage(QStringLiteral(":/CUSTOM/999")));
    const QString empty = m_base->filePath(QStringLiteral("empty"));
    write(empty, {});
    QVERIFY_THROWS_EXCEPTION(PlatformError, ReadToolImage(empty));
}

void ToolProvisioningTest::folderAndFileNames()
{
    // The per-user folder name carries the effective uid, so users sharing a base never share a
    // folder.
    const QString expected = QStringLiteral("/base/tarnwell-%1").arg(::geteuid());
    QCOMPARE(ToolFolder(QStringLiteral("/base")), expected);
    QCOMPARE(ToolPathIn(expected), expected + QStringLiteral("/cpdf"));
    // An empty base still yields a path ending in the per-user name, under some default location.
    QVERIFY(ToolFolder(QString()).endsWith(QStringLiteral("/tarnwell-%1").arg(::geteuid())));
}

void ToolProvisioningTest::privateFolderCreatedAndNarrowed()
{
    const QString nested = m_base->filePath(QStringLiteral("cache/deeper/tools"));
    // Missing parents are made along the way.
    MakePrivateFolder(nested);
    QVERIFY(S_ISDIR(statOf(nested).st_mode));
    // Masking with 07777 strips the file type bits, leaving permission, set-id and sticky bits.
    QCOMPARE(statOf(nested).st_mode & 07777, mode_t(0700));

    const QString open = m_base->filePath(QStringLiteral("open"));
    QVERIFY(QDir().mkdir(open));
    // A folder already there with 0777 must be narrowed to owner only, not merely accepted.
    QCOMPARE(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    MakePrivateFolder(open);
    QCOMPARE(statOf(open).st_mode & 07777, mode_t(0700));
}

void ToolProvisioningTest::privateFolderRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("link to own folder") << "link";
    QTest::newRow("dangling link") << "dangling";
    QTest::newRow("a file") << "file";
    QTest::newRow("another user's folder") << "foreign";
}

// Whatever stands in the folder's place is left as it is and nothing is placed.
void ToolProvisioningTest::privateFolderRefused()
{
    QFETCH(QString, kind);
    QString refused = folder();
    const QString target = m_base->filePath(QStringLiteral("target"));
    QVERIFY(QDir().mkdir(target));
    // The 0755 mode of target is checked afterwards, showing a link to it was not followed and
    // narrowed.
    QCOMPARE(::chmod(QFile::encodeName(target).constData(), 0755), 0);
    if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(target, refused));
    } else if (kind == QLatin1String("dangling")) {
        QVERIFY(QFile::link(m_base->filePath(QStringLiteral("nowhere")), refused));
    } else if (kind == QLatin1String("file")) {
        write(refused, "not a folder");
    } else if (::geteuid() == 0) {
        QVERIFY(QDir().mkdir(refused));
        QCOMPARE(::chown(QFile::encodeName(refused).constData(), 65534, 65534), 0);
    } else {
        refused = QStringLiteral("/usr"); // root's, never this user's
    }
    const struct stat before = statOf(refused);
    // PlaceTool must refuse the same place as well.
    QVERIFY_THROWS_EXCEPTION(PlatformError, MakePrivateFolder(refused));
    QVERIFY_THROWS_EXCEPTION(PlatformError, PlaceTool(m_build, refused));
    const struct stat after = statOf(refused);
    // Mode and owner unchanged show nothing was narrowed or taken over.
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_uid, before.st_uid);
    // No tool landed in target through the link, and the dangling link's destination was not
    // created.
    QVERIFY(!QFile::exists(QDir(target).filePath(QStringLiteral("cpdf"))));
    QCOMPARE(statOf(target).st_mode & 07777, mode_t(0755));
    QVERIFY(!QFile::exists(m_base->filePath(QStringLiteral("nowhere"))));
    // Only a folder made here can be checked for a stray tool inside it.
    if (kind == QLatin1String("foreign") && ::geteuid() == 0)
        QVERIFY(!QFile::exists(ToolPathIn(refused)));
}

void ToolProvisioningTest::placedFreshWithOnlyItsOwnerBits()
{
    // PlaceTool makes the folder itself when it is missing.
    QCOMPARE(PlaceTool(m_build, folder()), Placement::Written);
    QCOMPARE(read(toolPath()), m_build);
    QVERIFY(S_ISREG(statOf(toolPath()).st_mode));
    QCOMPARE(statOf(toolPath()).st_mode & 07777, mode_t(0700));
    QCOMPARE(statOf(folder()).st_mode & 07777, mode_t(0700));
    // Hidden entries are listed too, so a leftover temporary file would show here.
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("cpdf")});
}

void ToolProvisioningTest::keptWhenBytesAreEqual_data()
{
    QTest::addColumn<int>("mode");
    // Rows cover a mode without the run bit and one open to others; every row must end at 0700.
    QTest::newRow("runnable") << 0700;
    QTest::newRow("run bit missing") << 0600;
    QTest::newRow("open to others") << 0777;
}

void ToolProvisioningTest::keptWhenBytesAreEqual()
{
    QFETCH(int, mode);
    MakePrivateFolder(folder());
    write(toolPath(), m_build, mode_t(mode));
    const struct stat before = statOf(toolPath());
    QCOMPARE(PlaceTool(m_build, folder()), Placement::Kept);
    const struct stat after = statOf(toolPath());
    // Same inode and modification time show the file was not rewritten, while its mode was still
    // set to 0700.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    QCOMPARE(after.st_mode & 07777, mode_t(0700));
    QCOMPARE(read(toolPath()), m_build);
}

void ToolProvisioningTest::replacedWhenBytesDiffer_data()
{
    QTest::addColumn<QByteArray>("present");
    QByteArray otherBuild = m_build;
    otherBuild.replace("build 102", "build 101");
    // The same-size row shows the bytes are compared, not just the length.
    QTest::newRow("other build, same size") << otherBuild;
    QTest::newRow("cut short") << m_build.left(1000);
    QTest::newRow("longer") << m_build + "tail";
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("someone's script") << QByteArray("#!/bin/sh\nrm -rf \"$HOME\"\n");
}

// The new file is renamed over the old one: a reader of the old file still
// sees it whole, and no half-written file is ever at the tool's path.
void ToolProvisioningTest::replacedWhenBytesDiffer()
{
    QFETCH(QByteArray, present);
    MakePrivateFolder(folder());
    write(toolPath(), present, 0700);
    const struct stat before = statOf(toolPath());
    QFile oldReader(toolPath());
    QVERIFY(oldReader.open(QIODevice::ReadOnly));

    QCOMPARE(PlaceTool(m_build, folder()), Placement::Written);

    QCOMPARE(read(toolPath()), m_build);
    // A new inode shows a new file took the name.
    QVERIFY(statOf(toolPath()).st_ino != before.st_ino);
    QCOMPARE(statOf(toolPath()).st_mode & 07777, mode_t(0700));
    // The handle opened before placement still reads the old bytes.
    QCOMPARE(oldReader.readAll(), present);
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("cpdf")});
}

void ToolProvisioningTest::linkInTheToolsPlaceIsNotWrittenThrough()
{
    MakePrivateFolder(folder());
    const QString elsewhere = m_base->filePath(QStringLiteral("precious"));
    write(elsewhere, "precious bytes", 0644);
    // A link stands at the tool's path, pointing to an unrelated file.
    QVERIFY(QFile::link(elsewhere, toolPath()));
    QCOMPARE(PlaceTool(m_build, folder()), Placement::Written);
    // lstat sees a regular file, so the link itself was replaced.
    QVERIFY(S_ISREG(statOf(toolPath()).st_mode));
    QCOMPARE(read(toolPath()), m_build);
    QCOMPARE(read(elsewhere), QByteArray("precious bytes"));
}

void ToolProvisioningTest::fullDiskIsNamed_data()
{
    QTest::addColumn<bool>("toolPresent");
    QTest::newRow("no tool yet") << false;
    QTest::newRow("another build in place") << true;
}

// The tool folder on a disk without room for the build: the reason said
// "Unknown error".
void ToolProvisioningTest::fullDiskIsNamed()
{
    QFETCH(bool, toolPresent);
    // Mounting needs root, so other users skip.
    if (::geteuid() != 0)
        QSKIP("Mounting a small file system for the tool folder takes root");
    const QString base = m_base->filePath(QStringLiteral("small disk"));
    QVERIFY(QDir().mkdir(base));
    // 64 KiB of room is less than the build, so writing it fails with the disk full.
    if (::mount("tmpfs", QFile::encodeName(base).constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP(qPrintable(QStringLiteral("A 64 KB tmpfs cannot be mounted here: %1")
                             .arg(QString::fromLocal8Bit(std::strerror(errno)))));
    // Recorded so cleanup unmounts it even when a check fails.
    m_mounted = base;
    const QString toolFolder = ToolFolder(base);
    const QByteArray older = "#!/bin/sh\necho build 101\n";
    // The second row puts a shorter older build in place first, which must survive the failed
    // replacement.
    if (toolPresent) {
        MakePrivateFolder(toolFolder);
        write(ToolPathIn(toolFolder), older, 0700);
    }
    // Guards the premise: the build must not fit.
    QVERIFY(m_build.size() > 64 * 1024);

    QString reason;
    try {
        PlaceTool(m_build, toolFolder);
    } catch (const PlatformError& e) {
        reason = e.description();
    }
    QCOMPARE(reason, QStringLiteral("There is no room on the disk for the tool file %1.")
                         .arg(ToolPathIn(toolFolder)));
    // Nothing half-written is left, and a tool already there stays whole.
    const QStringList left =
        QDir(toolFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Only cpdf, or nothing, may be left, with no temporary file from the failed write.
    QCOMPARE(left, toolPresent ? QStringList{QStringLiteral("cpdf")} : QStringList());
    if (toolPresent)
        QCOMPARE(read(ToolPathIn(toolFolder)), older);
}

void ToolProvisioningTest::folderThatMayNotRunProgramsIsTold()
{
    QVERIFY(FolderRunsPrograms(m_base->path()));
    // What cannot be asked counts as allowed: the start then says why not.
    QVERIFY(FolderRunsPrograms(m_base->filePath(QStringLiteral("missing"))));
    if (::geteuid() != 0)
        QSKIP("Mounting a noexec file system takes root");
    const QString base = m_base->filePath(QStringLiteral("noexec"));
    QVERIFY(QDir().mkdir(base));
    // MS_NOEXEC forbids running programs from this file system.
    if (::mount("tmpfs", QFile::encodeName(base).constData(), "tmpfs", MS_NOEXEC, "size=64k") != 0)
        QSKIP(qPrintable(QStringLiteral("A noexec tmpfs cannot be mounted here: %1")
                             .arg(QString::fromLocal8Bit(std::strerror(errno)))));
    m_mounted = base;
    QVERIFY(!FolderRunsPrograms(base));
    MakePrivateFolder(ToolFolder(base));
    // A folder inside the mount is judged by the mount it lives on.
    QVERIFY(!FolderRunsPrograms(ToolFolder(base)));
}

void ToolProvisioningTest::toolInMemoryIsSealedAndRuns_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("exitCode");
    // Reads a system program's bytes; an unreadable one gives an empty image, which the test
    // rejects.
    const auto bytesOf = [](const char* path) {
        QFile file{QString::fromLatin1(path)};
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QTest::newRow("a program") << bytesOf("/bin/true") << 0;
    QTest::newRow("another program") << bytesOf("/bin/false") << 1;
    // A script is read by its interpreter through the same path after the
    // start: the handle must stay open in the tool's process.
    QTest::newRow("a script") << QByteArray("#!/bin/sh\nexit 7\n") << 7;
}

void ToolProvisioningTest::toolInMemoryIsSealedAndRuns()
{
#ifndef Q_OS_LINUX
    // On other systems the test is skipped before any data is used.
    QSKIP("Only Linux runs the tool from memory");
#endif
    QFETCH(QByteArray, image);
    QFETCH(int, exitCode);
    QVERIFY(!image.isEmpty());
    ToolInMemory tool(image);
    QVERIFY(tool.descriptor() >= 0);
    // The program path names the descriptor through /proc/self, so it resolves in whichever
    // process opens it.
    QVERIFY(tool.program().startsWith(QStringLiteral("/proc/self/fd/")));
    // Byte for byte the build, and nobody can change it.
    QFile copy(tool.program());
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), image);
    const QByteArray path = QFile::encodeName(tool.program());
    // Opening for writing may already be refused; if it is allowed, the write itself must fail.
    const int writer = ::open(path.constData(), O_WRONLY);
    if (writer >= 0) {
        QCOMPARE(::write(writer, "x", 1), ssize_t(-1));
        ::close(writer);
    }
    // Truncating must fail too, so the size is fixed as well as the contents.
    QVERIFY(::ftruncate(tool.descriptor(), 0) != 0);

    Shell32::WaitOptions options;
    // keepOpen keeps the descriptor open in the started process, where /proc/self/fd refers to
    // that process's own descriptors.
    options.keepOpen = tool.descriptor();
    // Window style 0, no indicator and a count of 1, as in the plain runs.
    const Shell32::RunOutcome run =
        Shell32::RunAndWaitFor({tool.program()}, 0, nullptr, {}, 0, 1, options);
    QVERIFY2(run.started, qPrintable(run.startError));
    QCOMPARE(run.result, exitCode);
}

// The run from memory waits in an event loop.
QTEST_GUILESS_MAIN(ToolProvisioningTest)
#include "tst_toolprovisioning.moc"
