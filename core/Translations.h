#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// The language the program speaks, from the user's languages in their order
// of preference (QLocale::uiLanguages: "de-AT", "fr", "en-GB", "C"): the
// first one it has a translation for, its country dropped if need be, unless
// English or the C locale comes first. Returns the entry of `available` as it
// is written there; empty text means English, the texts as they are written.
QString ChosenLanguage(const QStringList& uiLanguages, const QStringList& available);

// The languages the program carries a translation for ("de", "fr", "pt_BR").
QStringList AvailableLanguages();

// Speaks the user's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): installs
// the program's translation and Qt's own for the same language (standard
// buttons, the file dialogs, the command line's usage) where the system has
// it. Returns the language chosen, empty for English.
QString InstallTranslations(QCoreApplication& application);
