/*
 * Turns the program's argument list into a CommandLineRequest, and a request into the text and
 * exit status to print. ReadCommandLine parses with a freshly built Parser, lets --help or
 * --version stand only alone, makes every non-empty path absolute and clean against the working
 * folder, and leaves the options that only mean something with --run to readRunOptions.
 * AnswerCommandLine builds its own Parser only to get the help text, and formats the version or a
 * refusal, which always exits with status 2. WindowNotBuilt and NoDisplayFound make refusals that
 * print one line without the pointer to --help.
 */
#include "cli/CommandLine.h"

#include "core/NativeName.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <sys/stat.h>

namespace
{

// Qt's own options are taken by the application object from the same
// arguments; they are accepted here so that neither they nor their values
// count as paths or as unknown options.
struct QtOption {
    // Written without dashes; the parser accepts it after one dash or two.
    const char* name;
    // When true, the next argument is consumed as the option's value instead of being taken as a
    // path.
    bool takesValue;
};
// Each entry is registered hidden from the help, so it is accepted but never listed.
constexpr QtOption QtOptions[] = {
    {"platform", true},    {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},      {"qmljsdebugger", true},      {"qwindowgeometry", true},
    {"qwindowicon", true}, {"qwindowtitle", true},       {"session", true},
    {"display", true},     {"geometry", true},           {"style", true},
    {"stylesheet", true},  {"reverse", false},           {"widgetcount", false},
};

// The licence under which the program may be passed on and changed.
QString licenceLine()
{
    //: %1 is the licence's SPDX identifier and stays as it is; the licence's
    //: name is its own and stays English.
    return QCoreApplication::translate(
               "CommandLine", "Licence: %1 (GNU General Public License, version 3 or later)")
               .arg(QStringLiteral("GPL-3.0-or-later")) +
           QLatin1Char('\n');
}

// Holds the parser together with each option, so that callers test options with isSet on these
// members; a new option must also be added to the lists checked in readRunOptions and
// ReadCommandLine to be refused in the wrong company.
struct Parser {
    QCommandLineParser parser;
    // Messages name an option by names().last(), which is the long form here ("help"), as it is
    // for version and null.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QCoreApplication::translate("CommandLine", "Show this help and exit.")};
    QCommandLineOption version{
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("CommandLine", "Show the version and licence and exit.")};
    // The exit statuses promised here are the ones AnswerCommandLine and the run return: 2 for any
    // refusal.
    QCommandLineOption run{
        QStringLiteral("run"),
        QCoreApplication::translate("CommandLine",
                                    "Process the paths without a window and exit: each file that "
                                    "fails is named on stderr with the reason, then a summary "
                                    "line. Exit status 0 when every file was written, 1 when any "
                                    "failed, 2 for a usage error.")};
    QCommandLineOption outputFolder{
        QStringLiteral("output-folder"),
        QCoreApplication::translate("CommandLine", "With --run: save results to this folder."),
        //: The value of --output-folder in the help, as in "--output-folder <DIR>".
        QCoreApplication::translate("CommandLine", "DIR")};
    QCommandLineOption besideOriginals{
        QStringLiteral("beside-originals"),
        QCoreApplication::translate("CommandLine",
                                    "With --run: save results in the folder of each original "
                                    "file. With neither option the choice stored by the window "
                                    "is used.")};
    QCommandLineOption verbose{
        QStringLiteral("verbose"),
        QCoreApplication::translate("CommandLine",
                                    "With --run: name each written result on stdout.")};
    QCommandLineOption passwordFile{
        QStringLiteral("password-file"),
        QCoreApplication::translate("CommandLine",
                                    "With --run: try the passwords in FILE, one a line, on "
                                    "protected files. FILE must not be readable by others."),
        //: The value of --password-file in the help, as in "--password-file <FILE>".
        QCoreApplication::translate("CommandLine", "FILE")};
    QCommandLineOption askPassword{
        QStringLiteral("ask-password"),
        QCoreApplication::translate("CommandLine",
                                    "With --run: ask on the terminal for the password of a "
                                    "protected file, without showing it.")};
    QCommandLineOption allowRestricted{
        QStringLiteral("allow-restricted"),
        QCoreApplication::translate("CommandLine",
                                    "With --run: copy files whose author's settings do not allow "
                                    "changes; the copies keep the same restrictions.")};
    // Has the short name "0" and the long name "null"; messages show "--null".
    QCommandLineOption null{{QStringLiteral("0"), QStringLiteral("null")},
                            QCoreApplication::translate(
                                "CommandLine", "With --run: end each result named and each "
                                               "\"PATH: reason\" line with a NUL byte instead of "
                                               "a line break, for names that hold any character.")};
    QCommandLineOption showScannedText{
        QStringLiteral("show-scanned-text"),
        QCoreApplication::translate("CommandLine",
                                    "With --run: on pages that showed only pictures (scans), "
                                    "show their recognised text instead of leaving them blank.")};

