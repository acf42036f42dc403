#include "app/Skin.h"

#include "core/PlatformError.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace
{

void setBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    // Buttons paint their background with the Button role, the rest with Window.
    palette.setColor(QPalette::Window, colour);
    palette.setColor(widget->backgroundRole(), colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Option buttons, check boxes, frames and labels carry the window's colour;
// buttons, text boxes, the list and the bar keep their own.
void setBackgrounds(QWidget* window, const QColor& colour)
{
    setBackground(window, colour);
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (qobject_cast<QRadioButton*>(child) || qobject_cast<QCheckBox*>(child) ||
            qobject_cast<QGroupBox*>(child) || qobject_cast<QLabel*>(child))
            setBackground(child, colour);
    }
}

} // namespace

void ApplyDesignBackgrounds(QWidget* window)
{
    setBackgrounds(window, Qt::white);
}

void ApplySkin(QWidget* window, const QString& programFolder)
{
    QFile skin(QDir(programFolder).filePath(QLatin1String(SkinFileName)));
    if (!skin.exists())
        return;
    setBackgrounds(window, QApplication::palette().color(QPalette::Button));
    if (!skin.open(QIODevice::ReadOnly))
        throw PlatformError(QCoreApplication::translate("Form1", "Cannot read the skin %1: %2")
                                .arg(skin.fileName(), skin.errorString()));
    window->setStyleSheet(QString::fromUtf8(skin.readAll()));
}
