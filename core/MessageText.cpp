/*
 * Normalises line breaks to LF, and for display inserts zero width spaces so that no run of
 * non-blank characters exceeds 40 and every path separator is followed by a break chance.
 */
#include "core/MessageText.h"

namespace
{

constexpr QChar BreakChance(0x200B);
// Longest run of characters shown without a chance to wrap.
constexpr int LongestRun = 40;

} // namespace

QString MessageLines(const QString& text)
{
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Runs after the CR LF pass, so a CR LF pair becomes one LF and not two.
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

QString MessageDisplayText(const QString& text)
{
    const QString lines = MessageLines(text);

    QString shown;
    shown.reserve(lines.size() + lines.size() / 8);
    int run = 0;
    for (const QChar c : lines) {
        if (c.isSpace()) {
            shown.append(c);
            run = 0;
            continue;
        }
        // E.g. a 100-character name with no separator gets break chances after its 40th and 80th
        // characters.
        if (run == LongestRun) {
            shown.append(BreakChance);
            run = 0;
        }
        shown.append(c);
        ++run;
        if (c == QLatin1Char('/') || c == QLatin1Char('\\')) {
            shown.append(BreakChance);
            run = 0;
        }
    }
    return shown;
}
