#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

class ProgressIndicator;

// The Shell32 module's process runner: starts one program with an argument
// list (never through a shell) and waits for it with the window kept live.
namespace Shell32
{

// Added to the start error's number when a process cannot be started
// (0x80040000 as a signed 32-bit integer).
inline constexpr int StartErrorBase = -2147221504;
inline constexpr int HiddenWindow = 0;
inline constexpr int MinimizedWithoutFocus = 6;

// Missing, below 0 or above 6 gives 6.
int NormalisedWindowStyle(std::optional<int> style);

struct WaitOptions {
    // One pass of the wait indicator.
    std::chrono::milliseconds tick{100};
    // Asked every pass; true gives the wait up and ends the process.
    std::function<bool()> abandon;
    // Told the process id as soon as the process runs, so a caller still
    // knows it when the wait fails and throws.
    std::function<void(qint64 processId)> started;
    // Address space the process may take, in bytes; 0 for no limit. Past it
    // the process' allocations fail instead of the machine running short.
    qint64 memoryLimit = 0;
    // A descriptor the started program needs open (its own file held in
    // memory); -1 for none.
    int keepOpen = -1;
    // A descriptor the started program reads its password from; -1 for none.
    int passwordDescriptor = -1;
};

// Half of the machine's memory: what one tool process may take.
qint64 DefaultMemoryLimit();

struct RunOutcome {
    int result = 0; // exit code, or StartErrorBase plus the start error's number
    bool started = false;
    bool crashed = false;   // ended by a signal rather than by exiting
    bool abandoned = false; // the wait was given up and the process ended by us
    qint64 processId = 0;
    int windowStyle = MinimizedWithoutFocus;
    QString startError;     // why the start failed
    QByteArray errorOutput; // what the process wrote to stderr (the first 64 KiB)
    QByteArray output;      // what it wrote to stdout (the first 64 KiB)
};

// commandLine: the program, then its arguments, each passed as it is. On Linux
// the process is ended when the program ends, however it ends. bar may
// be null; caption, value and count drive the wait indicator on it. Failures
// of the indicator (a count of 0 at a nudge) end the process and are thrown.
RunOutcome RunAndWaitFor(const QStringList& commandLine, std::optional<int> windowStyle,
                         ProgressIndicator* bar, const QString& caption, int value, int count,
                         const WaitOptions& options = {});

} // namespace Shell32
