#pragma once

#include <QByteArray>
#include <QString>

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
    // A path as the file system names it, whatever its characters.
    static QByteArray PathBytes(const QString& path);

    void out(const QByteArray& line);
    void error(const QByteArray& line);
    // Replaces the progress line; empty text clears it.
    void progress(const QString& text);

private:
    void clearProgress();
    int width() const;

    bool m_progressShown;
    bool m_progressOnScreen = false;
    QByteArray m_progressLine;
};
