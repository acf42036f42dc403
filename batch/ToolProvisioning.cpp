/*
 * Prepares the outside tool for a run. It reads a build from the program's resources and makes a
 * per-user folder, which on Unix must be a real folder owned by this user with mode 0700. It then
 * places the build there as a runnable file: an existing file is kept only when its bytes match,
 * and otherwise a new file is written beside it and renamed over it. Failures are thrown as
 * PlatformError, with NoRoomForTool split out for a full disk or quota so the caller can fall back
 * to ToolInMemory, which runs the build from a sealed Linux memory file. PlaceTool calls
 * MakePrivateFolder itself, so a caller needs only ToolFolder and the image.
 */
#include "batch/ToolProvisioning.h"

#include "core/NativeName.h"
#include "core/PlatformError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace Provisioning
{

namespace
{

// Read, write and run for the owner alone; used both for a newly made folder and for the tool
// file, which must stay runnable.
constexpr QFileDevice::Permissions OwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

QString defaultFolderBase()
{
    // The cache location comes back empty when the platform has none, and the temporary folder
    // then stands in, so ToolFolder always has a base.
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    return base;
}

QString userTag()
{
#ifdef Q_OS_UNIX
    // On Unix this is the effective user id, the same id MakePrivateFolder checks the folder's
    // owner against; elsewhere it is the USERNAME variable, with a fixed word when that is unset.
    return QString::number(::geteuid());
#else
    return qEnvironmentVariable("USERNAME", QStringLiteral("user"));
#endif
}

// Kept as untranslated source text so that refuse translates it when it throws; both branches of
// MakePrivateFolder use it.
const char* const SymbolicLink = QT_TRANSLATE_NOOP(
    "ToolProvisioning", "The tool folder %1 cannot be used: it is a symbolic link");
const char* const NoFolder =
    QT_TRANSLATE_NOOP("ToolProvisioning", "The tool folder %1 cannot be used: it is not a folder");

// sentence names the folder as %1 and, where it has one, the system's reason
// as %2.
[[noreturn]] void refuse(const char* sentence, const QString& folder, const QString& why = {})
{
    QString text = QCoreApplication::translate("ToolProvisioning", sentence);
    // Giving arg two strings fills %1 and %2 in one pass, so a reason text that itself contains %1
    // is not substituted a second time.
    text = why.isEmpty() ? text.arg(QDir::toNativeSeparators(folder))
                         : text.arg(QDir::toNativeSeparators(folder), why);
    throw PlatformError(text);
}

[[noreturn]] void refuseBySystem(const QString& folder)
{
    // Must run straight after the failing system call, because it reads errno, which any call in
    // between could overwrite.
    refuse(QT_TRANSLATE_NOOP("ToolProvisioning", "The tool folder %1 cannot be used: %2"), folder,
           QString::fromLocal8Bit(std::strerror(errno)));
}

bool sameBytes(const QString& path, const QByteArray& image)
{
    QFile file(path);
    // The sizes are compared first, so a file of the wrong length is never read; a missing file
    // reports size 0, which never equals an image that ReadToolImage accepted.
    if (file.size() != image.size() || !file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll() == image;
}

bool noRoomFor(const QByteArray& image, const QString& folder)
{
    QStorageInfo disk(folder);
    // refresh rereads the figures. An invalid or negative reading counts as room, so only a clear
    // shortfall is reported, e.g. 100 bytes free for a 2,000-byte image.
    disk.refresh();
    return disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < image.size();
}

} // namespace

bool WantsWideBuild(const QString& addressWidth)
{
    // Any other text, such as "32", an empty string or " 64", picks the 32-bit build.
    return addressWidth == QLatin1String("64");
}

QByteArray ReadToolImage(const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw PlatformError(
            QCoreApplication::translate("ToolProvisioning", "The tool build %1 cannot be read: %2")
                .arg(resource, file.errorString()));
    const QByteArray image = file.readAll();
    // An empty build is refused as well, so PlaceTool and ToolInMemory never receive zero bytes.
    if (image.isEmpty())
        throw PlatformError(
            QCoreApplication::translate("ToolProvisioning", "The tool build %1 is empty")
                .arg(resource));
    return image;
}

QString ToolFolder(const QString& folderBase)
{
    const QString base = folderBase.isEmpty() ? defaultFolderBase() : folderBase;
    // With a base of /home/u/.cache and user id 1000, the result is /home/u/.cache/ followed by
    // the fixed prefix and 1000.
    return QDir(base).filePath(QStringLiteral("tarnwell-") + userTag());
}

QString ToolPathIn(const QString& toolFolder)
{
#ifdef Q_OS_WIN
    return QDir(toolFolder).filePath(QStringLiteral("cpdf.exe"));
#else
    return QDir(toolFolder).filePath(QStringLiteral("cpdf"));
#endif
}

void MakePrivateFolder(const QString& folder)
{
    const QFileInfo parent(QFileInfo(folder).absolutePath());
    // mkpath makes any missing parent levels with default permissions; only the last level gets
    // OwnerOnly below.
    if (!parent.isDir() && !QDir().mkpath(parent.absoluteFilePath()))
        refuse(QT_TRANSLATE_NOOP("ToolProvisioning",
                                 "The tool folder %1 cannot be used: its parent folder cannot "
                                 "be created"),
               folder);
    // errno is cleared so that the ENOSPC and EDQUOT test below sees only what mkdir left behind,
    // not an older value.
    errno = 0;
    // mkdir is tried only when nothing at all is there, not even a dangling link. The second
    // exists() after a failed mkdir lets a folder that another process made at the same moment
    // count as success.
    if (!QFileInfo(folder).isSymLink() && !QFileInfo::exists(folder) &&
        !QDir().mkdir(folder, OwnerOnly) && !QFileInfo::exists(folder)) {
        // A full disk or quota is raised as NoRoomForTool and names the tool file, not the folder,
        // so the caller can turn to running from memory.
        if (errno == ENOSPC || errno == EDQUOT)
            throw NoRoomForTool(
                QCoreApplication::translate("ToolProvisioning",
                                            "There is no room on the disk for the tool file %1.")
                    .arg(QDir::toNativeSeparators(ToolPathIn(folder))));
        refuse(QT_TRANSLATE_NOOP("ToolProvisioning",
                                 "The tool folder %1 cannot be used: it cannot be created"),
               folder);
    }
#ifdef Q_OS_UNIX
    // lstat: a link is judged as a link, never by what it points to.
    struct stat status;
    const QByteArray native = NativeName::Bytes(folder);
    if (::lstat(native.constData(), &status) != 0)
        refuseBySystem(folder);
    if (S_ISLNK(status.st_mode))
        refuse(SymbolicLink, folder);
    if (!S_ISDIR(status.st_mode))
        refuse(NoFolder, folder);
    // A folder that someone else made at this path is refused rather than used, even when its mode
    // looks private.
    if (status.st_uid != ::geteuid())
        refuse(QT_TRANSLATE_NOOP("ToolProvisioning",
                                 "The tool folder %1 cannot be used: it belongs to another user"),
               folder);
    // All permission bits are compared, setuid, setgid and sticky included; e.g. mode 0755 is cut
    // back to 0700, while a folder already at 0700 is left untouched.
    if ((status.st_mode & 07777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        refuseBySystem(folder);
#else
    // On this path only the link and folder tests apply; ownership and mode are not checked.
    const QFileInfo info(folder);
    if (info.isSymLink())
        refuse(SymbolicLink, folder);
    if (!info.isDir())
        refuse(NoFolder, folder);
#endif
}

Placement PlaceTool(const QByteArray& image, const QString& toolFolder)
{
    // The folder is checked or made first, so every write below lands in a folder that passed
    // those tests.
    MakePrivateFolder(toolFolder);
    const QString path = ToolPathIn(toolFolder);
    const QFileInfo existing(path);
    if (!existing.isSymLink() && existing.isFile() && sameBytes(path, image)) {
        // Even a matching file has its permissions reset to OwnerOnly, so a kept file that lost
        // its run bit becomes runnable again.
        if (!QFile::setPermissions(path, OwnerOnly))
            throw PlatformError(QCoreApplication::translate(
                                    "ToolProvisioning", "The tool file %1 cannot be made runnable")
                                    .arg(path));
        return Placement::Kept;
    }
    // A link or folder in the tool's place is never written through.
    if (existing.isSymLink() || (existing.exists() && !existing.isFile())) {
        // The entry is removed first, so the rename below never lands on a link or a folder; if it
        // cannot be removed, the placement stops here.
        if (!QFile::remove(path))
            throw PlatformError(QCoreApplication::translate("ToolProvisioning",
                                                            "The tool file %1 cannot be replaced")
                                    .arg(path));
    }
    bool written = false;
    QString failure;
    // These carry the outcome out of either platform branch; error stays 0 when no system call has
    // set it.
    int error = 0;
#ifdef Q_OS_UNIX
    // Written by hand, checked at every call: on a full disk QSaveFile can
    // commit an empty file and call it a success.
    {
        const QByteArray target = NativeName::Bytes(path);
        // The new file sits in the same folder as the target and is named with this process's id,
        // so the rename stays within one folder and two processes never share a temporary name.
        const QByteArray temporary = target + ".new-" + QByteArray::number(::getpid());
        const int file = ::open(temporary.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
        written = file >= 0;
        qsizetype done = 0;
        while (written && done < image.size()) {
            const ssize_t wrote =
                ::write(file, image.constData() + done, size_t(image.size() - done));
            if (wrote < 0 && errno == EINTR)
                continue;
            // A write of zero bytes counts as a failure, so the loop cannot spin forever. For
            // example, a 5,000-byte image written as 4,096 and then 904 bytes ends with done at
            // 5,000.
            written = wrote > 0;
            done += written ? wrote : 0;
        }
        // fsync pushes the bytes to disk before the rename, so a full disk shows up here rather
        // than after the file is already in the tool's place.
        written = written && ::fsync(file) == 0;
        if (!written)
            error = errno;
        // close can report a write error that was deferred; it only counts when every step before
        // it succeeded.
        if (file >= 0 && ::close(file) != 0 && written) {
            written = false;
            error = errno;
        }
        // The rename swaps the file in one step, so the tool path holds either the old file or the
        // whole new one.
        written = written && ::rename(temporary.constData(), target.constData()) == 0;
        // On any failure the partial temporary file is removed, and the reason comes from the
        // first error that was recorded.
        if (!written) {
            if (error == 0)
                error = errno;
            failure = QString::fromLocal8Bit(std::strerror(error));
            ::unlink(temporary.constData());
        }
    }
#else
    {
        QSaveFile file(path);
        // QSaveFile writes to a file of its own and replaces the target only on commit; the
        // chained && makes the first failing step skip the rest.
        written = file.open(QIODevice::WriteOnly) && file.setPermissions(OwnerOnly) &&
                  file.write(image) == image.size() && file.commit();
        if (!written)
            failure = file.errorString();
    }
#endif
    if (written)
        return Placement::Written;
    // A write cut short by a full disk may come back without a reason
    // ("Unknown error"), so the disk is asked too.
    if (error == ENOSPC || error == EDQUOT || noRoomFor(image, toolFolder))
        throw NoRoomForTool(
            QCoreApplication::translate("ToolProvisioning",
                                        "There is no room on the disk for the tool file %1.")
                .arg(QDir::toNativeSeparators(path)));
    // Any other failure carries the reason from the system or from QSaveFile.
    throw PlatformError(
        QCoreApplication::translate("ToolProvisioning", "The tool file %1 cannot be written: %2")
            .arg(QDir::toNativeSeparators(path), failure));
}

bool FolderRunsPrograms(const QString& folder)
{
#if defined(Q_OS_UNIX) && defined(ST_NOEXEC)
    struct statvfs system;
    if (::statvfs(NativeName::Bytes(folder).constData(), &system) != 0)
        return true;
    return (system.f_flag & ST_NOEXEC) == 0;
#else
    // Without ST_NOEXEC the mount flag cannot be read, so the answer here is always true.
    Q_UNUSED(folder);
    return true;
#endif
}

namespace
{

// Takes the error number as a value, so callers can save errno before a close that may change it.
[[noreturn]] void cannotHoldInMemory(int error)
{
    //: Also shown after "and", with its first letter made small.
    throw PlatformError(
        QCoreApplication::translate("ToolProvisioning", "The tool cannot be run from memory: %1")
            .arg(QString::fromLocal8Bit(std::strerror(error))));
}

} // namespace

// Writes the build into an anonymous memory file, makes it read-and-run only and seals it against
// any change. It then reopens the file read-only through its /proc path and keeps only that
// read-only descriptor.
ToolInMemory::ToolInMemory([[maybe_unused]] const QByteArray& image)
{
#ifdef Q_OS_LINUX
#ifndef MFD_EXEC
    // Defined here when the system headers lack it, so the flag still reaches kernels that know
    // it.
    constexpr unsigned MFD_EXEC = 0x0010U;
#endif
    // Systems that know of it make memory files runnable only when asked;
    // older ones refuse the flag they do not know.
    int writable = ::memfd_create("cpdf", MFD_CLOEXEC | MFD_ALLOW_SEALING | MFD_EXEC);
    if (writable < 0 && errno == EINVAL)
        writable = ::memfd_create("cpdf", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (writable < 0)
        cannotHoldInMemory(errno);
    qsizetype done = 0;
    while (done < image.size()) {
        const ssize_t n = ::write(writable, image.constData() + done, size_t(image.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes is turned into EIO, so there is always an error number to
            // report.
            const int error = n < 0 ? errno : EIO;
            ::close(writable);
            cannotHoldInMemory(error);
        }
        done += n;
    }
    // Mode 0500 allows read and run for the owner only. The seals then forbid shrinking, growing,
    // writing and adding further seals, so the image can no longer change.
    if (::fchmod(writable, 0500) != 0 ||
        ::fcntl(writable, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) !=
            0) {
        const int error = errno;
        ::close(writable);
        cannotHoldInMemory(error);
    }
    // A file open for writing cannot be run: keep a read-only handle alone.
    const QByteArray path = "/proc/self/fd/" + QByteArray::number(writable);
    m_descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    // errno is read straight after open and before close, so a failure reports open's reason. The
    // read-only descriptor alone then keeps the memory file alive.
    const int error = errno;
    ::close(writable);
    if (m_descriptor < 0)
        cannotHoldInMemory(error);
#else
    // Every other system refuses, giving ENOSYS as the reason.
    cannotHoldInMemory(ENOSYS);
#endif
}

ToolInMemory::~ToolInMemory()
{
#ifdef Q_OS_UNIX
    // A value of -1 means no descriptor was opened, so there is nothing to close.
    if (m_descriptor >= 0)
        ::close(m_descriptor);
#endif
}

QString ToolInMemory::program() const
{
    // The path names this process's descriptor number, e.g. descriptor 7 gives "/proc/self/fd/7".
    return QStringLiteral("/proc/self/fd/%1").arg(m_descriptor);
}

} // namespace Provisioning
