#include "core/PathReason.h"

#include <QCoreApplication>

namespace PathReason
{

QString Shown(const QString& path, const QString& reason)
{
    if (reason.isEmpty())
        return path;
    //: A file and why it was not made.
    return QCoreApplication::translate("DetailedMessageBox", "%1: %2").arg(path, reason);
}

QByteArray Line(const QByteArray& path, const QString& reason)
{
    if (reason.isEmpty())
        return path;
    return path + ": " + reason.toLocal8Bit();
}

} // namespace PathReason