    // The texts are translated as each Parser is built, so they follow whatever translators are
    // installed at that moment.
    Parser()
    {
        //: Lines of at most 80 characters.
        parser.setApplicationDescription(QCoreApplication::translate(
            "CommandLine", "Makes copies of PDF files without their images.\n"
                           "The files and folders given are listed in the window as if dropped\n"
                           "on its list: files as given, folders with the files of their tree.\n"
                           "With --run the same batch runs without a window, for scripts."));
        // Qt's options are single-dash words ("-platform"), never bundled letters.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        // Options appear in the help in the order they are added here.
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(run);
        parser.addOption(outputFolder);
        parser.addOption(besideOriginals);
        parser.addOption(verbose);
        parser.addOption(null);
        parser.addOption(passwordFile);
        parser.addOption(askPassword);
        parser.addOption(allowRestricted);
        parser.addOption(showScannedText);
        for (const QtOption& qt : QtOptions) {
            QCommandLineOption option(QString::fromLatin1(qt.name));
            // Without a value name "-platform xcb" would leave "xcb" behind as a path.
            if (qt.takesValue)
                option.setValueName(QStringLiteral("value"));
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
        //: The name of the arguments in the help, as in "[paths...]".
        const QString paths = QCoreApplication::translate("CommandLine", "paths");
        // Only describes the arguments in the help; the parser accepts any number of them.
        parser.addPositionalArgument(
            paths, QCoreApplication::translate("CommandLine", "PDF files and folders to list."),
            QStringLiteral("[%1...]").arg(paths));
    }
};

// tryHelp keeps its default of true, so the answer adds the pointer to --help.
CommandLineRequest refused(const QString& error)
{
    CommandLineRequest request;
    request.action = CommandLineRequest::Refuse;
    request.error = error;
    return request;
}

// The options of a run without a window, which mean nothing to the window.
CommandLineRequest readRunOptions(const Parser& cli, const QDir& base, CommandLineRequest request)
{
    const QCommandLineParser& parser = cli.parser;
    // Without --run every run option is refused, naming the first one set in this list: "--verbose
    // a.pdf" gives "--verbose is used with --run." With none set, the request goes back unchanged,
    // still OpenWindow with its paths.
    if (!parser.isSet(cli.run)) {
        for (const QCommandLineOption* option :
             {&cli.outputFolder, &cli.besideOriginals, &cli.verbose, &cli.null, &cli.passwordFile,
              &cli.askPassword, &cli.allowRestricted, &cli.showScannedText}) {
            if (parser.isSet(*option))
                //: %1 is an option's name ("--verbose").
                return refused(QCoreApplication::translate("CommandLine", "%1 is used with --run.")
                                   .arg(QStringLiteral("--") + option->names().last()));
        }
        return request;
    }
    // Checked before the folder's value, so the conflict is what gets reported when both are
    // given.
    if (parser.isSet(cli.outputFolder) && parser.isSet(cli.besideOriginals))
        return refused(QCoreApplication::translate(
            "CommandLine", "--output-folder and --beside-originals exclude each other."));
    if (parser.isSet(cli.outputFolder)) {
        const QString folder = parser.value(cli.outputFolder);
        // An empty value ("--output-folder=") is refused instead of being resolved against the
        // working folder.
        if (folder.isEmpty())
            return refused(
                QCoreApplication::translate("CommandLine", "--output-folder needs a folder."));
        // Relative folders count from the working folder: "out/../res" from /home/u becomes
        // /home/u/res. Whether the folder exists is not checked here.
        request.outputFolder = QDir::cleanPath(base.absoluteFilePath(folder));
    }
    // Empty arguments were already dropped, so "--run ''" counts as having no paths.
    if (request.paths.isEmpty())
        return refused(
            QCoreApplication::translate("CommandLine", "--run needs files or folders to process."));
    request.action = CommandLineRequest::RunWithoutWindow;
    request.besideOriginals = parser.isSet(cli.besideOriginals);
    request.verbose = parser.isSet(cli.verbose);
    request.nullEnded = parser.isSet(cli.null);
    request.askPassword = parser.isSet(cli.askPassword);
    request.allowRestricted = parser.isSet(cli.allowRestricted);
    // Resolved like the output folder, then looked at through its native bytes, so names that are
    // not UTF-8 still reach the right file.
    if (parser.isSet(cli.passwordFile)) {
        request.passwordFile =
            QDir::cleanPath(base.absoluteFilePath(parser.value(cli.passwordFile)));
        // Passwords others can read are no secret: refused before any file.
        struct stat status;
        const QByteArray native = NativeName::Bytes(request.passwordFile);
        // stat follows symbolic links, so a link passes only when it points at a regular file; a
        // missing path or a folder is refused.
        if (::stat(native.constData(), &status) != 0 || !S_ISREG(status.st_mode))
            return refused(
                QCoreApplication::translate("CommandLine", "--password-file: %1 is no file.")
                    .arg(request.passwordFile));
        // Any read bit for group or others refuses: mode 0640 is refused, 0600 passes.
        if (status.st_mode & (S_IRGRP | S_IROTH))
            return refused(QCoreApplication::translate(
                               "CommandLine", "--password-file: %1 may be read by others; make it "
                                              "readable by you alone (chmod 600).")
                               .arg(request.passwordFile));
    }
    request.showScannedText = parser.isSet(cli.showScannedText);
    return request;
}

} // namespace

// Keeps every entry in order, argv[0] included, as the parser expects its first argument to be the
// program's name.
QStringList ProgramArguments(int argc, char* argv[])
{
    // Paths keep their bytes, even where they are not valid UTF-8.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(NativeName::Text(QByteArray(argv[i])));
    return arguments;
}

CommandLineRequest ReadCommandLine(const QStringList& arguments, const QString& workingFolder)
{
    Parser cli;
    CommandLineRequest request;
    // Fails on an unknown option or an option missing its value; Qt's error text is used as it is,
    // with the pointer to --help.
    if (!cli.parser.parse(arguments)) {
        request.action = CommandLineRequest::Refuse;
        request.error = cli.parser.errorText();
        return request;
    }
    // Help and version stand alone: "-v" meant as "verbose" beside --run
    // must not end the call without a word.
    const bool help = cli.parser.isSet(cli.help);
    const bool version = cli.parser.isSet(cli.version);
    if (help || version) {
        // Qt's hidden options and the paths are not in this list, so they do not block help or
        // version.
        for (const QCommandLineOption* other :
             {&cli.help, &cli.version, &cli.run, &cli.outputFolder, &cli.besideOriginals,
              &cli.verbose, &cli.null, &cli.passwordFile, &cli.askPassword, &cli.allowRestricted,
              &cli.showScannedText}) {
            // When both are given, help is answered and version is the other: "-h -v" gives
            // "--help cannot be combined with --version."
            if (other == (help ? &cli.help : &cli.version) || !cli.parser.isSet(*other))
                continue;
            //: %1 is --help or --version, %2 the other option given.
            return refused(
                QCoreApplication::translate("CommandLine", "%1 cannot be combined with %2.")
                    .arg(help ? QStringLiteral("--help") : QStringLiteral("--version"),
                         QStringLiteral("--") + other->names().last()));
        }
        request.action = help ? CommandLineRequest::ShowHelp : CommandLineRequest::ShowVersion;
        return request;
    }
    const QDir base(workingFolder);
    for (const QString& argument : cli.parser.positionalArguments()) {
        // An empty argument names nothing; taken as a path it would be the
        // working folder itself.
        if (argument.isEmpty())
            continue;
        // Order and duplicates are kept: "../x.pdf" from /home/u/docs becomes /home/u/x.pdf.
        request.paths.append(QDir::cleanPath(base.absoluteFilePath(argument)));
    }
    // The request travels by value, so readRunOptions either fills in and returns it or returns a
    // refusal in its place.
    return readRunOptions(cli, base, request);
}

// OpenWindow and RunWithoutWindow get an empty answer with status 0; only help, version and
// refusals print anything.
CommandLineAnswer AnswerCommandLine(const CommandLineRequest& request)
{
    Parser cli;
    CommandLineAnswer answer;
    switch (request.action) {
    case CommandLineRequest::ShowHelp:
        // Lists only the visible options, as Qt's own are hidden.
        answer.out = cli.parser.helpText();
        break;
    case CommandLineRequest::ShowVersion:
        // The name and version come from the application object, then the licence on a line of its
        // own.
        answer.out = QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                   QCoreApplication::applicationVersion()) +
                     licenceLine();
        break;
    case CommandLineRequest::Refuse:
        // One line that says what is wrong and where to read more, as GNU
        // tools do; the help itself only when asked for.
        answer.exitCode = 2;
        answer.err = request.error + QLatin1Char('\n');
        // Cleared by WindowNotBuilt and NoDisplayFound, whose refusals stand alone.
        if (request.tryHelp)
            //: %1 is the program's name as the user typed it.
            answer.err += QCoreApplication::translate("CommandLine", "Try '%1 --help'.")
                              .arg(QStringLiteral("tarnwell")) +
                          QLatin1Char('\n');
        break;
    case CommandLineRequest::OpenWindow:
    case CommandLineRequest::RunWithoutWindow:
        break;
    }
    return answer;
}

// A refusal whose answer is only its one line, still with status 2.
CommandLineRequest WindowNotBuilt()
{
    CommandLineRequest request = refused(QCoreApplication::translate(
        "CommandLine", "This build of Tarnwell has no window; use --run to make copies."));
    request.tryHelp = false;
    return request;
}

// Like WindowNotBuilt, one line without the pointer to --help, status 2.
CommandLineRequest NoDisplayFound()
{
    CommandLineRequest request = refused(QCoreApplication::translate(
        "CommandLine", "Tarnwell needs a desktop session (no display was found). To make copies "
                       "without a window, use: tarnwell --run ..."));
    request.tryHelp = false;
    return request;
}
