/*
 * Tests, without an application object, how the batch run's results become words. FailureReason
 * turns a RunOutcome into the reason shown, or none. SizeText writes byte counts in decimal units.
 * ImageOnlyNote turns the tool's "image-only pages" line into a sentence. BatchReport gathers
 * done, failed and not-processed files into the closing text, the detail lists and a shared cause.
 * Most slots are data-driven: each _data slot adds rows, and its partner fetches them by column
 * name and type.
 */
#include "batch/BatchReport.h"
#include "core/Dialogs.h"

#include <QtTest>
#include <numeric>

using Shell32::RunOutcome;

class BatchReportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failureReason_data();
    void failureReason();
    void closingMessage_data();
    void closingMessage();
    void sharedCauseSaidOnce_data();
    void sharedCauseSaidOnce();
    void notProcessedFollowTheFailures();
    void stoppedRunSaysSoWithItsCounts_data();
    void stoppedRunSaysSoWithItsCounts();
    void sizesForPeople_data();
    void sizesForPeople();
    void whatTheCopiesSaved_data();
    void whatTheCopiesSaved();
    void imageOnlyPagesBecomeANote_data();
    void imageOnlyPagesBecomeANote();
    void notesGoWithTheirFiles();
};

namespace
{

// The closing message as a front end that shows no list gives it: the text,
// then "PATH: reason" a line.
QString shownMessage(const BatchReport& report)
{
    // Detail lines follow the order of closingDetails; as the expected strings below show, a
    // detail with an empty reason prints as the path alone.
    QList<Dialogs::Detail> details;
    for (const BatchReport::Failure& line : report.closingDetails())
        details.append({line.input, line.reason});
    // With no details, no trailing CRLF is added: a report with nothing in it gives just "Done.".
    if (details.isEmpty())
        return report.closingText();
    return report.closingText() + QStringLiteral("\r\n") + Dialogs::DetailLines(details);
}

// Marks the tool as started and ended with this code; the crashed and abandoned flags stay false
// unless a row sets them.
RunOutcome exited(int code, const QByteArray& errorOutput = {})
{
    RunOutcome run;
    run.started = true;
    run.result = code;
    run.errorOutput = errorOutput;
    return run;
}

// started stays false; the result comes from the start-error range, and the reason is in
// startError.
RunOutcome notStarted(const QString& why)
{
    RunOutcome run;
    run.result = Shell32::StartErrorBase + 2;
    run.startError = why;
    return run;
}

} // namespace

