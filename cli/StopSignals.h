#pragma once

// Ctrl+C (SIGINT), SIGTERM and SIGHUP asked of a run without a window: the
// first one is a request to stop, seen at once by stopRequested(), which the
// run asks as often as a window's run asks whether the window closes; a
// second one ends the program at once. A signal ignored when the program
// started (nohup, a background job) stays ignored.
class StopSignals
{
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    bool stopRequested() const;

    // Ends the program by the signal that stopped it, so that the shell or
    // GNU parallel sees it as stopped by that signal.
    [[noreturn]] void endBySignal() const;
};
