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

// A file size for people, in the user's language: "18 MB", "1.4 kB", "512 bytes"
// (powers of 1000; one decimal below 10 units).
QString SizeText(qint64 bytes);

// What a written file's copy needs said, from the tool's standard output: its
// line "image-only pages: 1-3,7 of 12" becomes "Pages 1-3 and 7 of 12 showed
// only pictures; ..." (their text shown or the pages blank as textShown says).
// Empty when the tool said no such line.
QString ImageOnlyNote(const QByteArray& toolOutput, bool textShown);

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
        // Of a written file: the sizes of input and result in bytes, and a
        // note on what became of it (empty when there is nothing to say).
        qint64 sizeBefore = 0;
        qint64 sizeAfter = 0;
        QString note;
    };
    using FileListener = std::function<void(const FileEnd& end)>;
    void setFileListener(FileListener listener) { m_listener = std::move(listener); }

    void addDone(const QString& input = {}, const QString& output = {}, qint64 sizeBefore = 0,
                 qint64 sizeAfter = 0, const QString& note = {});
    void addFailure(const QString& input, const QString& reason, Cause cause = Cause::File);
    // A listed file the run ended before (the list cleared, the run stopped).
    void addNotProcessed(const QString& input, const QString& reason);
    // The user stopped the run: it closes with "Stopped." and its counts, and
    // what it never began is named in one line, not as failures.
    void setStopped() { m_stopped = true; }
    bool stopped() const { return m_stopped; }

    // Files the run processed or was meant to: done, failed and not processed.
    int fileCount() const { return m_doneCount + failureCount(); }
    int doneCount() const { return m_doneCount; }
    // Files that were not made: those that failed and those not processed.
    int failureCount() const { return int(m_failures.size()) + notProcessedCount(); }
    int notProcessedCount() const { return int(m_notProcessed.size()); }

    // In run order: the files written, with their sizes and notes.
    const QList<FileEnd>& written() const { return m_written; }
    qint64 sizeBefore() const { return m_sizeBefore; }
    qint64 sizeAfter() const { return m_sizeAfter; }
    // The totals of what was written: "412 MB before, 18 MB after (96 % smaller)".
    QString sizesText() const;
    // Each file written: its sizes before and after, then its note.
    QList<Failure> writtenDetails() const;

    // In run order: files that failed, then files that were not processed.
    const QList<Failure>& failures() const { return m_failures; }
    const QList<Failure>& notProcessed() const { return m_notProcessed; }

    // Set when no file was done and every file that failed for the tool (it
    // could not be placed or started) failed for the same reason: that reason,
    // said once. Files that failed for reasons of their own keep them.
    std::optional<QString> sharedCause() const;

    // "Done." alone when every file was done; otherwise "Done.", a blank line,
    // the shared cause when there is one, and how many files failed of how many.
    // A stopped run: "Stopped.", a blank line and how many files were written,
    // failed and not processed.
    QString closingText() const;
    // Each file that was not made, with its reason; the reason is empty where
    // the shared cause already says it. A stopped run lists its failures, then
    // one line that names the files it never began.
    QList<Failure> closingDetails() const;

private:
    QString writtenLine() const;

    int m_doneCount = 0;
    QList<FileEnd> m_written;
    qint64 m_sizeBefore = 0;
    qint64 m_sizeAfter = 0;
    QList<Failure> m_failures;
    QList<Failure> m_notProcessed;
    QList<Cause> m_causes; // one for each failure
    bool m_stopped = false;
    FileListener m_listener;
};
