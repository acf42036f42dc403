/*
 * Picks the output folder: the desktop if it exists as a folder, else the home folder, else it
 * throws. The result is in native separators and ends in one.
 */
#include "core/DesktopFolder.h"

#include "core/PlatformError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString DefaultOutputFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw PlatformError(
            QCoreApplication::translate("Files", "The desktop folder cannot be found"));
    folder = QDir::toNativeSeparators(folder);
    // A root such as "/" already ends in the separator, so none is added a second time.
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder;
}
