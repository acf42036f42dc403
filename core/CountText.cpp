/*
 * Takes Qt's translation of a counted text when one exists, which shows as a result differing from
 * the plural with %n filled in; otherwise it takes the English singular or plural.
 */
#include "core/CountText.h"

#include <QCoreApplication>

QString CountText(const char* context, const char* plural, const char* singular, int n)
{
    const QString number = QString::number(n);
    const QString untranslated = QString::fromUtf8(plural).replace(QLatin1String("%n"), number);
    const QString translated = QCoreApplication::translate(context, plural, nullptr, n);
    if (translated != untranslated)
        return translated;
    return QString::fromUtf8(n == 1 ? singular : plural).replace(QLatin1String("%n"), number);
}
