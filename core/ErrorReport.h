#pragma once

#include <QString>
#include <exception>
#include <utility>

class Dialogs;

// Address named at the end of every error report.
QString SupportAddress();

// The exact text of the report for a failure at a numbered step.
QString ErrorReportText(const QString& description, const QString& location, int step);

// Shows the report and returns when the user has closed it.
void ReportHandlerError(Dialogs& dialogs, const QString& location, int step,
                        const QString& description);

// Readable description of whatever was thrown.
QString DescriptionOf(const std::exception_ptr& failure);

// Runs the numbered steps of one user action. A step that throws is reported
// with the action's location text and number, and the action goes on with the
// next step; a test that throws counts as passed.
class ErrorTrap
{
public:
    ErrorTrap(Dialogs& dialogs, QString location)
        : m_dialogs(dialogs), m_location(std::move(location))
    {
    }

    template <typename Step> void step(int number, Step&& body)
    {
        try {
            std::forward<Step>(body)();
        } catch (...) {
            report(number, std::current_exception());
        }
    }

    template <typename Test> bool test(int number, Test&& condition)
    {
        try {
            return std::forward<Test>(condition)();
        } catch (...) {
            report(number, std::current_exception());
            return true;
        }
    }

private:
    void report(int number, const std::exception_ptr& failure);

    Dialogs& m_dialogs;
    QString m_location;
};
