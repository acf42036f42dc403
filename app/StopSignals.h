#pragma once

#include <QObject>

class QSocketNotifier;

// Ctrl+C (SIGINT), SIGTERM and SIGHUP asked of a run without a window: the
// first one is a request to stop, seen at once by stopRequested() and
// announced from the event loop through a self-pipe; a second one ends the
// program at once. A signal ignored when the program started (nohup, a
// background job) stays ignored.
class StopSignals : public QObject
{
    Q_OBJECT

public:
    StopSignals();
    ~StopSignals() override;

    bool stopRequested() const;
    // The signal that asked to stop; 0 while none has.
    int signalNumber() const;

    // Ends the program by the signal that stopped it, so that the shell or
    // GNU parallel sees it as stopped by that signal.
    [[noreturn]] void endBySignal() const;

Q_SIGNALS:
    void stopAsked();

private:
    int m_pipe[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
};
