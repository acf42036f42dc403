#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The terminal side of a run without a window: whole lines on stdout and
// stderr, and one progress line on stderr that only a terminal is shown and
// that every other line clears first.
class Console
{
public:
    // progressShown: whether the progress line is drawn (stderr a terminal).
    explicit Console(bool progressShown);

    // True when stderr is a terminal.
    static bool ErrorIsTerminal();

    void out(const QByteArray& line);
    void error(const QByteArray& line);

    enum class Stream { Out, Error };
    // A record that names a file: its path, and ": reason" when there is one.
    // To a terminal the path is quoted as ls quotes it and control characters
    // of the reason are shown as "?", so no name can move the cursor, change
    // colours or split the line; elsewhere the path goes as its bytes. Ends
    // with a line break, or with NUL once records are NUL-ended.
    void pathRecord(Stream stream, const QString& path, const std::optional<QString>& reason = {});
    void setNullEnded(bool nullEnded) { m_nullEnded = nullEnded; }

    // A name's bytes as ls shows them on a terminal: as they are when every
    // character is plain; else in single quotes, with what cannot be printed
    // (control characters, bytes that are not UTF-8) written $'\n', $'\033'.
    static QByteArray QuotedForTerminal(const QByteArray& name);
    // Replaces the progress line; empty text clears it.
    void progress(const QString& text);

private:
    void clearProgress();
    int width() const;

    bool m_progressShown;
    bool m_nullEnded = false;
    bool m_progressOnScreen = false;
    QByteArray m_progressLine;
};
