// Runs the program's batch run headless on every PDF of a folder and prints
// how long it took and the peak memory of the program and of the tool.
// Usage: tarnwell_batch_bench INPUT_FOLDER OUTPUT_FOLDER
#include "app/Form1.h"
#include "core/Dialogs.h"
#include "filelist/FileListModel.h"
#include "ui_Form1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <sys/resource.h>

namespace
{

// Answers every question with OK or Cancel and keeps the last message.
class UnattendedDialogs : public Dialogs
{
public:
    // Holds the text of the last message shown, which main compares against the expected closing
    // message.
    QString lastMessage;
    // No file or folder is ever chosen; main fills the list itself.
    QStringList openFiles(const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    void openFolder(const QString&) override {}

protected:
    int showMessage(const QString& text, int, const QString&) override
    {
        lastMessage = text;
        // Every question is answered with OK, so the run never stops on a prompt.
        return ResultOk;
    }
    QString showInput(const QString&, const QString&, const QString&) override { return {}; }
};

long peakKilobytes(int who)
{
    rusage usage = {};
    // RUSAGE_SELF gives this program's peak; RUSAGE_CHILDREN gives the largest peak among the tool
    // processes that have been waited for.
    getrusage(who, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char* argv[])
{
    // The offscreen platform is set before QApplication exists, unless the caller chose a
    // platform, so the bench runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnwell"));
    QApplication::setOrganizationName(QStringLiteral("Vantrel"));
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: tarnwell_batch_bench INPUT_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir inputs(arguments.at(1));
    // An absolute output path keeps the results where they were asked for, whatever the current
    // folder is.
    const QString outputs = QDir(arguments.at(2)).absolutePath();

    UnattendedDialogs dialogs;
    Form1 window(dialogs, QCoreApplication::applicationDirPath());
    window.controls().Option3->setChecked(true);
    window.controls().Text1->setText(outputs);
    // QDir name filters ignore case by default, so .PDF files are taken too, sorted by name and
    // added straight to the list.
    const QStringList names = inputs.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    for (const QString& name : names)
        window.fileList().AddEntry(inputs.absoluteFilePath(name));

    QElapsedTimer clock;
    clock.start();
    window.controls().PushButton2->click();
    // The time is read as soon as click returns, so it covers only what the handler did before
    // returning.
    const double seconds = double(clock.nsecsElapsed()) / 1e9;

    std::printf("files: %lld\n", static_cast<long long>(names.size()));
    std::printf("batch seconds: %.3f\n", seconds);
    std::printf("program peak memory: %ld KB\n", peakKilobytes(RUSAGE_SELF));
    std::printf("tool peak memory: %ld KB\n", peakKilobytes(RUSAGE_CHILDREN));
    std::printf("closing message: %s\n",
                qPrintable(QString(dialogs.lastMessage).replace(QLatin1String("\r\n"), " | ")));
    // The exit code is 0 only when the last message is exactly "Done."; any other message, an
    // error report included, gives 1.
    return dialogs.lastMessage == QLatin1String("Done.") ? 0 : 1;
}
