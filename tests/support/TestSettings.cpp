#include "support/TestSettings.h"

#include <QSettings>

TestSettings::TestSettings() : m_folder(std::make_unique<QTemporaryDir>())
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder->path());
}

TestSettings::~TestSettings() = default;

void TestSettings::clear()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vantrel"),
                       QStringLiteral("Vantrel"));
    settings.clear();
    settings.sync();
}

bool TestSettings::contains(const QString& key) const
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                             QStringLiteral("Vantrel"), QStringLiteral("Vantrel"));
    return settings.contains(QStringLiteral("Tarnwell/") + key);
}
