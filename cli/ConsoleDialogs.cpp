#include "cli/ConsoleDialogs.h"

#include "cli/Console.h"

#include <QRegularExpression>

QStringList ConsoleDialogs::openFiles(const QString&, const QString&)
{
    return {};
}

QString ConsoleDialogs::chooseFolder(const QString&, const QString&)
{
    return {};
}

void ConsoleDialogs::openFolder(const QString&) {}

int ConsoleDialogs::showMessage(const QString& text, int flags, const QString& title)
{
    if (flags & Exclamation)
        ++m_errorReports;
    // One line, as a command's messages are: the message box's line breaks
    // become blanks, and a title of its own ("Application Error") leads.
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    QString line = text.trimmed().replace(breaks, QStringLiteral(" "));
    if (!title.isEmpty() && title != applicationTitle())
        line = title + QStringLiteral(": ") + line;
    m_console.error("tarnwell: " + line.toLocal8Bit());
    return (flags & 7) == YesNo ? ResultNo : ResultOk;
}

QString ConsoleDialogs::showInput(const QString&, const QString&, const QString&)
{
    return {};
}
