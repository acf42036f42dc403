#include "core/ErrorReport.h"

#include "core/Dialogs.h"
#include "core/PlatformError.h"

#include <QCoreApplication>
#include <stdexcept>

QString SupportAddress()
{
    return QStringLiteral(TARNWELL_SUPPORT_ADDRESS);
}

QString ErrorReportText(const QString& description, const QString& location, int step)
{
    // The place in the code is no text of the user's language; the words
    // around it are. Every location starts with "in " and ends with a blank.
    const QLatin1String in("in ");
    const QString number = QString::number(step);
    QString where;
    if (location.startsWith(in))
        //: %1 names a place in the program (kept as it is, ends with a blank),
        //: %2 the number of the failed step.
        where = QCoreApplication::translate("ErrorReport", "in %1at line %2")
                    .arg(location.mid(in.size()), number);
    else
        //: %1 names a place in the program (kept as it is, ends with a blank),
        //: %2 the number of the failed step.
        where = QCoreApplication::translate("ErrorReport", "%1at line %2").arg(location, number);
    return description + QStringLiteral("\r\n") + where + QStringLiteral("\r\r") +
           QCoreApplication::translate("ErrorReport",
                                       "Please email screenshot of this message to %1")
               .arg(SupportAddress());
}

void ReportHandlerError(Dialogs& dialogs, const QString& location, int step,
                        const QString& description)
{
    dialogs.message(ErrorReportText(description, location, step),
                    Dialogs::OkOnly | Dialogs::Exclamation,
                    QCoreApplication::translate("ErrorReport", "Application Error"));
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
        return QCoreApplication::translate("ErrorReport", "Unknown failure");
    }
}

void ErrorTrap::report(int number, const std::exception_ptr& failure)
{
    ReportHandlerError(m_dialogs, m_location, number, DescriptionOf(failure));
}