// With no reason, value_or yields an empty string, so an empty expected value means the file
// counts as done.
void BatchReportTest::failureReason_data()
{
    QTest::addColumn<RunOutcome>("run");
    QTest::addColumn<bool>("outputWritten");
    QTest::addColumn<QString>("expected"); // empty: the file is done

    // Exit 0 is a success only if an output file exists.
    QTest::newRow("exit 0 with output") << exited(0) << true << "";
    QTest::newRow("exit 0 without output")
        << exited(0) << false << "The tool wrote no output file.";
    QTest::newRow("exit 0 with output but chatter") << exited(0, "note: repaired\n") << true << "";
    QTest::newRow("failure with its line")
        << exited(1, "The input PDF is protected by a password.\n") << false
        << "The input PDF is protected by a password.";
    // A non-zero exit is a failure even when an output file was left behind.
    QTest::newRow("failure with output left anyway")
        << exited(1, "No room left on the disk.\n") << true << "No room left on the disk.";
    QTest::newRow("first non-empty line, trimmed")
        << exited(1, "\n  \r\n  Damaged file.\r\nat line 3\n") << false << "Damaged file.";
    // What the runtime prints when it dies is no reason to show.
    const QString crashReason = QStringLiteral("The tool ran out of memory or crashed.");
    const QByteArray heapReport =
        "\n<--- allocation report --->\n\n[4711:0x5f1] heap exhausted\n"
        "terminate called after throwing an instance of 'std::bad_alloc'\n";
    // A silent non-zero exit gives the crash reason.
    QTest::newRow("failure without a word") << exited(3) << false << crashReason;
    // Past its memory limit a tool's allocations fail and it says so.
    const QString tooLarge = QStringLiteral("The file is too large for the memory available.");
    // Memory-exhaustion text in the error output turns into "too large", whatever the exit code.
    QTest::newRow("out of memory, exit code") << exited(134, heapReport) << false << tooLarge;
    QTest::newRow("allocation failed, exit code")
        << exited(1, "cpdf: Cannot allocate memory\n") << false << tooLarge;
    QTest::newRow("stack trace first")
        << exited(1, "/opt/tarnwell/cpdf:12\n    throw error;\n") << false << crashReason;
    // A line led by a digit is still taken as the reason.
    QTest::newRow("reason starting with a digit")
        << exited(1, "2 pages could not be read.\n") << false << "2 pages could not be read.";
    // Exit 127 is a start failure, and the error line is appended to the reason.
    QTest::newRow("library missing")
        << exited(127, "cpdf: error while loading shared libraries: libqpdf.so.29\n") << false
        << "The tool could not be started: cpdf: error while loading shared libraries: "
           "libqpdf.so.29";
    // Exit 126 with nothing said falls back to naming the exit code.
    QTest::newRow("not runnable, silent")
        << exited(126) << false << "The tool could not be started: exit code 126";
    QTest::newRow("start failure") << notStarted("execve: No such file or directory") << false
                                   << "The tool could not be started: execve: No such file or "
                                      "directory";
    // A crash gives the crash reason even when an output exists.
    RunOutcome crashed = exited(9);
    crashed.crashed = true;
    QTest::newRow("crash") << crashed << true << crashReason;
    RunOutcome outOfMemory = exited(6, heapReport);
    outOfMemory.crashed = true;
    QTest::newRow("out of memory, aborted") << outOfMemory << false << tooLarge;
    RunOutcome badAlloc = exited(6, "terminate called after throwing an instance of "
                                    "'std::bad_alloc'\n  what():  std::bad_alloc\n");
    badAlloc.crashed = true;
    QTest::newRow("allocation failed, aborted") << badAlloc << false << tooLarge;
    // A crash after an ordinary sentence still gives the crash reason, not the sentence.
    RunOutcome killedAfterSaying = exited(9, "Reading page 3.\n");
    killedAfterSaying.crashed = true;
    QTest::newRow("killed after a sentence") << killedAfterSaying << false << crashReason;
    RunOutcome abandoned = exited(9);
    abandoned.abandoned = true;
    // An abandoned run fails even with output present.
    QTest::newRow("abandoned") << abandoned << true << "The tool was stopped before it ended.";
    // A 400-character line is cut to its first 300 characters plus "...".
    QTest::newRow("long line cut")
        << exited(1, QByteArray(400, 'x')) << false << QString(300, QLatin1Char('x')) + "...";
    // Error output is decoded as UTF-8.
    QTest::newRow("utf-8 reason") << exited(1, "Datei beschädigt: Ärger.pdf\n") << false
                                  << QStringLiteral("Datei beschädigt: Ärger.pdf");
}

void BatchReportTest::failureReason()
{
    QFETCH(RunOutcome, run);
    QFETCH(bool, outputWritten);
    QFETCH(QString, expected);
    QCOMPARE(FailureReason(run, outputWritten).value_or(QString()), expected);
}

