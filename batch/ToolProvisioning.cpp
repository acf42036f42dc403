#include "batch/ToolProvisioning.h"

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
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Provisioning
{

namespace
{

constexpr QFileDevice::Permissions OwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

QString defaultFolderBase()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    return base;
}

QString userTag()
{
#ifdef Q_OS_UNIX
    return QString::number(::geteuid());
#else
    return qEnvironmentVariable("USERNAME", QStringLiteral("user"));
#endif
}

const char* const SymbolicLink = QT_TRANSLATE_NOOP(
    "ToolProvisioning", "The tool folder %1 cannot be used: it is a symbolic link");
const char* const NoFolder =
    QT_TRANSLATE_NOOP("ToolProvisioning", "The tool folder %1 cannot be used: it is not a folder");

// sentence names the folder as %1 and, where it has one, the system's reason
// as %2.
[[noreturn]] void refuse(const char* sentence, const QString& folder, const QString& why = {})
{
    QString text = QCoreApplication::translate("ToolProvisioning", sentence);
    text = why.isEmpty() ? text.arg(QDir::toNativeSeparators(folder))
                         : text.arg(QDir::toNativeSeparators(folder), why);
    throw PlatformError(text);
}

[[noreturn]] void refuseBySystem(const QString& folder)
{
    refuse(QT_TRANSLATE_NOOP("ToolProvisioning", "The tool folder %1 cannot be used: %2"), folder,
           QString::fromLocal8Bit(std::strerror(errno)));
}

bool sameBytes(const QString& path, const QByteArray& image)
{
    QFile file(path);
    if (file.size() != image.size() || !file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll() == image;
}

bool noRoomFor(const QByteArray& image, const QString& folder)
{
    QStorageInfo disk(folder);
    disk.refresh();
    return disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < image.size();
}

} // namespace

bool WantsWideBuild(const QString& addressWidth)
{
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
    if (image.isEmpty())
        throw PlatformError(
            QCoreApplication::translate("ToolProvisioning", "The tool build %1 is empty")
                .arg(resource));
    return image;
}

QString ToolFolder(const QString& folderBase)
{
    const QString base = folderBase.isEmpty() ? defaultFolderBase() : folderBase;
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
    if (!parent.isDir() && !QDir().mkpath(parent.absoluteFilePath()))
        refuse(QT_TRANSLATE_NOOP("ToolProvisioning",
                                 "The tool folder %1 cannot be used: its parent folder cannot "
                                 "be created"),
               folder);
    if (!QFileInfo(folder).isSymLink() && !QFileInfo::exists(folder) &&
        !QDir().mkdir(folder, OwnerOnly) && !QFileInfo::exists(folder))
        refuse(QT_TRANSLATE_NOOP("ToolProvisioning",
                                 "The tool folder %1 cannot be used: it cannot be created"),
               folder);
#ifdef Q_OS_UNIX
    // lstat: a link is judged as a link, never by what it points to.
    struct stat status;
    const QByteArray native = QFile::encodeName(folder);
    if (::lstat(native.constData(), &status) != 0)
        refuseBySystem(folder);
    if (S_ISLNK(status.st_mode))
        refuse(SymbolicLink, folder);
    if (!S_ISDIR(status.st_mode))
        refuse(NoFolder, folder);
    if (status.st_uid != ::geteuid())
        refuse(QT_TRANSLATE_NOOP("ToolProvisioning",
                                 "The tool folder %1 cannot be used: it belongs to another user"),
               folder);
    if ((status.st_mode & 07777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        refuseBySystem(folder);
#else
    const QFileInfo info(folder);
    if (info.isSymLink())
        refuse(SymbolicLink, folder);
    if (!info.isDir())
        refuse(NoFolder, folder);
#endif
}

Placement PlaceTool(const QByteArray& image, const QString& toolFolder)
{
    MakePrivateFolder(toolFolder);
    const QString path = ToolPathIn(toolFolder);
    const QFileInfo existing(path);
    if (!existing.isSymLink() && existing.isFile() && sameBytes(path, image)) {
        if (!QFile::setPermissions(path, OwnerOnly))
            throw PlatformError(QCoreApplication::translate(
                                    "ToolProvisioning", "The tool file %1 cannot be made runnable")
                                    .arg(path));
        return Placement::Kept;
    }
    // A link or folder in the tool's place is never written through.
    if (existing.isSymLink() || (existing.exists() && !existing.isFile())) {
        if (!QFile::remove(path))
            throw PlatformError(QCoreApplication::translate("ToolProvisioning",
                                                            "The tool file %1 cannot be replaced")
                                    .arg(path));
    }
    bool written = false;
    QString failure;
    {
        QSaveFile file(path);
        written = file.open(QIODevice::WriteOnly) && file.setPermissions(OwnerOnly) &&
                  file.write(image) == image.size() && file.commit();
        if (!written)
            failure = file.errorString();
    } // a file that failed is removed here, so what is left free is the disk's own
    if (written)
        return Placement::Written;
    // A write cut short by a full disk comes back without a reason ("Unknown
    // error"), so the disk is asked.
    if (noRoomFor(image, toolFolder))
        throw PlatformError(
            QCoreApplication::translate("ToolProvisioning",
                                        "There is no room on the disk for the tool file %1.")
                .arg(QDir::toNativeSeparators(path)));
    throw PlatformError(
        QCoreApplication::translate("ToolProvisioning", "The tool file %1 cannot be written: %2")
            .arg(QDir::toNativeSeparators(path), failure));
}

} // namespace Provisioning
