/*
 * Turns the pointer states into cursors on the main window. show picks the wait, custom or arrow
 * cursor; loadCustom reads and decodes a cursor file, takes its hot spot from the raw bytes and
 * re-applies the cursor when value() is already Custom, so a new image shows at once.
 */
#include "app/WindowPointer.h"

#include "core/PlatformError.h"

#include <QCoreApplication>
#include <QFile>
#include <QPixmap>
#include <QWidget>
#include <QtEndian>

namespace
{

// A .cur file keeps its hot spot in the first directory entry.
QPoint hotSpotOf(const QByteArray& cur)
{
    // A six-byte header plus one sixteen-byte entry; a shorter file gets the top-left corner.
    // Bytes 10 and 12 are that entry's hot spot x and y.
    if (cur.size() < 22)
        return {0, 0};
    const auto* bytes = reinterpret_cast<const uchar*>(cur.constData());
    return {qFromLittleEndian<quint16>(bytes + 10), qFromLittleEndian<quint16>(bytes + 12)};
}

} // namespace

void WindowPointer::show(int value)
{
    switch (value) {
    case Busy:
        m_window->setCursor(Qt::WaitCursor);
        break;
    case Custom:
        m_window->setCursor(m_custom);
        break;
    default:
        m_window->setCursor(Qt::ArrowCursor);
        break;
    }
}

void WindowPointer::loadCustom(const QString& cursorFile)
{
    QFile file(cursorFile);
    if (!file.open(QIODevice::ReadOnly))
        throw PlatformError(QCoreApplication::translate("Form1", "Cannot read %1: %2")
                                .arg(cursorFile, file.errorString()));
    const QByteArray bytes = file.readAll();
    QPixmap image;
    if (!image.loadFromData(bytes, "CUR") && !image.loadFromData(bytes))
        throw PlatformError(
            QCoreApplication::translate("Form1", "Invalid picture: %1").arg(cursorFile));
    const QPoint hotSpot = hotSpotOf(bytes);
    m_custom = QCursor(image, hotSpot.x(), hotSpot.y());
    if (value() == Custom)
        show(Custom);
}
