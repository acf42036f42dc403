/*
 * Turns how an external tool's run ended and what it printed into reasons and notes, and gathers a
 * batch's results into its closing summary. BatchReport keeps written files, failures and files
 * never begun, totals sizes, and passes each written or failed file to an optional listener.
 * m_failures and m_causes are appended together, so one index names the same file in both;
 * sharedCause and closingDetails rely on that.
 */
#include "batch/BatchReport.h"

#include "core/CountText.h"
#include "core/NativeName.h"
#include "core/PathRoutines.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace
{

// Longest reason kept from a tool's error output before it is cut and ends in "...".
constexpr qsizetype ReasonLimit = 300;
const QString LineBreak = QStringLiteral("\r\n");

// The tool's own reasons are sentences; what a runtime prints when it dies
// (an abort report in brackets, a stack trace's "/path:12") is not.
bool readsAsSentence(const QString& line)
{
    // A line starting with a bracket or a slash, as those reports do, is not taken as a reason.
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

QString SizeText(qint64 bytes)
{
    // One decimal only when the scaled figure is below 9.95, giving two significant digits:
    // 1,234,567 bytes scale to 1.23 and show as 1.2 MB, while 12,345,678 scale to 12.3 and show as
    // 12 MB. Under 1000 bytes there is no decimal.
    int precision = 0;
    if (bytes >= 1000) {
        double value = double(bytes);
        while (value >= 1000)
            value /= 1000;
        precision = value < 9.95 ? 1 : 0;
    }
    return QLocale().formattedDataSize(bytes, precision, QLocale::DataSizeSIFormat);
}

namespace
{

// "1-3,7" as [1, 3] and [7, 7]; nothing when the text is no such list or a
// page lies outside 1 to total.
std::optional<QList<QPair<int, int>>> pageRanges(const QString& text, int total)
{
    QList<QPair<int, int>> ranges;
    // An empty part, from a doubled or trailing comma, fails toInt and rejects the whole list. A
    // part without '-' has equal first and last, and a reversed range such as 3-1 is refused.
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QStringList ends = part.split(QLatin1Char('-'));
        if (ends.size() > 2)
            return std::nullopt;
        bool firstOk = false;
        bool lastOk = false;
        const int first = ends.first().toInt(&firstOk);
        const int last = ends.last().toInt(&lastOk);
        if (!firstOk || !lastOk || first < 1 || last < first || last > total)
            return std::nullopt;
        ranges.append({first, last});
    }
    return ranges;
}

} // namespace

QString ImageOnlyNote(const QByteArray& toolOutput, bool textShown)
{
    // Tried on each trimmed line of the output; the first line that matches and has valid ranges
    // decides the note, and later lines are not read.
    static const QRegularExpression line(
        QStringLiteral("^image-only pages: ([0-9,-]+) of ([0-9]+)$"));
    for (const QByteArray& said : toolOutput.split('\n')) {
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(said.trimmed()));
        if (!match.hasMatch())
            continue;
        bool totalOk = false;
        const int total = match.captured(2).toInt(&totalOk);
        const std::optional<QList<QPair<int, int>>> ranges =
            totalOk ? pageRanges(match.captured(1), total) : std::nullopt;
        if (!ranges || ranges->isEmpty())
            continue;
        int pages = 0;
        QStringList parts;
        for (const auto& [first, last] : *ranges) {
            pages += last - first + 1;
            parts.append(first == last ? QString::number(first)
                                       : QStringLiteral("%1-%2").arg(first).arg(last));
        }
        if (pages >= total)
            return textShown
                       ? QCoreApplication::translate("BatchReport",
                                                     "Every page showed only pictures: their "
                                                     "recognised text is shown instead.")
                       : QCoreApplication::translate("BatchReport",
                                                     "Every page showed only pictures; the copy is "
                                                     "blank.");
        // For ranges 1-3, 5 and 7 of 9 the pages come to 5 and the text reads "Pages 1-3, 5 and 7
        // of 9"; a lone 4 gives pages 1 and the singular sentence, while a lone 2-3 gives pages 2
        // and the plural.
        QString listed = parts.takeLast();
        if (!parts.isEmpty())
            //: Joins the last of several page ranges: "1-3, 5 and 7".
            listed = QCoreApplication::translate("BatchReport", "%1 and %2")
                         .arg(parts.join(QStringLiteral(", ")), listed);
        if (pages == 1)
            return (textShown
                        ? QCoreApplication::translate("BatchReport",
                                                      "Page %1 of %2 showed only pictures: its "
                                                      "recognised text is shown instead.")
                        : QCoreApplication::translate("BatchReport",
                                                      "Page %1 of %2 showed only pictures; it is "
                                                      "blank in the copy."))
                .arg(listed)
                .arg(total);
        return (textShown
                    ? QCoreApplication::translate("BatchReport",
                                                  "Pages %1 of %2 showed only pictures: their "
                                                  "recognised text is shown instead.")
                    : QCoreApplication::translate("BatchReport",
                                                  "Pages %1 of %2 showed only pictures; they are "
                                                  "blank in the copy."))
            .arg(listed)
            .arg(total);
    }
    return {};
}

