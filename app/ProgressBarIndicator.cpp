#include "app/ProgressBarIndicator.h"

#include "app/PlainTextProgressBar.h"

#include <algorithm>
#include <cmath>

namespace
{
// The bar counts in hundredths of a percent so fractional values show.
constexpr int Scale = 100;
} // namespace

ProgressBarIndicator::ProgressBarIndicator(PlainTextProgressBar* bar) : m_bar(bar)
{
    m_bar->setRange(0, 100 * Scale);
    m_bar->setTextVisible(true);
    m_text = m_bar->text();
    m_value = double(m_bar->value()) / Scale;
}

void ProgressBarIndicator::setValue(double value)
{
    m_value = value;
    // A value past either end shows as a full or empty bar.
    m_bar->setValue(int(std::lround(std::clamp(value, 0.0, 100.0) * Scale)));
}

void ProgressBarIndicator::setText(const QString& text)
{
    m_text = text;
    m_bar->setPlainText(text);
}
