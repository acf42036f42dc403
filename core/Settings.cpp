#include "core/Settings.h"

#include "core/PlatformError.h"

#include <QSettings>
#include <cmath>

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

} // namespace

QString GetSetting(const QString& key, const QString& defaultValue)
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                             QLatin1String(Application), QLatin1String(Application));
    const QVariant value = settings.value(keyPath(key));
    return value.isValid() ? value.toString() : defaultValue;
}

void SaveSetting(const QString& key, const QString& value)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(Application),
                       QLatin1String(Application));
    settings.setValue(keyPath(key), value);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw PlatformError(
            QStringLiteral("Cannot save the setting \"%1\" in %2").arg(key, settings.fileName()));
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
    throw PlatformError(
        QStringLiteral("Type mismatch: \"%1\" is not True, False or a number").arg(text.left(80)));
}

QString TextOf(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace Settings
