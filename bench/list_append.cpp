// Appends entries to the real window's list inside one handler, scrolls to the
// end and waits until the list has been laid out and painted. Prints the time
// and the process's peak memory.
#include "app/Form1.h"
#include "core/Dialogs.h"
#include "filelist/FileListModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <sys/resource.h>

namespace
{

// Nothing is asked while the benchmark runs.
class SilentDialogs : public Dialogs
{
public:
    QStringList openFiles(const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    void openFolder(const QString&) override {}

protected:
    int showMessage(const QString& text, int, const QString&) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return ResultOk;
    }
    QString showInput(const QString&, const QString&, const QString&) override { return {}; }
};

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;

    // The window's load step writes settings: keep them away from the user's.
    QTemporaryDir scratch;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.path());
    SilentDialogs dialogs;
    Form1 window(dialogs, scratch.path());
    window.show();
    auto* list = window.findChild<QTreeView*>(QStringLiteral("ListView1"));
    FileListModel& model = window.fileList();

    qint64 handlerMs = 0;
    qint64 totalMs = 0;
    const long peakBefore = peakKilobytes();
    QTimer::singleShot(200, &window, [&] {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < count; ++i)
            model.AddEntry(QStringLiteral("/home/user/Documents/scans/2021/batch-%1/page-%2.pdf")
                               .arg(i / 1000, 3, 10, QLatin1Char('0'))
                               .arg(i, 6, 10, QLatin1Char('0')));
        list->scrollToBottom();
        handlerMs = clock.elapsed();
        // What follows the handler: the delayed layout and the first paint.
        QTimer::singleShot(0, &window, [&, clock] {
            list->viewport()->repaint();
            totalMs = clock.elapsed();
            QCoreApplication::quit();
        });
    });
    QApplication::exec();

    const QRect last = list->visualRect(model.index(count - 1));
    const bool atEnd = last.isValid() && list->viewport()->rect().contains(last);
    std::printf("entries added:       %d (list holds %d)\n", count, model.EntryCount());
    std::printf("handler:             %lld ms\n", static_cast<long long>(handlerMs));
    std::printf("handler to painted:  %lld ms\n", static_cast<long long>(totalMs));
    std::printf("scrolled to the end: %s\n", atEnd ? "yes" : "NO");
    std::printf("peak memory:         %.1f MB (%.1f MB before appending)\n",
                peakKilobytes() / 1024.0, peakBefore / 1024.0);
    return model.EntryCount() == count && atEnd ? 0 : 1;
}
