/*
 * Starts the tool as a child process through QProcess and, in the child between fork and exec,
 * applies the confinement the options ask for. Resource limits come first. Then the child either
 * drops to the nobody ids (only when running as root) or mounts a private 4 KiB tmpfs over the
 * mount point. run copies every option into plain values before starting, so the child-side lambda
 * reads no QString. A failed confinement step ends the child with ConfinementUnavailable, which
 * callers tell apart from the tool's own exit codes. After the child starts, run waits for it,
 * kills it on timeout, and collects its exit status and both output streams.
 */
#include "tool_process.h"

#include <QProcess>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace tool_process
{

namespace
{

constexpr uid_t NobodyId = 65534;

// Runs in the child between fork and exec: system calls only, no allocation.
void confineChild(Confinement confinement, const char* mountPoint, quint64 memoryLimit,
                  int cpuSeconds)
{
    // Soft and hard limits are set to the same value, so the child cannot raise them again; zero
    // leaves the inherited limit in place.
    if (memoryLimit != 0) {
        const struct rlimit limit = {rlim_t(memoryLimit), rlim_t(memoryLimit)};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(ConfinementUnavailable);
    }
    if (cpuSeconds != 0) {
        const struct rlimit limit = {rlim_t(cpuSeconds), rlim_t(cpuSeconds)};
        if (setrlimit(RLIMIT_CPU, &limit) != 0)
            _exit(ConfinementUnavailable);
    }
    switch (confinement) {
    case Confinement::None:
        return;
    case Confinement::Unprivileged:
        if (geteuid() != 0)
            return;
        // Supplementary groups go first, then the gid, then the uid. Once the uid is no longer
        // root, the earlier calls would be refused.
        if (setgroups(0, nullptr) != 0 || setgid(NobodyId) != 0 || setuid(NobodyId) != 0)
            _exit(ConfinementUnavailable);
        return;
    case Confinement::TinyDisk:
    case Confinement::ReadOnlyDisk: {
        // A private mount namespace: the disk exists for this child only and
        // vanishes with it.
        const unsigned long flags = confinement == Confinement::ReadOnlyDisk ? MS_RDONLY : 0;
        // The root is made recursively private before the tmpfs is mounted, so the new mount does
        // not propagate back to the parent's namespace.
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tarnwell-test", mountPoint, "tmpfs", flags, "size=4k") != 0)
            _exit(ConfinementUnavailable);
        return;
    }
    }
}

} // namespace

bool switchesUser()
{
    return geteuid() == 0;
}

Result run(const QString& tool, const QStringList& arguments, const Options& options)
{
    QProcess process;
    if (!options.workingDirectory.isEmpty())
        process.setWorkingDirectory(options.workingDirectory);
    // Converted to bytes here, before start, so the child only reads a finished buffer and
    // allocates nothing.
    const QByteArray mountPoint = options.mountPoint.toLocal8Bit();
    const Confinement confinement = options.confinement;
    const quint64 memoryLimit = options.memoryLimit;
    const int cpuSeconds = options.cpuSeconds;
    const int inherited = options.inheritedDescriptor;
    // Runs in the child. The inherited descriptor's close-on-exec flag is cleared first, so exec
    // keeps that one descriptor under its own number while all others stay closed.
    process.setChildProcessModifier([confinement, &mountPoint, memoryLimit, cpuSeconds, inherited] {
        if (inherited >= 0 && fcntl(inherited, F_SETFD, 0) != 0)
            _exit(ConfinementUnavailable);
        confineChild(confinement, mountPoint.constData(), memoryLimit, cpuSeconds);
    });
    process.start(tool, arguments);
    Result result;
    result.started = process.waitForStarted(10000);
    if (!result.started)
        return result;
    if (!process.waitForFinished(options.timeoutMs)) {
        result.timedOut = true;
        process.kill();
        process.waitForFinished(10000);
    }
    result.crashed = process.exitStatus() != QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

} // namespace tool_process
