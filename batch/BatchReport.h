#pragma once

#include "batch/ProcessRunner.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Why a file of a run failed, or nothing when it was done: the tool ran,
// exited with 0 and wrote the output file (a file left there earlier does
// not count).
std::optional<QString> FailureReason(const Shell32::RunOutcome& run, bool outputWritten);


// The first non-empty line the tool wrote to stderr, trimmed and kept short.
QString ReasonLine(const QByteArray& errorOutput);

// What became of each file of one batch run, and the message that closes it.
class BatchReport
{
public:
    // Failures named one by one in the closing message; the rest are counted.
    static constexpr int ListedFailures = 20;

    // Told of every file as it is added: its input and, when it failed, why.
    using FileListener =
        std::function<void(const QString& input, const std::optional<QString>& reason)>;
    void setFileListener(FileListener listener) { m_listener = std::move(listener); }

    void addDone(const QString& input = {});
    void addFailure(const QString& input, const QString& reason);

    int fileCount() const { return m_fileCount; }
    int failureCount() const { return int(m_failures.size()); }

    // "Done." alone when every file was done; otherwise "Done.", a blank
    // line, how many files failed and each failed file with its reason.
    QString closingMessage() const;

private:
    struct Failure {
        QString input;
        QString reason;
    };
    int m_fileCount = 0;
    QList<Failure> m_failures;
    FileListener m_listener;
};
