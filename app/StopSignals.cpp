/*
 * Catches SIGINT, SIGTERM and SIGHUP through one process-wide handler. The handler records the
 * first signal in askedBy and writes a byte to a non-blocking self-pipe, whose read end a
 * QSocketNotifier drains before emitting stopAsked from the event loop. A second signal restores
 * the default action and raises it. The destructor restores the defaults only where this handler
 * is still installed, and endBySignal ends the process by the recorded signal.
 */
#include "app/StopSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace
{

constexpr int Handled[] = {SIGINT, SIGTERM, SIGHUP};

// Shared by the handler and every instance. Each constructor resets both values, so a newer
// instance takes over from an older one.
volatile std::sig_atomic_t askedBy = 0;
int wakeFd = -1;

void onSignal(int number)
{
    if (askedBy != 0) {
        // Asked again: the user will not wait.
        std::signal(number, SIG_DFL);
        std::raise(number);
        return;
    }
    askedBy = number;
    // errno is saved around write, which may change it, because the interrupted code may be
    // reading it.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd, &byte, 1);
    errno = saved;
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
    // Without a pipe the handler's write to -1 fails. The signal is then seen only through
    // stopRequested, and stopAsked is never emitted.
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        m_pipe[0] = m_pipe[1] = -1;
    wakeFd = m_pipe[1];
    askedBy = 0;
    if (m_pipe[0] >= 0) {
        m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] {
            char bytes[16];
            // Reads until the non-blocking pipe is empty, so several bytes still give one
            // stopAsked per wake-up.
            while (::read(m_pipe[0], bytes, sizeof bytes) > 0) {
            }
            Q_EMIT stopAsked();
        });
    }
    for (const int number : Handled) {
        if (ignoredAtStart(number))
            continue;
        struct sigaction action {
        };
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        // SA_RESTART lets interrupted system calls resume instead of failing with EINTR.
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
    wakeFd = -1;
    for (const int fd : m_pipe) {
        if (fd >= 0)
            ::close(fd);
    }
}

bool StopSignals::stopRequested() const
{
    return askedBy != 0;
}

int StopSignals::signalNumber() const
{
    return askedBy;
}

void StopSignals::endBySignal() const
{
    const int number = askedBy;
    std::fflush(stdout);
    std::fflush(stderr);
    // The signal is unblocked in case it is blocked, so the raise takes effect at once.
    std::signal(number, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, number);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(number);
    // Reached only if the raised signal does not end the process. 128 plus the number is the
    // shell's status for a signal death, for example 130 for SIGINT.
    std::_Exit(128 + number);
}
