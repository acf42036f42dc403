#pragma once

struct CommandLineRequest;

// `tarnwell --run`: the window's batch run over the paths of the command
// line, with no window and no display. Needs a QCoreApplication. Failed files
// and the summary go to stderr, written results (with --verbose) to stdout.
// Returns the exit status: 0 every file written, 1 any failed, 2 a call that
// cannot run (no existing output folder, no output choice). Stopped by a
// signal, it ends by that signal once the running tool is ended.
int RunWithoutWindow(const CommandLineRequest& request);
