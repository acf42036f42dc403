#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs the tool as a separate process, optionally confined so that failures
// a root user would never meet (no right, no room, read-only disk) happen.
namespace tool_process
{

enum class Confinement {
    None,
    Unprivileged, // as user "nobody" when run by root; as is otherwise
    TinyDisk,     // a 4 KiB disk mounted over mountPoint, for this run only
    ReadOnlyDisk, // a read-only disk mounted over mountPoint, for this run only
};

// Exit code of a child that could not set its confinement up.
inline constexpr int ConfinementUnavailable = 197;

struct Options {
    QString workingDirectory;
    Confinement confinement = Confinement::None;
    QString mountPoint;
    // Address space the child may take; 0: no limit beyond the parent's.
    quint64 memoryLimit = 0;
    // Processor seconds, as soft and hard limit alike (`ulimit -t`); 0: none.
    int cpuSeconds = 0;
    // A child still running then is killed (and counts as crashed).
    int timeoutMs = 120000;
    // A descriptor of the parent (close-on-exec, as all should be) that the
    // child inherits under the same number; -1: none.
    int inheritedDescriptor = -1;
};

struct Result {
    bool started = false;
    bool crashed = false;
    bool timedOut = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Result run(const QString& tool, const QStringList& arguments, const Options& options = {});

// Whether an Unprivileged run switches to user "nobody" (only under root):
// then the files it needs must be open to others.
bool switchesUser();

} // namespace tool_process
