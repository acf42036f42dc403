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

// True when the tool itself could not run (not started, or the system could
// not load it): the same for every file, not a fault of the file.
bool IsToolFailure(const Shell32::RunOutcome& run);

// The first non-empty line the tool wrote to stderr, trimmed and kept short.
QString ReasonLine(const QByteArray& errorOutput);

// What became of each file of one batch run, and the message that closes it.
// The window shows it as a message with the failed files in a list below; a
// front end without a window prints each of them as "PATH: reason".
class BatchReport
{
public:
    struct Failure {
        QString input; // the entry's text, the real path
        QString reason;
        bool operator==(const Failure&) const = default;
    };
    // A failure of the tool itself is the same for every file; one of the file
    // is that file's own.
    enum class Cause { File, Tool };

    // One file the run processed, as it ends: its input, and where its result
    // was written or, when it failed, why.
    struct FileEnd {
        QString input;
        QString output;
        std::optional<QString> reason;
        Cause cause = Cause::File;
    };
    using FileListener = std::function<void(const FileEnd& end)>;
    void setFileListener(FileListener listener) { m_listener = std::move(listener); }

    void addDone(const QString& input = {}, const QString& output = {});
    void addFailure(const QString& input, const QString& reason, Cause cause = Cause::File);
    // A listed file the run ended before (the list cleared, the run stopped).
    void addNotProcessed(const QString& input, const QString& reason);

    // Files the run processed or was meant to: done, failed and not processed.
    int fileCount() const { return m_doneCount + failureCount(); }
    int doneCount() const { return m_doneCount; }
    // Files that were not made: those that failed and those not processed.
    int failureCount() const { return int(m_failures.size()) + notProcessedCount(); }
    int notProcessedCount() const { return int(m_notProcessed.size()); }

    // In run order: files that failed, then files that were not processed.
    const QList<Failure>& failures() const { return m_failures; }
    const QList<Failure>& notProcessed() const { return m_notProcessed; }

    // Set when no file was done and every file that failed for the tool (it
    // could not be placed or started) failed for the same reason: that reason,
    // said once. Files that failed for reasons of their own keep them.
    std::optional<QString> sharedCause() const;

    // "Done." alone when every file was done; otherwise "Done.", a blank line,
    // the shared cause when there is one, and how many files failed of how many.
    QString closingText() const;
    // Each file that was not made, with its reason; the reason is empty where
    // the shared cause already says it.
    QList<Failure> closingDetails() const;

private:
    int m_doneCount = 0;
    QList<Failure> m_failures;
    QList<Failure> m_notProcessed;
    QList<Cause> m_causes; // one for each failure
    FileListener m_listener;
};
