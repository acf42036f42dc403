#include "core/Settings.h"

#include "core/NativeName.h"
#include "core/PlatformError.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <cmath>
#include <memory>
#include <utility>

#ifndef Q_OS_WIN
#include <QFile>
#include <sys/stat.h>
#endif

namespace Settings
{

namespace
{

constexpr char Application[] = "Vantrel";
constexpr char Section[] = "Tarnwell";

QString keyPath(const QString& key)
{
    return QLatin1String(Section) + QLatin1Char('/') + key;
}

// What this start of the program has learnt about the store.
struct Session {
    QString unusable; // why the store file is not used; empty while it is
    bool unusableReported = false;
    QSet<QString> reportedKeys; // keys whose failing write was reported
};

Session& session()
{
    static Session current;
    return current;
}

#ifndef Q_OS_WIN
// Why a path that exists cannot be the store when it is no regular file (a
// sentence naming the file as %1); nothing for a regular file or nothing at
// all (a first start).
const char* nonRegularReason(const QString& path)
{
    struct stat status;
    if (::stat(NativeName::Bytes(path).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return nullptr;
    if (S_ISFIFO(status.st_mode))
        return QT_TRANSLATE_NOOP("Settings",
                                 "The settings file %1 cannot be used: it is a named pipe, not a "
                                 "regular file. The default settings apply and no change is kept "
                                 "until the program starts again.");
    if (S_ISDIR(status.st_mode))
        return QT_TRANSLATE_NOOP("Settings",
                                 "The settings file %1 cannot be used: it is a folder, not a "
                                 "regular file. The default settings apply and no change is kept "
                                 "until the program starts again.");
    if (S_ISSOCK(status.st_mode))
        return QT_TRANSLATE_NOOP("Settings",
                                 "The settings file %1 cannot be used: it is a socket, not a "
                                 "regular file. The default settings apply and no change is kept "
                                 "until the program starts again.");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return QT_TRANSLATE_NOOP("Settings",
                                 "The settings file %1 cannot be used: it is a device, not a "
                                 "regular file. The default settings apply and no change is kept "
                                 "until the program starts again.");
    return QT_TRANSLATE_NOOP("Settings",
                             "The settings file %1 cannot be used: it is something else, not a "
                             "regular file. The default settings apply and no change is kept "
                             "until the program starts again.");
}
#endif

// Opening a pipe waits for a writer and replacing a device destroys it, so
// the store's file (and the lock file beside it that writes use) is looked at
// before every use; once found unusable it stays unused for this start.
bool storeUsable()
{
    Session& current = session();
    if (!current.unusable.isEmpty())
        return false;
#ifndef Q_OS_WIN
    const QString file = StoreFile();
    for (const QString& path : {file, file + QStringLiteral(".lock")}) {
        const char* reason = nonRegularReason(path);
        if (!reason)
            continue;
        current.unusable =
            QCoreApplication::translate("Settings", reason).arg(QDir::toNativeSeparators(path));
        return false;
    }
#endif
    return true;
}

std::unique_ptr<QSettings> openStore()
{
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QLatin1String(Application), QLatin1String(Application));
#else
    // By its file name: QSettings then reads this one file and no fallbacks.
    return std::make_unique<QSettings>(StoreFile(), QSettings::NativeFormat);
#endif
}

} // namespace

QString StoreFile()
{
#ifdef Q_OS_WIN
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(Application),
                     QLatin1String(Application))
        .fileName();
#else
    // The file QSettings itself uses for this application in the user scope.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/%1/%1.conf").arg(QLatin1String(Application));
#endif
}

void NewProgramStart()
{
    session() = Session();
}

QString GetSetting(const QString& key, const QString& defaultValue)
{
    if (!storeUsable())
        return defaultValue;
    const std::unique_ptr<QSettings> settings = openStore();
    const QVariant value = settings->value(keyPath(key));
    return value.isValid() ? value.toString() : defaultValue;
}

void SaveSetting(const QString& key, const QString& value)
{
    Session& current = session();
    if (!storeUsable()) {
        if (std::exchange(current.unusableReported, true))
            return;
        throw PlatformError(current.unusable);
    }
    const std::unique_ptr<QSettings> settings = openStore();
    settings->setValue(keyPath(key), value);
    settings->sync();
    if (settings->status() == QSettings::NoError)
        return;
    // Said once per key: a folder box writes at every keystroke.
    if (current.reportedKeys.contains(key))
        return;
    current.reportedKeys.insert(key);
    throw PlatformError(
        QCoreApplication::translate("Settings", "Cannot save the setting \"%1\" in %2")
            .arg(key, settings->fileName()));
}

bool BooleanOf(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool isNumber = false;
    const double number = trimmed.toDouble(&isNumber);
    // "nan" and "inf" convert, but they are no numbers a setting holds.
    if (isNumber && std::isfinite(number))
        return number != 0;
    throw PlatformError(QCoreApplication::translate(
                            "Settings", "Type mismatch: \"%1\" is not True, False or a number")
                            .arg(text.left(80)));
}

QString TextOf(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace Settings