void BatchReportTest::closingMessage_data()
{
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("failed");
    QTest::addColumn<QString>("expected");

    const QString head = QStringLiteral("Done.\r\n\r\n");
    const auto lines = [](int from, int to) {
        QString text;
        for (int i = from; i <= to; ++i)
            text += QStringLiteral("\r\n/in/bad%1.pdf: Reason %1.").arg(i);
        return text;
    };
    // Each file done: 2 MB before, 500 kB after.
    QTest::newRow("nothing run") << 0 << 0 << "Done.";
    QTest::newRow("all done")
        << 3 << 0 << head + "3 copies written: 6.0 MB before, 1.5 MB after (75 % smaller).";
    // The singular "file" goes with a total of one.
    QTest::newRow("one of one") << 0 << 1
                                << head + "1 of 1 file could not be processed:" + lines(1, 1);
    QTest::newRow("mixed") << 2 << 2
                           << head +
                                  "2 copies written: 4.0 MB before, 1.0 MB after (75 % "
                                  "smaller).\r\n2 of 4 files could not be processed:" +
                                  lines(1, 2);
    QTest::newRow("twenty listed")
        << 1 << 20
        << head +
               "1 copy written: 2.0 MB before, 500 kB after (75 % smaller).\r\n20 of 21 files "
               "could not be processed:" +
               lines(1, 20);
    // Every failure is named, however many.
    QTest::newRow("twenty-one, all named")
        << 0 << 21 << head + "21 of 21 files could not be processed:" + lines(1, 21);
    QTest::newRow("twenty-five, all named")
        << 5 << 25
        << head +
               "5 copies written: 10 MB before, 2.5 MB after (75 % smaller).\r\n25 of 30 "
               "files could not be processed:" +
               lines(1, 25);
}

void BatchReportTest::closingMessage()
{
    QFETCH(int, done);
    QFETCH(int, failed);
    QFETCH(QString, expected);
    BatchReport report;
    // Done and failed files are added in turn, so the expected text shows the sizes line before
    // the list whatever the order of adding.
    for (int i = 1; i <= failed; ++i) {
        report.addFailure(QStringLiteral("/in/bad%1.pdf").arg(i),
                          QStringLiteral("Reason %1.").arg(i));
        if (i <= done)
            report.addDone({}, {}, 2000000, 500000);
    }
    for (int i = failed + 1; i <= done; ++i)
        report.addDone({}, {}, 2000000, 500000);
    QCOMPARE(report.fileCount(), done + failed);
    QCOMPARE(report.failureCount(), failed);
    QCOMPARE(shownMessage(report), expected);
    // The text above the list holds no path; the list holds every failure.
    QCOMPARE(report.closingText(), expected.section(QStringLiteral("\r\n/in/"), 0, 0));
    QCOMPARE(report.closingDetails().size(), failed);
    // Failures added with no cause never share one.
    QVERIFY(!report.sharedCause());
}

// Each entry's first character picks the cause, "=" for the tool's and "~" for the file's own; the
// rest is the reason. A cause is shared when no file was done and every tool failure has the same
// reason, even alone, even beside file failures. Equal reasons that are each file's own share
// nothing.
void BatchReportTest::sharedCauseSaidOnce_data()
{
    QTest::addColumn<QStringList>("reasons"); // one a file; "=" a tool failure, "~" the file's own
    QTest::addColumn<int>("done");
    QTest::addColumn<QString>("cause"); // empty: none shared
    const QString denied = QStringLiteral("The tool could not be started: Permission denied");
    QTest::newRow("every file, the tool's")
        << QStringList{"=" + denied, "=" + denied} << 0 << denied;
    QTest::newRow("one file, the tool's") << QStringList{"=" + denied} << 0 << denied;
    QTest::newRow("one file done") << QStringList{"=" + denied, "=" + denied} << 1 << "";
    QTest::newRow("the same reason, each file's own")
        << QStringList{"~Damaged.", "~Damaged."} << 0 << "";
    QTest::newRow("two tool reasons")
        << QStringList{"=" + denied, "=The tool is not available: gone"} << 0 << "";
    // A file failing for its own reason does not hide the tool's cause.
    QTest::newRow("the tool's and a file's")
        << QStringList{"=" + denied, "~Its name is odd.", "=" + denied} << 0 << denied;
}

