/*
 * A handler shared by SIGINT, SIGTERM and SIGHUP records the first signal in one process-wide flag
 * and re-raises any second one with the default action. The constructor clears the flag and
 * installs the handler, skipping signals ignored at start. The destructor restores the default
 * only where this handler is still set. stopRequested polls the flag, and endBySignal uses it to
 * die by that same signal.
 */
#include "cli/StopSignals.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace
{

constexpr int Handled[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t askedBy = 0;

void onSignal(int number)
{
    if (askedBy != 0) {
        // Asked again: the user will not wait.
        std::signal(number, SIG_DFL);
        std::raise(number);
        return;
    }
    askedBy = number;
}

bool ignoredAtStart(int number)
{
    struct sigaction current {
    };
    return ::sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

} // namespace

StopSignals::StopSignals()
{
    askedBy = 0;
    for (const int number : Handled) {
        if (ignoredAtStart(number))
            continue;
        struct sigaction action {
        };
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(number, &action, nullptr);
    }
}

StopSignals::~StopSignals()
{
    for (const int number : Handled) {
        struct sigaction current {
        };
        if (::sigaction(number, nullptr, &current) == 0 && current.sa_handler == onSignal)
            std::signal(number, SIG_DFL);
    }
}

bool StopSignals::stopRequested() const
{
    return askedBy != 0;
}

void StopSignals::endBySignal() const
{
    const int number = askedBy;
    std::fflush(stdout);
    std::fflush(stderr);
    std::signal(number, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, number);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(number);
    // Reached only if the raised signal did not end the process; 128 plus the signal number is the
    // status shells report for a death by that signal.
    std::_Exit(128 + number);
}