QString ReasonLine(const QByteArray& errorOutput)
{
    const QStringList lines = QString::fromUtf8(errorOutput).split(QLatin1Char('\n'));
    // Only the first non-blank line is used, trimmed. Past 300 characters it is cut to 300 and
    // "..." is added; blank output gives an empty string.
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
    // True when the tool never started, or when it ended normally with 126 or 127; a crashed or
    // abandoned run with those codes does not count.
    return !run.started ||
           (!run.crashed && !run.abandoned && (run.result == 126 || run.result == 127));
}

std::optional<QString> FailureReason(const Shell32::RunOutcome& run, bool outputWritten)
{
    // The first check that applies wins: not started, abandoned, an out-of-memory message, a
    // signal, 126 or 127, another non-zero code, then no output file. A clean run that wrote its
    // output gives nothing.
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
        // For any other non-zero code, the first line of error output when it reads as a sentence,
        // and the crash text otherwise.
        return readsAsSentence(said) ? said : crashReason();
    }
    if (!outputWritten)
        return QCoreApplication::translate("BatchReport", "The tool wrote no output file.");
    return std::nullopt;
}

void BatchReport::addDone(const QString& input, const QString& output, qint64 sizeBefore,
                          qint64 sizeAfter, const QString& note)
{
    ++m_doneCount;
    const FileEnd end{input, output, std::nullopt, Cause::File, sizeBefore, sizeAfter, note};
    m_written.append(end);
    m_sizeBefore += sizeBefore;
    m_sizeAfter += sizeAfter;
    if (m_listener)
        m_listener(end);
}

QString BatchReport::sizesText() const
{
    const QString before = SizeText(m_sizeBefore);
    const QString after = SizeText(m_sizeAfter);
    // Nothing before, so no per cent can be worked out; only the two sizes are shown.
    if (m_sizeBefore <= 0)
        return QCoreApplication::translate("BatchReport", "%1 before, %2 after").arg(before, after);
    // Whole per cent, "100 % smaller" only when nothing is left.
    const qint64 change = m_sizeBefore - m_sizeAfter;
    // The change is rounded half up: 1000 bytes before and 995 after give 1 % smaller. 1000 and 4
    // give 99.6, which rounds to 100 but is held at 99 because something is left. 100 and 150 give
    // 50 % larger.
    qint64 percent = (std::abs(change) * 100 + m_sizeBefore / 2) / m_sizeBefore;
    if (change > 0 && m_sizeAfter > 0)
        percent = std::min<qint64>(percent, 99);
    if (change >= 0)
        //: The sizes of the written copies: %1 before, %2 after, %3 per cent.
        return QCoreApplication::translate("BatchReport", "%1 before, %2 after (%3 % smaller)")
            .arg(before, after, QLocale().toString(percent));
    return QCoreApplication::translate("BatchReport", "%1 before, %2 after (%3 % larger)")
        .arg(before, after, QLocale().toString(percent));
}