void BatchReportTest::sharedCauseSaidOnce()
{
    QFETCH(QStringList, reasons);
    QFETCH(int, done);
    QFETCH(QString, cause);
    BatchReport report;
    // addDone with no arguments records a file of zero bytes before and after.
    for (int i = 0; i < done; ++i)
        report.addDone();
    QStringList inputs;
    for (int i = 0; i < reasons.size(); ++i) {
        inputs << QStringLiteral("/in/%1.pdf").arg(i);
        report.addFailure(inputs.last(), reasons.at(i).mid(1),
                          reasons.at(i).startsWith(QLatin1Char('=')) ? BatchReport::Cause::Tool
                                                                     : BatchReport::Cause::File);
    }
    QCOMPARE(report.sharedCause().value_or(QString()), cause);
    // E.g. two failures and one done file give "2 of 3 files could not be processed:".
    const QString summary = QStringLiteral("%1 of %2 file%3 could not be processed:")
                                .arg(reasons.size())
                                .arg(reasons.size() + done)
                                .arg(reasons.size() + done == 1 ? "" : "s");
    // With nothing before, the sizes line carries no percentage.
    const QString written =
        done > 0 ? QStringLiteral("1 copy written: 0 bytes before, 0 bytes after.\r\n") : QString();
    if (cause.isEmpty()) {
        QCOMPARE(report.closingText(), QStringLiteral("Done.\r\n\r\n") + written + summary);
        // Without a shared cause, the details are just the failures.
        QCOMPARE(report.closingDetails(), report.failures());
    } else {
        // The shared cause stands once between "Done." and the count, with no sizes line.
        QCOMPARE(report.closingText(),
                 QStringLiteral("Done.\r\n\r\n") + cause + QStringLiteral("\r\n") + summary);
        // The tool's failures are named without it; others keep their own.
        QString lines;
        for (int i = 0; i < reasons.size(); ++i) {
            lines += QStringLiteral("\r\n") + inputs.at(i);
            if (reasons.at(i).startsWith(QLatin1Char('~')))
                lines += QStringLiteral(": ") + reasons.at(i).mid(1);
        }
        QCOMPARE(shownMessage(report), report.closingText() + lines);
    }
    // A front end without a window still has each file with its reason.
    for (int i = 0; i < reasons.size(); ++i)
        QCOMPARE((report.failures() + report.notProcessed()).at(i),
                 (BatchReport::Failure{inputs.at(i), reasons.at(i).mid(1)}));
}

void BatchReportTest::notProcessedFollowTheFailures()
{
    BatchReport report;
    report.addDone();
    report.addFailure(QStringLiteral("/in/a.pdf"), QStringLiteral("Damaged."));
    report.addNotProcessed(QStringLiteral("/in/b.pdf"), QStringLiteral("Stopped."));
    report.addNotProcessed(QStringLiteral("/in/c.pdf"), QStringLiteral("Stopped."));
    // fileCount includes the done file, and failureCount includes the files never taken up: 1 + 1
    // + 2 = 4 and 1 + 2 = 3.
    QCOMPARE(report.fileCount(), 4);
    QCOMPARE(report.failureCount(), 3);
    QCOMPARE(report.notProcessedCount(), 2);
    // failures() holds only files that really failed; the stopped ones are in notProcessed().
    QCOMPARE(report.failures(), (QList<BatchReport::Failure>{{"/in/a.pdf", "Damaged."}}));
    QCOMPARE(report.notProcessed(),
             (QList<BatchReport::Failure>{{"/in/b.pdf", "Stopped."}, {"/in/c.pdf", "Stopped."}}));
    // Not-processed files are listed after the failures, in the order they were added.
    QCOMPARE(shownMessage(report),
             QStringLiteral("Done.\r\n\r\n1 copy written: 0 bytes before, 0 bytes after.\r\n3 of 4 "
                            "files could not be processed:\r\n/in/a.pdf: Damaged.\r\n/in/b.pdf: "
                            "Stopped.\r\n/in/c.pdf: Stopped."));
    // Files never taken up share no cause with those that failed.
    BatchReport toolOnly;
    toolOnly.addFailure(QStringLiteral("/in/a.pdf"), QStringLiteral("Gone."),
                        BatchReport::Cause::Tool);
    toolOnly.addNotProcessed(QStringLiteral("/in/b.pdf"), QStringLiteral("Stopped."));
    // The tool's cause is still shared although a not-processed file is present, and that file
    // keeps its own reason.
    QCOMPARE(shownMessage(toolOnly),
             QStringLiteral("Done.\r\n\r\nGone.\r\n2 of 2 files could not be processed:\r\n"
                            "/in/a.pdf\r\n/in/b.pdf: Stopped."));
}

