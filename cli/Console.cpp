#include "cli/Console.h"

#include "core/NativeName.h"

#include <QFile>
#include <cstdio>
#include <sys/ioctl.h>
#include <unistd.h>

namespace
{

// The progress line shows names, it never carries them out: a control
// character (an escape sequence, a line break, a direction override) is
// shown as "?", as ls shows it.
QString printable(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const char32_t c : text.toUcs4())
        shown += QChar::isPrint(c) ? QString::fromUcs4(&c, 1) : QStringLiteral("?");
    return shown;
}

} // namespace

Console::Console(bool progressShown) : m_progressShown(progressShown) {}

bool Console::ErrorIsTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
}

QByteArray Console::PathBytes(const QString& path)
{
    return NativeName::Bytes(path);
}

void Console::out(const QByteArray& line)
{
    clearProgress();
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    // Read line by line by whatever takes the output (a pipe, GNU parallel).
    std::fflush(stdout);
}

void Console::error(const QByteArray& line)
{
    clearProgress();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void Console::progress(const QString& text)
{
    if (!m_progressShown)
        return;
    if (text.isEmpty()) {
        clearProgress();
        return;
    }
    // Cut to the terminal's width: a wrapped line could not be redrawn.
    const QByteArray line = printable(text).left(width() - 1).toLocal8Bit();
    if (m_progressOnScreen && line == m_progressLine)
        return;
    m_progressLine = line;
    std::fputs("\r\033[K", stderr);
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
    m_progressOnScreen = true;
}

void Console::clearProgress()
{
    if (!m_progressOnScreen)
        return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    m_progressOnScreen = false;
}

int Console::width() const
{
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 1)
        return size.ws_col;
    return 80;
}
