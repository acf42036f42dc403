#include "batch/ProcessRunner.h"

#include "batch/ProgressIndicator.h"
#include "batch/WaitIndicator.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <cerrno>
#include <exception>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace Shell32
{

namespace
{

constexpr qsizetype ErrorOutputLimit = 64 * 1024;
constexpr qsizetype OutputLimit = 64 * 1024;

// QProcess does not hand out the system's error number, so the cause is
// learnt from the program file: missing, not runnable, or of a wrong format.
int startErrorNumber(const QString& program)
{
    const bool named = QDir::isAbsolutePath(program) || program.contains(QLatin1Char('/'));
    const QString resolved = named ? program : QStandardPaths::findExecutable(program);
    const QFileInfo info(resolved);
    if (resolved.isEmpty() || !info.exists())
        return ENOENT;
    if (info.isDir() || !info.isExecutable())
        return EACCES;
    return ENOEXEC;
}

void applyWindowStyle([[maybe_unused]] QProcess& process, [[maybe_unused]] int style)
{
#ifdef Q_OS_WIN
    process.setCreateProcessArgumentsModifier([style](QProcess::CreateProcessArguments* args) {
        args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        args->startupInfo->wShowWindow = WORD(style);
    });
#endif
}

// Runs in the child between fork and exec: only async-signal-safe calls.
void confineChild([[maybe_unused]] QProcess& process, [[maybe_unused]] qint64 memoryLimit,
                  [[maybe_unused]] int keepOpen, [[maybe_unused]] int passwordDescriptor)
{
#ifdef Q_OS_UNIX
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent, memoryLimit, keepOpen, passwordDescriptor] {
        if (keepOpen >= 0)
            ::fcntl(keepOpen, F_SETFD, 0);
        if (passwordDescriptor >= 0)
            ::fcntl(passwordDescriptor, F_SETFD, 0);
#ifdef Q_OS_LINUX
        // A tool left running after the program was killed could take
        // gigabytes for nobody. Asked rather than killed, it can remove its
        // unfinished file on the way out.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(127);
#endif
        if (memoryLimit > 0) {
            const rlimit limit{rlim_t(memoryLimit), rlim_t(memoryLimit)};
            ::setrlimit(RLIMIT_AS, &limit);
        }
    });
#endif
}

} // namespace

qint64 DefaultMemoryLimit()
{
#ifdef Q_OS_UNIX
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        return qint64(pages) * pageSize / 2;
#endif
    return 0;
}

int NormalisedWindowStyle(std::optional<int> style)
{
    if (!style || *style < 0 || *style > 6)
        return MinimizedWithoutFocus;
    return *style;
}

RunOutcome RunAndWaitFor(const QStringList& commandLine, std::optional<int> windowStyle,
                         ProgressIndicator* bar, const QString& caption, int value, int count,
                         const WaitOptions& options)
{
    RunOutcome outcome;
    outcome.windowStyle = NormalisedWindowStyle(windowStyle);
    const QString program = commandLine.value(0);
    if (program.isEmpty()) {
        outcome.result = StartErrorBase + ENOENT;
        outcome.startError = QCoreApplication::translate("BatchRun", "No program was named.");
        return outcome;
    }

    QProcess process;
    process.setProgram(program);
    process.setArguments(commandLine.mid(1));
    process.setStandardInputFile(QProcess::nullDevice());

    applyWindowStyle(process, outcome.windowStyle);
    confineChild(process, options.memoryLimit, options.keepOpen, options.passwordDescriptor);
    // Both streams are read as they come, so a talkative tool never blocks on
    // a full pipe, and kept only up to their limit.
    QObject::connect(&process, &QProcess::readyReadStandardError, [&] {
        const QByteArray chunk = process.readAllStandardError();
        outcome.errorOutput += chunk.left(ErrorOutputLimit - outcome.errorOutput.size());
    });
    QObject::connect(&process, &QProcess::readyReadStandardOutput, [&] {
        const QByteArray chunk = process.readAllStandardOutput();
        outcome.output += chunk.left(OutputLimit - outcome.output.size());
    });
    process.start();
    if (!process.waitForStarted(-1)) {
        outcome.result = StartErrorBase + startErrorNumber(program);
        outcome.startError = process.errorString();
        return outcome;
    }
    outcome.started = true;
    outcome.processId = process.processId();
    if (options.started)
        options.started(outcome.processId);

    // One pass per tick; the process' end stops the wait at once.
    QEventLoop wait;
    QTimer ticker;
    ticker.setInterval(options.tick);
    int pass = 0;
    std::exception_ptr failure;
    bool restored = false;
    // The wait can return only when every dialog opened inside it is closed;
    // meanwhile the bar must not go on counting for a tool that has ended.
    QObject::connect(&process, &QProcess::finished, &wait, [&] {
        ticker.stop();
        if (bar && pass > 0 && !failure) {
            bar->setText(WaitIndicator::RestoredText(caption));
            restored = true;
        }
        wait.quit();
    });
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (options.abandon && options.abandon()) {
            wait.quit();
            return;
        }
        if (!bar)
            return;
        try {
            WaitIndicator::ShowPass(*bar, caption, value, count, ++pass);
        } catch (...) {
            failure = std::current_exception();
            wait.quit();
        }
    });
    ticker.start();
    if (process.state() != QProcess::NotRunning)
        wait.exec();
    ticker.stop();

    // Left early (window closed, application quitting, failed indicator):
    // the process must not outlive the wait.
    if (process.state() != QProcess::NotRunning) {
        outcome.abandoned = true;
        process.kill();
        process.waitForFinished(-1);
    }
    const QByteArray rest = process.readAllStandardError();
    outcome.errorOutput += rest.left(ErrorOutputLimit - outcome.errorOutput.size());
    const QByteArray restOut = process.readAllStandardOutput();
    outcome.output += restOut.left(OutputLimit - outcome.output.size());
    outcome.crashed = process.exitStatus() == QProcess::CrashExit;
    outcome.result = process.exitCode();
    if (bar && !restored)
        bar->setText(WaitIndicator::RestoredText(caption));
    if (failure)
        std::rethrow_exception(failure);
    return outcome;
}

} // namespace Shell32