// Stopped by the user: "Stopped." and the counts; only real failures are
// listed as such, and the files never begun share one line.
void BatchReportTest::stoppedRunSaysSoWithItsCounts_data()
{
    // Each done file is 1500 bytes before and 500 after: 2/3 saved, shown rounded as 67 %.
    QTest::addColumn<int>("done");
    QTest::addColumn<QStringList>("failed");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("expected");
    // Not-processed files are named by file name only, without their folders, on one line joined
    // by commas.
    QTest::newRow("two written, three left")
        << 2 << QStringList{} << QStringList{"/in/c.pdf", "/in/Sub/d.pdf", "/in/e.pdf"}
        << "Stopped.\r\n\r\n2 written, 0 failed, 3 not processed.\r\n2 copies written: 3.0 kB "
           "before, 1.0 kB after (67 % smaller).\r\nNot processed: c.pdf, d.pdf, e.pdf";
    QTest::newRow("a failure among them")
        << 1 << QStringList{"/in/bad.pdf"} << QStringList{"/in/z.pdf"}
        << "Stopped.\r\n\r\n1 written, 1 failed, 1 not processed.\r\n1 copy written: 1.5 kB "
           "before, 500 bytes after (67 % smaller).\r\n/in/bad.pdf: Damaged.\r\nNot processed: "
           "z.pdf";
    // With nothing left, no list line follows the sizes.
    QTest::newRow("stopped on the last file")
        << 3 << QStringList{} << QStringList{}
        << "Stopped.\r\n\r\n3 written, 0 failed, 0 not processed.\r\n3 copies written: 4.5 kB "
           "before, 1.5 kB after (67 % smaller).";
}

void BatchReportTest::stoppedRunSaysSoWithItsCounts()
{
    QFETCH(int, done);
    QFETCH(QStringList, failed);
    QFETCH(QStringList, left);
    QFETCH(QString, expected);
    BatchReport report;
    for (int i = 0; i < done; ++i)
        report.addDone({}, {}, 1500, 500);
    for (const QString& input : std::as_const(failed))
        report.addFailure(input, QStringLiteral("Damaged."));
    for (const QString& input : std::as_const(left))
        report.addNotProcessed(input, QStringLiteral("The run was stopped."));
    report.setStopped();
    QCOMPARE(shownMessage(report), expected);
    // One detail for each failure, plus one for all the not-processed files together.
    QCOMPARE(report.closingDetails().size(), failed.size() + (left.isEmpty() ? 0 : 1));
    // A front end without a window still has every file.
    QCOMPARE(report.notProcessed().size(), left.size());
}

void BatchReportTest::sizesForPeople_data()
{
    // Decimal units of 1000: below ten, one decimal place; from ten up, whole numbers.
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing") << qint64(0) << "0 bytes";
    QTest::newRow("bytes") << qint64(999) << "999 bytes";
    QTest::newRow("one decimal below ten") << qint64(1450) << "1.4 kB";
    QTest::newRow("whole from ten") << qint64(18400000) << "18 MB";
    QTest::newRow("hundreds") << qint64(412000000) << "412 MB";
    // 9960 bytes is 9.96 kB, which rounds to 10 and so is shown whole.
    QTest::newRow("rounds up to ten") << qint64(9960) << "10 kB";
    QTest::newRow("gigabytes") << qint64(2500000000) << "2.5 GB";
}

void BatchReportTest::sizesForPeople()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, expected);
    QCOMPARE(SizeText(bytes), expected);
}

