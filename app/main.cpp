#include "cli/CommandLine.h"
#include "cli/HeadlessRun.h"
#include "core/Translations.h"

#if TARNWELL_WINDOW
#include "app/Form1.h"
#include "app/QtDialogs.h"
#include "app/StartPaths.h"

#include <QApplication>
#include <QIcon>
#endif

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace
{

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tarnwell"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vantrel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARNWELL_VERSION));
}

#if TARNWELL_WINDOW
// True when the window would need a display and none is named: started over
// ssh, say. The platform asked for (-platform, QT_QPA_PLATFORM) decides; a
// platform of its own (offscreen, vnc, ...) needs none.
bool noDisplayFound(const QStringList& arguments)
{
    QString platforms = qEnvironmentVariable("QT_QPA_PLATFORM");
    const qsizetype at = arguments.indexOf(QStringLiteral("-platform"));
    if (at > 0 && at + 1 < arguments.size())
        platforms = arguments.at(at + 1);
    for (const QString& platform : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = platform.section(QLatin1Char(':'), 0, 0);
        if (name != QLatin1String("xcb") && !name.startsWith(QLatin1String("wayland")))
            return false;
    }
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int openWindow(int argc, char* argv[], const CommandLineRequest& request)
{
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
#endif

} // namespace

int main(int argc, char* argv[])
{
    const QStringList arguments = ProgramArguments(argc, argv);
    const CommandLineRequest request = ReadCommandLine(arguments, QDir::currentPath());
#if TARNWELL_WINDOW
    if (request.action == CommandLineRequest::OpenWindow && !noDisplayFound(arguments))
        return openWindow(argc, argv, request);
#endif
    // No window system is needed or asked for: help, version, refusals and
    // the run without a window work where none is reachable.
    QCoreApplication console(argc, argv);
    nameApplication();
    InstallTranslations(console);
    if (request.action == CommandLineRequest::RunWithoutWindow)
        return RunWithoutWindow(request);
    // Read again, now that the reason of a refusal can be told in the user's
    // language.
    CommandLineRequest answered = ReadCommandLine(arguments, QDir::currentPath());
    if (answered.action == CommandLineRequest::OpenWindow)
        answered = TARNWELL_WINDOW ? NoDisplayFound() : WindowNotBuilt();
    const CommandLineAnswer answer = AnswerCommandLine(answered);
    std::fputs(answer.out.toLocal8Bit().constData(), stdout);
    std::fputs(answer.err.toLocal8Bit().constData(), stderr);
    return answer.exitCode;
}
