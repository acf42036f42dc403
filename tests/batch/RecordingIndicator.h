/*
 * Records, in order, every value and text set on it in the public lists, while value() and text()
 * return the latest. onText, when set, is called after each text is recorded, so a test can act as
 * that text appears.
 */
#pragma once

#include "batch/ProgressIndicator.h"

#include <QList>
#include <QStringList>
#include <functional>

// A progress indicator that records every text and value it is given.
class RecordingIndicator : public ProgressIndicator
{
public:
    double value() const override { return m_value; }
    void setValue(double value) override
    {
        m_value = value;
        values.append(value);
    }
    QString text() const override { return m_text; }
    void setText(const QString& text) override
    {
        m_text = text;
        texts.append(text);
        if (onText)
            onText(text);
    }

    QList<double> values;
    QStringList texts;
    std::function<void(const QString&)> onText;

private:
    double m_value = 0;
    QString m_text;
};