// The totals under "Done.", and each copy with its sizes for "Show Details...".
void BatchReportTest::whatTheCopiesSaved_data()
{
    // Each pair adds one done file: its size before, then after.
    QTest::addColumn<QList<qint64>>("sizes"); // before, after, before, after, ...
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("details");
    // 18 of 412 MB is left: 95.6 % saved, shown as 96 %.
    QTest::newRow("one large copy") << QList<qint64>{412000000, 18000000}
                                    << "1 copy written: 412 MB before, 18 MB after (96 % "
                                       "smaller)."
                                    << QStringList{"/in/0.pdf: 412 MB before, 18 MB after."};
    // 2000 bytes before and 2200 after: 10 % larger; the per-file lines carry no percentage.
    QTest::newRow("two, one grew") << QList<qint64>{1000, 900, 1000, 1300}
                                   << "2 copies written: 2.0 kB before, 2.2 kB after "
                                      "(10 % larger)."
                                   << QStringList{"/in/0.pdf: 1.0 kB before, 900 bytes after.",
                                                  "/in/1.pdf: 1.0 kB before, 1.3 kB after."};
    // With 0 bytes before, no percentage is given.
    QTest::newRow("empty inputs") << QList<qint64>{0, 0}
                                  << "1 copy written: 0 bytes before, 0 bytes after."
                                  << QStringList{"/in/0.pdf: 0 bytes before, 0 bytes after."};
    // An empty result shows 100 %.
    QTest::newRow("nothing left") << QList<qint64>{5000, 0}
                                  << "1 copy written: 5.0 kB before, 0 bytes after (100 % "
                                     "smaller)."
                                  << QStringList{"/in/0.pdf: 5.0 kB before, 0 bytes after."};
}

void BatchReportTest::whatTheCopiesSaved()
{
    QFETCH(QList<qint64>, sizes);
    QFETCH(QString, summary);
    QFETCH(QStringList, details);
    BatchReport report;
    QList<BatchReport::FileEnd> told;
    // Called once for each addDone, in order, with that file's sizes.
    report.setFileListener([&](const BatchReport::FileEnd& end) { told.append(end); });
    // The loop stops at the last full pair, so a trailing odd value would be ignored.
    for (qsizetype i = 0; i + 1 < sizes.size(); i += 2)
        report.addDone(QStringLiteral("/in/%1.pdf").arg(i / 2),
                       QStringLiteral("/out/%1_NoImg.pdf").arg(i / 2), sizes.at(i),
                       sizes.at(i + 1));
    QCOMPARE(report.closingText(), QStringLiteral("Done.\r\n\r\n") + summary);
    QStringList shown;
    for (const BatchReport::Failure& line : report.writtenDetails())
        shown.append(line.input + QStringLiteral(": ") + line.reason);
    QCOMPARE(shown, details);
    // A front end without a window learns each file's sizes as it ends.
    QCOMPARE(told.size(), details.size());
    for (qsizetype i = 0; i < told.size(); ++i) {
        QCOMPARE(told.at(i).sizeBefore, sizes.at(2 * i));
        QCOMPARE(told.at(i).sizeAfter, sizes.at(2 * i + 1));
        QVERIFY(!told.at(i).reason);
    }
    // The totals add up every before and after size given.
    QCOMPARE(report.sizeBefore() + report.sizeAfter(),
             std::accumulate(sizes.cbegin(), sizes.cend(), qint64(0)));
}

