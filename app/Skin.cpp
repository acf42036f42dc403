/*
 * Loads a style sheet file from the program's folder into the window when that file exists. The
 * window first switches to button-face backgrounds, so a file that then fails to open leaves those
 * colours in place, and a PlatformError is thrown naming the file and the reason.
 */
#include "app/Skin.h"

#include "app/WindowColours.h"
#include "core/PlatformError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

void ApplySkin(QWidget* window, const QString& programFolder)
{
    QFile skin(QDir(programFolder).filePath(QLatin1String(SkinFileName)));
    if (!skin.exists())
        return;
    ApplyButtonFaceBackgrounds(window);
    if (!skin.open(QIODevice::ReadOnly))
        throw PlatformError(QCoreApplication::translate("Form1", "Cannot read the skin %1: %2")
                                .arg(skin.fileName(), skin.errorString()));
    window->setStyleSheet(QString::fromUtf8(skin.readAll()));
}
