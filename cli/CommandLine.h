#pragma once

#include <QString>
#include <QStringList>

// What the program is asked to do by its command line.
struct CommandLineRequest {
    enum Action { OpenWindow, ShowHelp, ShowVersion, Refuse, RunWithoutWindow };
    Action action = OpenWindow;
    // Files and folders to list, in their order, as a drop of them would.
    QStringList paths;
    // For a run without a window: where the results go ("Save results to
    // this folder:" with that folder, absolute; or "Save results in folder of
    // original file"; with neither, the stored choice), and whether every
    // written result is named on stdout.
    QString outputFolder;
    bool besideOriginals = false;
    bool verbose = false;
    // Records of --verbose and "PATH: reason" end with NUL, not a line break.
    bool nullEnded = false;
    // Protected files: a file of passwords to try (one a line), asking on the
    // terminal, and copying files whose author's settings forbid changes.
    QString passwordFile;
    bool askPassword = false;
    bool allowRestricted = false;
    // Pages that showed only pictures keep their recognised text visible.
    bool showScannedText = false;
    // Why a refused command line was refused, and whether to point to --help.
    QString error;
    bool tryHelp = true;
};

// What the program prints and returns for a request that opens no window.
struct CommandLineAnswer {
    int exitCode = 0;
    QString out;
    QString err;
};

// The program's arguments as the system gave them, its own name first.
QStringList ProgramArguments(int argc, char* argv[]);

// Reads the arguments (the program's name first). Works without an
// application object, so help and refusals need no window system. A relative
// path counts from workingFolder: a file manager hands over the absolute,
// clean path of what is dropped, and so does this.
CommandLineRequest ReadCommandLine(const QStringList& arguments, const QString& workingFolder);

// The help, the version or the refusal with the usage. Needs the application
// object, whose name and version it shows.
CommandLineAnswer AnswerCommandLine(const CommandLineRequest& request);

// The refusal of a program built without its window when no --run is asked.
CommandLineRequest WindowNotBuilt();

// The refusal of a window where no display is named (started over ssh).
CommandLineRequest NoDisplayFound();
