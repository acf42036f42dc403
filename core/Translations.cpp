/*
 * Picks a language from the user's preferences against the translations bundled as resources, then
 * loads the program's translation and Qt's for it. ChosenLanguage and AvailableLanguages only
 * choose; InstallTranslations is the one that changes the application.
 */
#include "core/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace
{

// Where the build puts the program's compiled translations.
const QString OwnFolder = QStringLiteral(":/i18n");
const QString OwnPrefix = QStringLiteral("tarnwell_");

} // namespace

QString ChosenLanguage(const QStringList& uiLanguages, const QStringList& available)
{
    for (const QString& entry : uiLanguages) {
        // "de-AT" becomes "de_at" with language "de". The full name is tried before the bare
        // language, so "pt_BR" wins over "pt" when both are offered.
        const QString name = entry.toLower().replace(QLatin1Char('-'), QLatin1Char('_'));
        const QString language = name.section(QLatin1Char('_'), 0, 0);
        // English is what the texts are written in.
        if (name == QLatin1String("c") || name == QLatin1String("posix") ||
            language == QLatin1String("en"))
            return {};
        for (const QString& candidate : {name, language})
            for (const QString& offered : available)
                if (offered.compare(candidate, Qt::CaseInsensitive) == 0)
                    return offered;
    }
    return {};
}

QStringList AvailableLanguages()
{
    QStringList languages;
    const QStringList files = QDir(OwnFolder).entryList({OwnPrefix + QStringLiteral("*.qm")});
    for (const QString& file : files)
        languages.append(file.mid(OwnPrefix.size()).chopped(3));
    return languages;
}

QString InstallTranslations(QCoreApplication& application)
{
    const QString language = ChosenLanguage(QLocale::system().uiLanguages(), AvailableLanguages());
    if (language.isEmpty())
        return {};
    // It is parented to the application, which owns it once installed. One that fails to load is
    // deleted at once, and the texts stay English.
    auto* own = new QTranslator(&application);
    if (!own->load(OwnPrefix + language, OwnFolder)) {
        delete own;
        return {};
    }
    QCoreApplication::installTranslator(own);
    // Without Qt's own translation the standard buttons stay English; the
    // program's texts are there all the same.
    auto* qt = new QTranslator(&application);
    if (qt->load(QStringLiteral("qtbase_") + language,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return language;
}
