#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

// Lets the event loop run at most every interval while long work goes on
// (and, unless told to wait, at the first chance), so the window keeps
// repainting and answering without the work paying for a full event-loop
// pass per item.
class EventPacer
{
public:
    enum class First { Yield, Wait };

    explicit EventPacer(int intervalMs = 10, First first = First::Yield) : m_interval(intervalMs)
    {
        if (first == First::Wait)
            m_sinceYield.start();
    }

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
