#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A stand-in for the PDF tool, for tests of the batch run: a shell script
// that takes `-draft [--show-scanned-text] IN -o OUT` and does what IN's first
// line says.
//   FAIL <reason>  prints the reason to stderr and exits 1
//   NOOUT          exits 0 without writing OUT
//   CRASH          ends by a signal
//   HOLD           leaves a temporary file beside OUT and waits 30 s
//   DONEHOLD       copies, then waits 30 s as a tool still tidying up would
//   ALLOC          becomes the program named by FAKE_TOOL_HOG, which takes
//                  2 GB of memory and writes nothing
//   SLEEP <secs>   waits, then copies
//   IMAGEONLY <ranges> of <total>
//                  says "image-only pages: <ranges> of <total>" on stdout, then
//                  copies
//   CHATTER        writes 200,000 bytes to stdout, then copies
//   VANISH         the first time: removes the tool file itself and fails as
//                  a tool that lost its file while starting; then copies
//   anything else  copies IN to OUT (through a temporary file)
// An unreadable IN fails with "The input file cannot be read.". Every run is
// logged to the file named by FAKE_TOOL_LOG.
namespace FakeTool
{

QByteArray Build(int id);

struct Run {
    int id = 0;
    qint64 pid = 0;
    QString input;
    QString output;
    bool outputExisted = false;
    QString program;              // the path the tool was started by
    bool showScannedText = false; // called with --show-scanned-text
};

QList<Run> ReadLog(const QString& logPath);

} // namespace FakeTool
