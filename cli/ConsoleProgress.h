#pragma once

#include "batch/ProgressIndicator.h"

class Console;

// The progress bar of a run without a window: its value and text drawn as
// the console's progress line ("[ 33%] Processing: plan.pdf"); at rest
// ("Progress Bar") the line goes.
class ConsoleProgress : public ProgressIndicator
{
public:
    explicit ConsoleProgress(Console& console) : m_console(console) {}

    double value() const override { return m_value; }
    void setValue(double value) override;
    QString text() const override { return m_text; }
    void setText(const QString& text) override;

private:
    void draw();

    Console& m_console;
    double m_value = 0;
    QString m_text = ProgressRestText();
};
