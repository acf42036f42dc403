#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

// Lets the event loop run at the first chance and then at most every
// interval while long work goes on, so the window keeps repainting and
// answering without the work paying for a full event-loop pass per item.
class EventPacer
{
public:
    explicit EventPacer(int intervalMs = 10) : m_interval(intervalMs) {}

    void yieldIfDue()
    {
        if (m_sinceYield.isValid() && m_sinceYield.elapsed() < m_interval)
            return;
        QCoreApplication::processEvents();
        m_sinceYield.start();
    }

private:
    int m_interval;
    QElapsedTimer m_sinceYield;
};
