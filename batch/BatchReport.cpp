#include "batch/BatchReport.h"

#include "core/CountText.h"

#include <QCoreApplication>
#include <algorithm>

namespace
{

constexpr qsizetype ReasonLimit = 300;
const QString LineBreak = QStringLiteral("\r\n");

// The tool's own reasons are sentences; what a runtime prints when it dies
// (an abort report in brackets, a stack trace's "/path:12") is not.
bool readsAsSentence(const QString& line)
{
    return !line.isEmpty() && line.front().isLetterOrNumber();
}

QString crashReason()
{
    return QCoreApplication::translate("BatchReport", "The tool ran out of memory or crashed.");
}

// What a process says when an allocation fails past its memory limit.
bool saysOutOfMemory(const QByteArray& errorOutput)
{
    static const QByteArrayList signs = {"bad_alloc", "cannot allocate memory", "out of memory",
                                         "memory exhausted"};
    const QByteArray said = errorOutput.toLower();
    return std::any_of(signs.cbegin(), signs.cend(),
                       [&](const QByteArray& sign) { return said.contains(sign); });
}

QString tooLargeForMemory()
{
    return QCoreApplication::translate("BatchReport",
                                       "The file is too large for the memory available.");
}

} // namespace

QString ReasonLine(const QByteArray& errorOutput)
{
    const QStringList lines = QString::fromUtf8(errorOutput).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (trimmed.size() <= ReasonLimit)
            return trimmed;
        return trimmed.left(ReasonLimit) + QStringLiteral("...");
    }
    return {};
}

bool IsToolFailure(const Shell32::RunOutcome& run)
{
    return !run.started ||
           (!run.crashed && !run.abandoned && (run.result == 126 || run.result == 127));
}

std::optional<QString> FailureReason(const Shell32::RunOutcome& run, bool outputWritten)
{
    const QString said = ReasonLine(run.errorOutput);
    if (!run.started)
        return QCoreApplication::translate("BatchReport", "The tool could not be started: %1")
            .arg(run.startError);
    if (run.abandoned)
        return QCoreApplication::translate("BatchReport", "The tool was stopped before it ended.");
    if ((run.crashed || run.result != 0) && saysOutOfMemory(run.errorOutput))
        return tooLargeForMemory();
    // Ended by a signal: out of memory (the kernel ends it) or a crash.
    if (run.crashed)
        return crashReason();
    if (run.result != 0) {
        // 126 and 127: the system could not run the tool (for example a
        // library it needs is missing); the loader's own line says why.
        if (run.result == 126 || run.result == 127) {
            if (said.isEmpty())
                return QCoreApplication::translate("BatchReport",
                                                   "The tool could not be started: exit code %1")
                    .arg(run.result);
            return QCoreApplication::translate("BatchReport", "The tool could not be started: %1")
                .arg(said);
        }
        return readsAsSentence(said) ? said : crashReason();
    }
    if (!outputWritten)
        return QCoreApplication::translate("BatchReport", "The tool wrote no output file.");
    return std::nullopt;
}

void BatchReport::addDone(const QString& input, const QString& output)
{
    ++m_doneCount;
    if (m_listener)
        m_listener({input, output, std::nullopt});
}

void BatchReport::addFailure(const QString& input, const QString& reason, Cause cause)
{
    m_failures.append({input, reason});
    m_causes.append(cause);
    if (m_listener)
        m_listener({input, QString(), reason, cause});
}

void BatchReport::addNotProcessed(const QString& input, const QString& reason)
{
    m_notProcessed.append({input, reason});
}

std::optional<QString> BatchReport::sharedCause() const
{
    if (m_doneCount > 0)
        return std::nullopt;
    std::optional<QString> cause;
    for (qsizetype i = 0; i < m_failures.size(); ++i) {
        if (m_causes.at(i) != Cause::Tool)
            continue;
        if (cause && *cause != m_failures.at(i).reason)
            return std::nullopt;
        cause = m_failures.at(i).reason;
    }
    return cause;
}

QString BatchReport::closingText() const
{
    QString text = QCoreApplication::translate("BatchReport", "Done.");
    if (failureCount() == 0)
        return text;
    text += LineBreak + LineBreak;
    if (const std::optional<QString> cause = sharedCause())
        text += *cause + LineBreak;
    //: %1 files not made of %n files in the run.
    text += CountText("BatchReport",
                      QT_TRANSLATE_N_NOOP("BatchReport", "%1 of %n files could not be processed:"),
                      "%1 of %n file could not be processed:", fileCount())
                .arg(failureCount());
    return text;
}

QList<BatchReport::Failure> BatchReport::closingDetails() const
{
    QList<Failure> details = m_failures;
    if (sharedCause()) {
        for (qsizetype i = 0; i < details.size(); ++i)
            if (m_causes.at(i) == Cause::Tool)
                details[i].reason.clear();
    }
    return details + m_notProcessed;
}
