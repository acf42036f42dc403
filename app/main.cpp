#include "app/CommandLine.h"
#include "app/Form1.h"
#include "app/HeadlessRun.h"
#include "app/QtDialogs.h"
#include "app/Translations.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <cstdio>

namespace
{

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tarnwell"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vantrel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARNWELL_VERSION));
}

} // namespace

int main(int argc, char* argv[])
{
    const QStringList arguments = ProgramArguments(argc, argv);
    const CommandLineRequest request = ReadCommandLine(arguments, QDir::currentPath());
    if (request.action == CommandLineRequest::RunWithoutWindow) {
        // No window system is needed or asked for.
        QCoreApplication console(argc, argv);
        nameApplication();
        InstallTranslations(console);
        return RunWithoutWindow(request);
    }
    if (request.action != CommandLineRequest::OpenWindow) {
        // Help, version and refusals work where no window system is reachable.
        QCoreApplication console(argc, argv);
        nameApplication();
        InstallTranslations(console);
        // Read again, now that the reason of a refusal can be told in the
        // user's language.
        const CommandLineAnswer answer =
            AnswerCommandLine(ReadCommandLine(arguments, QDir::currentPath()));
        std::fputs(answer.out.toLocal8Bit().constData(), stdout);
        std::fputs(answer.err.toLocal8Bit().constData(), stderr);
        return answer.exitCode;
    }

    QApplication application(argc, argv);
    nameApplication();
    InstallTranslations(application);
    // Ties the window to the installed desktop entry (Wayland's app id); the
    // icon has the same name, from the desktop's theme when installed and
    // carried inside the program for a run from the build folder.
    const QString applicationId = QStringLiteral("org.tarnwell.Tarnwell");
    QGuiApplication::setDesktopFileName(applicationId);
    QIcon carried;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        carried.addFile(QStringLiteral(":/icons/%1/%2.png").arg(size).arg(applicationId),
                        QSize(size, size));
    QApplication::setWindowIcon(QIcon::fromTheme(applicationId, carried));

    QtDialogs dialogs;
    Form1 window(dialogs, QCoreApplication::applicationDirPath());
    dialogs.setOwner(&window);
    window.show();
    ListPathsOnStart(window, request.paths);
    return QApplication::exec();
}
