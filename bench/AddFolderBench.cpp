// Measures "Add All PDF File(s) In Folder" on a large tree through the real
// window and its handler, headless.
//   tarnwell_bench_add_folder make-tree DIR   writes the tree
//   tarnwell_bench_add_folder add DIR [RUNS]  adds all PDFs, prints figures
#include "app/Form1.h"
#include "filelist/FileListModel.h"
#include "support/ScriptedDialogs.h"
#include "ui_Form1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

constexpr int TopFolders = 20;
constexpr int FoldersEach = 249; // 20 + 20 * 249 = 5,000 folders
// Twenty files per folder across 5,000 folders gives 100,000 files, of which 10,000 are PDFs.
constexpr int FilesPerFolder = 20;

bool touch(const QString& path)
{
    // No O_TRUNC, so an existing file keeps its contents; only the names matter to the scan.
    const int handle = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY, 0644);
    if (handle < 0)
        return false;
    ::close(handle);
    return true;
}

bool fillFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    static const char* const kinds[] = {"txt", "jpg", "docx", "png", "csv"};
    // From i = 2 the kind comes from kinds[i % 5], e.g. file_00.pdf, file_01.PDF, file_02.docx,
    // file_05.txt.
    for (int i = 0; i < FilesPerFolder; ++i) {
        // Two of every twenty are PDFs, one of them in capitals.
        const QString ext = i == 0   ? QStringLiteral("pdf")
                            : i == 1 ? QStringLiteral("PDF")
                                     : QLatin1String(kinds[i % 5]);
        // The index is padded to two digits with a leading zero, so the names sort in number
        // order.
        if (!touch(folder + QStringLiteral("/file_%1.%2").arg(i, 2, 10, QLatin1Char('0')).arg(ext)))
            return false;
    }
    return true;
}

int makeTree(const QString& root)
{
    // Each top folder is filled as well as its parts, which gives the 20 + 20 × 249 folders; the
    // first failure ends the run with exit code 1.
    for (int top = 0; top < TopFolders; ++top) {
        const QString topFolder = root + QStringLiteral("/area_%1").arg(top);
        if (!fillFolder(topFolder))
            return 1;
        for (int sub = 0; sub < FoldersEach; ++sub)
            if (!fillFolder(topFolder + QStringLiteral("/part_%1").arg(sub)))
                return 1;
    }
    return 0;
}

long peakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // ru_maxrss is in kilobytes on Linux, which the printout divides into megabytes.
    return usage.ru_maxrss;
}

int addAll(const QString& root, int runs)
{
    QTemporaryDir programFolder;
    ScriptedDialogs dialogs;
    double best = 1e9;
    qint64 longestGap = 0;
    int added = 0;
    for (int run = 0; run < runs; ++run) {
        // A new window for every run, so each run starts from an empty list; of all the runs, the
        // best time and the longest stretch are kept.
        Form1 window(dialogs, programFolder.path());
        window.show();
        QCoreApplication::processEvents();
        // The answers are queued before the click that asks for them.
        dialogs.inputAnswers.enqueue(QStringLiteral("pdf"));
        dialogs.folderAnswers.enqueue(root);

        // A 10 ms tick; the longest time between two ticks is the longest
        // stretch the event loop went without running.
        QElapsedTimer sinceTick;
        qint64 gap = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(10);
        QObject::connect(&ticker, &QTimer::timeout, [&] { gap = qMax(gap, sinceTick.restart()); });
        QElapsedTimer clock;
        double seconds = 0;
        // The click runs from inside the event loop, so the ticker fires during the handler only
        // when the handler lets events through.
        QTimer::singleShot(0, [&] {
            sinceTick.start();
            ticker.start();
            clock.start();
            window.controls().PushButton4->click();
            seconds = clock.nsecsElapsed() / 1e9;
            // The time since the last tick is taken after the click as well, so a handler that
            // never yields reports its whole length as the stretch.
            gap = qMax(gap, sinceTick.elapsed());
            ticker.stop();
            QCoreApplication::quit();
        });
        QApplication::exec();
        best = qMin(best, seconds);
        longestGap = qMax(longestGap, gap);
        // The last run's count is printed.
        added = window.fileList().EntryCount();
    }
    std::printf(
        "entries_added %d\nadd_seconds %.3f\nlongest_stretch_ms %lld\npeak_memory_mb %.1f\n", added,
        best, static_cast<long long>(longestGap), peakMemoryKb() / 1024.0);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 3 && args[1] == QLatin1String("make-tree"))
        return makeTree(args[2]);
    if (args.size() >= 3 && args[1] == QLatin1String("add"))
        return addAll(args[2], args.size() >= 4 ? args[3].toInt() : 3);
    // A wrong command line exits with 2, apart from the 0 or 1 that the commands return.
    std::fprintf(stderr, "usage: %s make-tree DIR | add DIR [RUNS]\n", argv[0]);
    return 2;
}
