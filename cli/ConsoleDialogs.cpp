/*
 * Stands in for the window's dialogs when the batch runs from the command line. File and folder
 * choosers and text input return nothing, and opening a folder does nothing. Messages become one
 * line on the console's error stream, prefixed "tarnwell: ", and exclamation messages are counted.
 * Passwords are read from standard input with echo switched off.
 */
#include "cli/ConsoleDialogs.h"

#include "cli/Console.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <termios.h>
#include <unistd.h>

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
    // Counted before the line is written, so errorReports includes this message.
    if (flags & Exclamation)
        ++m_errorReports;
    // One line, as a command's messages are: the message box's line breaks
    // become blanks, and a title of its own ("Application Error") leads.
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    QString line = text.trimmed().replace(breaks, QStringLiteral(" "));
    if (!title.isEmpty() && title != applicationTitle())
        line = title + QStringLiteral(": ") + line;
    m_console.error("tarnwell: " + line.toLocal8Bit());
    // The low three bits of flags select the buttons; a yes/no question is answered No, anything
    // else Ok.
    return (flags & 7) == YesNo ? ResultNo : ResultOk;
}

QString ConsoleDialogs::showInput(const QString&, const QString&, const QString&)
{
    return {};
}

Dialogs::PasswordAnswer ConsoleDialogs::askPassword(const QString& fileName, bool wrong)
{
    PasswordAnswer answer;
    // Without a terminal the default answer goes back, without choosing Ok and with no password.
    if (::isatty(STDIN_FILENO) != 1)
        return answer;
    const QString prompt =
        PasswordQuestion(fileName, wrong).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Echo goes off before the question shows, so nothing typed after it is
    // shown or thrown away.
    termios saved{};
    const bool quiet = ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (quiet) {
        termios hidden = saved;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &hidden);
    }
    m_console.error(prompt.toLocal8Bit() + ' ');
    QByteArray typed;
    char c = 0;
    ssize_t got = 0;
    // Reads one byte at a time, up to a line break, end of input, a read error or 4096 bytes.
    while ((got = ::read(STDIN_FILENO, &c, 1)) == 1 && c != '\n' && typed.size() < 4096)
        typed.append(c);
    if (quiet)
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    // Drops the carriage return of a line ended by CR LF.
    if (typed.endsWith('\r'))
        typed.chop(1);
    if (!typed.isEmpty()) {
        answer.choice = PasswordAnswer::Ok;
        answer.password = typed;
    }
    // The answer holds its own copy; the buffer read from the terminal is overwritten before it
    // goes.
    typed.fill('\0');
    return answer;
}
