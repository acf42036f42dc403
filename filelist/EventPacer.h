#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

// Lets the event loop run at most every interval while long work goes on, so
// the window keeps repainting and answering without the work paying for a
// yield per item.
class EventPacer
{
public:
    explicit EventPacer(int intervalMs = 15) : m_interval(intervalMs) { m_sinceYield.start(); }

    void yieldIfDue()
    {
        if (m_sinceYield.elapsed() < m_interval)
            return;
        QCoreApplication::processEvents();
        m_sinceYield.restart();
    }

private:
    int m_interval;
    QElapsedTimer m_sinceYield;
};
