#pragma once

#include <QProgressBar>

// A progress bar that shows its text exactly as set: the stock bar would read
// "%p", "%v" and "%m" in a file name as placeholders. Screen readers get the
// text as the bar's value and, for readers that take only numbers as a value,
// as its description; to them the bar is read-only.
class PlainTextProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit PlainTextProgressBar(QWidget* parent = nullptr);

    QString text() const override { return m_text; }
    void setPlainText(const QString& text);

private:
    QString m_text;
};
