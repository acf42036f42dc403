#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Turns a wait on a named pipe into a test failure instead of a stuck test:
// when the guarded code has not finished within the limit, a helper thread
// opens the pipes from the other side, again and again until the code is
// done, so a blocked open or read returns and the test can say it hung.
class PipeWatchdog
{
public:
    explicit PipeWatchdog(QStringList pipes,
                          std::chrono::milliseconds limit = std::chrono::seconds(5));
    ~PipeWatchdog();
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;

    // The guarded code has returned; true when it needed the helper to.
    bool finish();

private:
    void watch(std::chrono::milliseconds limit);

    QStringList m_pipes;
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    std::atomic<bool> m_fired{false};
    std::thread m_thread;
};