void BatchReportTest::imageOnlyPagesBecomeANote_data()
{
    // The tool's output; blank is the note for a plain run, shown the note when recognised text is
    // shown.
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("blank");
    QTest::addColumn<QString>("shown");
    // Ranges keep their dash; parts are joined with commas, and "and" comes before the last:
    // "1-3,7" becomes "1-3 and 7".
    QTest::newRow("ranges and a page")
        << QByteArray("image-only pages: 1-3,7 of 12\n")
        << "Pages 1-3 and 7 of 12 showed only pictures; they are blank in the copy."
        << "Pages 1-3 and 7 of 12 showed only pictures: their recognised text is shown instead.";
    QTest::newRow("three parts")
        << QByteArray("image-only pages: 1,4-5,9 of 9")
        << "Pages 1, 4-5 and 9 of 9 showed only pictures; they are blank in the copy."
        << "Pages 1, 4-5 and 9 of 9 showed only pictures: their recognised text is shown "
           "instead.";
    // A single page takes the singular wording.
    QTest::newRow("one page") << QByteArray("image-only pages: 2 of 3\n")
                              << "Page 2 of 3 showed only pictures; it is blank in the copy."
                              << "Page 2 of 3 showed only pictures: its recognised text is shown "
                                 "instead.";
    // When the pages cover the whole total, the note says "Every page" instead of listing them.
    QTest::newRow("every page") << QByteArray("image-only pages: 1-4 of 4\n")
                                << "Every page showed only pictures; the copy is blank."
                                << "Every page showed only pictures: their recognised text is "
                                   "shown instead.";
    QTest::newRow("the only page") << QByteArray("image-only pages: 1 of 1\n")
                                   << "Every page showed only pictures; the copy is blank."
                                   << "Every page showed only pictures: their recognised text is "
                                      "shown instead.";
    // The line is found among other lines, with CRLF endings.
    QTest::newRow("among other lines")
        << QByteArray("note: repaired xref\r\nimage-only pages: 5 of 6\r\n")
        << "Page 5 of 6 showed only pictures; it is blank in the copy."
        << "Page 5 of 6 showed only pictures: its recognised text is shown instead.";
    QTest::newRow("nothing said") << QByteArray() << QString() << QString();
    QTest::newRow("other words") << QByteArray("pages: 1-3 of 12\n") << QString() << QString();
    // A page past the total, a backwards range, page zero or an empty part gives no note at all.
    QTest::newRow("page past the end")
        << QByteArray("image-only pages: 13 of 12\n") << QString() << QString();
    QTest::newRow("backwards range")
        << QByteArray("image-only pages: 3-1 of 12\n") << QString() << QString();
    QTest::newRow("page zero") << QByteArray("image-only pages: 0 of 12\n") << QString()
                               << QString();
    QTest::newRow("empty part") << QByteArray("image-only pages: 1,,2 of 12\n") << QString()
                                << QString();
}

void BatchReportTest::imageOnlyPagesBecomeANote()
{
    QFETCH(QByteArray, output);
    QFETCH(QString, blank);
    QFETCH(QString, shown);
    // The second argument picks the wording for shown recognised text.
    QCOMPARE(ImageOnlyNote(output, false), blank);
    QCOMPARE(ImageOnlyNote(output, true), shown);
}

// A note follows its file's sizes in the details; with failures the written
// files with a note are listed after the failures.
void BatchReportTest::notesGoWithTheirFiles()
{
    const QString note = ImageOnlyNote("image-only pages: 1 of 2\n", false);
    BatchReport report;
    report.addDone(QStringLiteral("/in/scan.pdf"), QStringLiteral("/out/scan_NoImg.pdf"), 3000,
                   1000, note);
    report.addDone(QStringLiteral("/in/plain.pdf"), QStringLiteral("/out/plain_NoImg.pdf"), 2000,
                   1000);
    // The note follows the file's sizes after a space; a file without a note has the sizes alone.
    QCOMPARE(report.writtenDetails(),
             (QList<BatchReport::Failure>{{"/in/scan.pdf", "3.0 kB before, 1.0 kB after. " + note},
                                          {"/in/plain.pdf", "2.0 kB before, 1.0 kB after."}}));
    report.addFailure(QStringLiteral("/in/bad.pdf"), QStringLiteral("Damaged."));
    // After the failures, only written files that have a note are listed, with the note alone as
    // their reason.
    QCOMPARE(report.closingDetails(),
             (QList<BatchReport::Failure>{{"/in/bad.pdf", "Damaged."}, {"/in/scan.pdf", note}}));
}

// QTEST_APPLESS_MAIN runs the tests with no application object.
QTEST_APPLESS_MAIN(BatchReportTest)
#include "tst_batchreport.moc"
