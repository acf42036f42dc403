#include "batch/BatchReport.h"

#include <algorithm>

namespace
{

constexpr qsizetype ReasonLimit = 300;
const QString LineBreak = QStringLiteral("\r\n");

// The tool's own reasons are sentences; what the runtime prints when it dies
// (V8's "<--- Last few GCs --->" report, a stack trace's "/path:12") is not.
bool readsAsSentence(const QString& line)
{
    return !line.isEmpty() && line.front().isLetterOrNumber();
}

QString crashReason()
{
    return QStringLiteral("The tool ran out of memory or crashed.");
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
    return QStringLiteral("The file is too large for the memory available.");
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

std::optional<QString> FailureReason(const Shell32::RunOutcome& run, bool outputWritten)
{
    const QString said = ReasonLine(run.errorOutput);
    if (!run.started)
        return QStringLiteral("The tool could not be started: %1").arg(run.startError);
    if (run.abandoned)
        return QStringLiteral("The tool was stopped before it ended.");
    if ((run.crashed || run.result != 0) && saysOutOfMemory(run.errorOutput))
        return tooLargeForMemory();
    // Ended by a signal: out of memory (the kernel ends it) or a crash.
    if (run.crashed)
        return crashReason();
    if (run.result != 0) {
        // 126 and 127: the system could not run the tool (for example a
        // library it needs is missing); the loader's own line says why.
        if (run.result == 126 || run.result == 127)
            return QStringLiteral("The tool could not be started: %1")
                .arg(said.isEmpty() ? QStringLiteral("exit code %1").arg(run.result) : said);
        return readsAsSentence(said) ? said : crashReason();
    }
    if (!outputWritten)
        return QStringLiteral("The tool wrote no output file.");
    return std::nullopt;
}

void BatchReport::addDone(const QString& input)
{
    ++m_fileCount;
    if (m_listener)
        m_listener(input, std::nullopt);
}

void BatchReport::addFailure(const QString& input, const QString& reason)
{
    ++m_fileCount;
    m_failures.append({input, reason});
    if (m_listener)
        m_listener(input, reason);
}

QString BatchReport::closingMessage() const
{
    QString message = QStringLiteral("Done.");
    if (m_failures.isEmpty())
        return message;
    message += LineBreak + LineBreak +
               QStringLiteral("%1 of %2 %3 could not be processed:")
                   .arg(failureCount())
                   .arg(m_fileCount)
                   .arg(m_fileCount == 1 ? QStringLiteral("file") : QStringLiteral("files"));
    for (qsizetype i = 0; i < m_failures.size() && i < ListedFailures; ++i)
        message +=
            LineBreak + m_failures.at(i).input + QStringLiteral(": ") + m_failures.at(i).reason;
    if (m_failures.size() > ListedFailures)
        message +=
            LineBreak + QStringLiteral("and %1 more").arg(m_failures.size() - ListedFailures);
    return message;
}
