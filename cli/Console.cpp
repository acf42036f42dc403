#include "cli/Console.h"

#include "core/NativeName.h"
#include "core/PathReason.h"

#include <QFile>
#include <QList>
#include <algorithm>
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

bool isPlain(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               QByteArrayView("%+,-./:=@_").contains(char(c));
    return QChar::isPrint(c) && !(c >= 0xDC80 && c <= 0xDCFF);
}

// One character that cannot be shown, as the shell writes it inside $'...'.
QByteArray escaped(char32_t c)
{
    switch (c) {
    case '\a':
        return "\\a";
    case '\b':
        return "\\b";
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\v':
        return "\\v";
    case '\f':
        return "\\f";
    case '\r':
        return "\\r";
    default:
        break;
    }
    // A byte kept from a name that is not UTF-8 is that byte; any other
    // character its UTF-8 bytes.
    const QByteArray bytes = (c >= 0xDC80 && c <= 0xDCFF) ? QByteArray(1, char(c - 0xDC00))
                                                          : QString::fromUcs4(&c, 1).toUtf8();
    QByteArray octal;
    for (const char byte : bytes)
        octal +=
            '\\' + QByteArray::number(static_cast<unsigned char>(byte), 8).rightJustified(3, '0');
    return octal;
}

// The characters of a name read by NativeName::Text; a byte kept from a name
// that is not UTF-8 stays its own U+DC80..U+DCFF.
QList<char32_t> charactersOf(const QString& text)
{
    QList<char32_t> characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            characters.append(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else {
            characters.append(c.unicode());
        }
    }
    return characters;
}

} // namespace

QByteArray Console::QuotedForTerminal(const QByteArray& name)
{
    const QString text = NativeName::Text(name);
    const QList<char32_t> characters = charactersOf(text);
    if (!name.isEmpty() &&
        std::all_of(characters.cbegin(), characters.cend(), [](char32_t c) { return isPlain(c); }))
        return name;
    QByteArray quoted;
    enum class Part { None, Quoted, Escaped } part = Part::None;
    const auto enter = [&](Part next) {
        if (part == next)
            return;
        if (part != Part::None)
            quoted += '\'';
        quoted += next == Part::Quoted ? "'" : "$'";
        part = next;
    };
    for (const char32_t c : characters) {
        const bool printable = QChar::isPrint(c) && !(c >= 0xDC80 && c <= 0xDCFF);
        if (!printable) {
            enter(Part::Escaped);
            quoted += escaped(c);
        } else if (c == '\'') {
            // Closed, an escaped quote, and opened again.
            if (part != Part::None)
                quoted += '\'';
            quoted += "\\'";
            part = Part::None;
        } else {
            enter(Part::Quoted);
            quoted += QString::fromUcs4(&c, 1).toUtf8();
        }
    }
    if (part != Part::None)
        quoted += '\'';
    if (quoted.isEmpty())
        quoted = "''";
    return quoted;
}

void Console::pathRecord(Stream stream, const QString& path, const std::optional<QString>& reason)
{
    FILE* file = stream == Stream::Out ? stdout : stderr;
    const bool terminal = ::isatty(::fileno(file)) == 1;
    const QByteArray bytes = NativeName::Bytes(path);
    const QString said = reason.value_or(QString());
    const QByteArray record = terminal ? PathReason::Line(QuotedForTerminal(bytes), printable(said))
                                       : PathReason::Line(bytes, said);
    clearProgress();
    std::fwrite(record.constData(), 1, size_t(record.size()), file);
    std::fputc(m_nullEnded ? '\0' : '\n', file);
    std::fflush(file);
}

Console::Console(bool progressShown) : m_progressShown(progressShown) {}

bool Console::ErrorIsTerminal()
{
    return ::isatty(STDERR_FILENO) == 1;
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
