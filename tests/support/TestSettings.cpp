#include "support/TestSettings.h"

#include "core/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

TestSettings::TestSettings()
    : m_folder(std::make_unique<QTemporaryDir>()), m_oldConfigHome(qgetenv("XDG_CONFIG_HOME"))
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder->path()));
    // Tests that open the store with QSettings directly find the same file.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_folder->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_folder->path());
    Settings::NewProgramStart();
}

TestSettings::~TestSettings()
{
    qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
}

namespace
{

void removeEverythingIn(const QString& path)
{
    QDir folder(path);
    const auto entries =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            folder.remove(entry.fileName());
    }
}

} // namespace

void TestSettings::clear()
{
    // Whatever a test left in the store's place (a pipe, a file for its
    // folder) goes first; then QSettings drops values it still holds unsaved
    // from a failed write, so they cannot reach the next test.
    removeEverythingIn(m_folder->path());
    {
        QSettings settings(storeFile(), QSettings::NativeFormat);
        settings.clear();
        settings.sync();
    }
    removeEverythingIn(m_folder->path());
    Settings::NewProgramStart();
}

bool TestSettings::contains(const QString& key) const
{
    const QSettings settings(storeFile(), QSettings::NativeFormat);
    return settings.contains(QStringLiteral("Tarnwell/") + key);
}

QString TestSettings::storeFile() const
{
    return Settings::StoreFile();
}

void TestSettings::makeUnwritable()
{
    const QString folder = QFileInfo(storeFile()).path();
    QDir(folder).removeRecursively();
    QFile blocker(folder);
    if (blocker.open(QIODevice::WriteOnly))
        blocker.write("a file where the settings folder belongs\n");
}
