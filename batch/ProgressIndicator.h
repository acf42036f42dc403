#pragma once

#include <QCoreApplication>
#include <QString>

// A progress bar as the batch run and the wait indicator see it: a value on a
// 0 to 100 scale, kept as a floating-point number, and a line of text.
class ProgressIndicator
{
public:
    virtual ~ProgressIndicator() = default;
    virtual double value() const = 0;
    virtual void setValue(double value) = 0;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
};

// The bar's text at rest.
inline QString ProgressRestText()
{
    return QCoreApplication::translate("ProgressBar", "Progress Bar");
}
