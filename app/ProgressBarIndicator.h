#pragma once

#include "batch/ProgressIndicator.h"

class PlainTextProgressBar;

// ProgressBar1 as a ProgressIndicator: keeps the exact value and text it was
// given and shows them on the bar.
class ProgressBarIndicator : public ProgressIndicator
{
public:
    explicit ProgressBarIndicator(PlainTextProgressBar* bar);

    double value() const override { return m_value; }
    void setValue(double value) override;
    QString text() const override { return m_text; }
    void setText(const QString& text) override;

private:
    PlainTextProgressBar* m_bar;
    double m_value = 0;
    QString m_text;
};
