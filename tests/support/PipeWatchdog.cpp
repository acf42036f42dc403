#include "support/PipeWatchdog.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

PipeWatchdog::PipeWatchdog(QStringList pipes, std::chrono::milliseconds limit)
    : m_pipes(std::move(pipes)), m_thread([this, limit] { watch(limit); })
{
}

PipeWatchdog::~PipeWatchdog()
{
    finish();
}

bool PipeWatchdog::finish()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_finished.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    return m_fired;
}

void PipeWatchdog::watch(std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_finished.wait_for(lock, limit, [this] { return m_done; }))
        return;
    m_fired = true;
    // Read ends stay open until the end, so a writer let through never meets
    // a pipe without readers (which would kill the process with SIGPIPE).
    std::vector<int> readers(m_pipes.size(), -1);
    while (!m_finished.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_done; })) {
        for (qsizetype i = 0; i < m_pipes.size(); ++i) {
            const QByteArray path = QFile::encodeName(m_pipes[i]);
            const int writer = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer); // a waiting reader sees the end of the data
            if (readers[i] < 0)
                readers[i] = ::open(path.constData(), O_RDONLY | O_NONBLOCK);
            char sink[4096];
            while (readers[i] >= 0 && ::read(readers[i], sink, sizeof sink) > 0) {
            }
        }
    }
    for (const int reader : readers)
        if (reader >= 0)
            ::close(reader);
}
