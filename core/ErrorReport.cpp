#include "core/ErrorReport.h"

#include "core/Dialogs.h"
#include "core/PlatformError.h"

#include <stdexcept>

QString SupportAddress()
{
    return QStringLiteral(TARNWELL_SUPPORT_ADDRESS);
}

QString ErrorReportText(const QString& description, const QString& location, int step)
{
    return description + QStringLiteral("\r\n") + location + QStringLiteral("at line ") +
           QString::number(step) + QStringLiteral("\r\r") +
           QStringLiteral("Please email screenshot of this message to ") + SupportAddress();
}

void ReportHandlerError(Dialogs& dialogs, const QString& location, int step,
                        const QString& description)
{
    dialogs.message(ErrorReportText(description, location, step),
                    Dialogs::OkOnly | Dialogs::Exclamation, QStringLiteral("Application Error"));
}

QString DescriptionOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const PlatformError& e) {
        return e.description();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown failure");
    }
}

void ErrorTrap::report(int number, const std::exception_ptr& failure)
{
    ReportHandlerError(m_dialogs, m_location, number, DescriptionOf(failure));
}