QList<BatchReport::Failure> BatchReport::writtenDetails() const
{
    QList<Failure> details;
    for (const FileEnd& file : m_written) {
        // One entry per written file with its own two sizes and, after a space, its note if it has
        // one.
        QString sizes = QCoreApplication::translate("BatchReport", "%1 before, %2 after.")
                            .arg(SizeText(file.sizeBefore), SizeText(file.sizeAfter));
        if (!file.note.isEmpty())
            sizes += QLatin1Char(' ') + file.note;
        details.append({file.input, sizes});
    }
    return details;
}

void BatchReport::addFailure(const QString& input, const QString& reason, Cause cause)
{
    // The listener gets the failure with no output file and zero sizes.
    m_failures.append({input, reason});
    m_causes.append(cause);
    if (m_listener)
        m_listener({input, QString(), reason, cause, 0, 0, QString()});
}

void BatchReport::addNotProcessed(const QString& input, const QString& reason)
{
    // Kept only for the closing text and details; the listener is not told.
    m_notProcessed.append({input, reason});
}

std::optional<QString> BatchReport::sharedCause() const
{
    // Given only when nothing was written. Failures with other causes are skipped, and the
    // Tool-caused ones must all share one reason; with none of them, the result is empty too.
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
    // A stopped run gives its three counts, then the written line when any copies were written.
    if (m_stopped) {
        //: The counts of a stopped run: files written, failed, never begun.
        return QCoreApplication::translate("BatchReport", "Stopped.") + LineBreak + LineBreak +
               QCoreApplication::translate("BatchReport",
                                           "%1 written, %2 failed, %3 not processed.")
                   .arg(m_doneCount)
                   .arg(m_failures.size())
                   .arg(m_notProcessed.size()) +
               (m_doneCount > 0 ? LineBreak + writtenLine() : QString());
    }
    QString text = QCoreApplication::translate("BatchReport", "Done.");
    if (m_doneCount > 0)
        text += LineBreak + LineBreak + writtenLine();
    if (failureCount() == 0)
        return text;
    // One break after the written line, two right after "Done.", so a blank line always follows
    // "Done.".
    text += m_doneCount > 0 ? LineBreak : LineBreak + LineBreak;
    if (const std::optional<QString> cause = sharedCause())
        text += *cause + LineBreak;
    //: %1 files not made of %n files in the run.
    text += CountText("BatchReport",
                      QT_TRANSLATE_N_NOOP("BatchReport", "%1 of %n files could not be processed:"),
                      "%1 of %n file could not be processed:", fileCount())
                .arg(failureCount());
    return text;
}

QString BatchReport::writtenLine() const
{
    //: %1 gives the sizes ("412 MB before, 18 MB after (96 % smaller)").
    return CountText("BatchReport", QT_TRANSLATE_N_NOOP("BatchReport", "%n copies written: %1."),
                     "%n copy written: %1.", m_doneCount)
        .arg(sizesText());
}

QList<BatchReport::Failure> BatchReport::closingDetails() const
{
    QList<Failure> details = m_failures;
    // The closing text already states the shared reason, so the Tool-caused entries drop theirs
    // rather than repeat it for every file.
    if (sharedCause()) {
        for (qsizetype i = 0; i < details.size(); ++i)
            if (m_causes.at(i) == Cause::Tool)
                details[i].reason.clear();
    }
    // Files written with something to say about them follow what failed.
    QList<Failure> noted;
    for (const FileEnd& file : m_written)
        if (!file.note.isEmpty())
            noted.append({file.input, file.note});
    // Failures come first, then the files not processed, then written files that have notes.
    if (!m_stopped || m_notProcessed.isEmpty())
        return details + m_notProcessed + noted;
    // They stay listed in the window, so their names say which they are.
    QStringList names;
    // In a stopped run, every file not processed is folded into one entry that lists their shown
    // names, separated by commas.
    for (const Failure& left : m_notProcessed)
        names.append(NativeName::Shown(Main::FileNameOfPath(left.input)));
    details.append({QCoreApplication::translate("BatchReport", "Not processed"),
                    names.join(QStringLiteral(", "))});
    return details + noted;
}
