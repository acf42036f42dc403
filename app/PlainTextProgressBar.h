#pragma once

#include <QProgressBar>

// A progress bar that shows its text exactly as set: the stock bar would read
// "%p", "%v" and "%m" in a file name as placeholders.
class PlainTextProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    using QProgressBar::QProgressBar;

    QString text() const override { return m_text; }
    void setPlainText(const QString& text)
    {
        m_text = text;
        update();
    }

private:
    QString m_text;
};
