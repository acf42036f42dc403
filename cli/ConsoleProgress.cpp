#include "cli/ConsoleProgress.h"

#include "cli/Console.h"

#include <algorithm>
#include <cmath>

void ConsoleProgress::setValue(double value)
{
    m_value = value;
    draw();
}

void ConsoleProgress::setText(const QString& text)
{
    m_text = text;
    draw();
}

void ConsoleProgress::draw()
{
    if (m_text == ProgressRestText()) {
        m_console.progress({});
        return;
    }
    // The wait's nudges may carry the value past the end of the scale.
    const int percent = int(std::lround(std::clamp(m_value, 0.0, 100.0)));
    m_console.progress(QStringLiteral("[%1%] %2").arg(percent, 3).arg(m_text));
}
