#pragma once

#include <QString>
#include <QStringList>

#include <QByteArray>

// How the tool process with this id on this machine starts the name of its
// unfinished file (".cpdf-<host>-<id>-"): the host name (bytes other than
// letters, digits, ".", "_" and "-" as "_", at most 64) tells a shared
// folder's files of other machines apart.
QByteArray TemporaryFilePrefix(qint64 processId);

// The paths the tool is given for one file. The tool takes its arguments as
// text, which cannot carry a name that is not valid UTF-8: such an input is
// reached through a link in the private tool folder, and such a result is
// written under a plain name in its own folder, then renamed to its real
// name. Everything made for the purpose goes when the object does.
class ToolPaths
{
public:
    // privateFolder: the user's private tool folder, where links may be made.
    ToolPaths(const QString& privateFolder, const QString& input, const QString& output);
    ~ToolPaths();
    ToolPaths(const ToolPaths&) = delete;
    ToolPaths& operator=(const ToolPaths&) = delete;

    // What to name on the tool's command line.
    const QString& input() const { return m_inputArgument; }
    const QString& output() const { return m_outputArgument; }

    // After the tool wrote its result: puts it under its real name. Empty
    // when done (or nothing was to be done), else why it failed.
    QString takeResult();

private:
    QString link(const QString& target, const QString& name);

    QString m_privateFolder;
    QString m_output;
    QString m_inputArgument;
    QString m_outputArgument;
    QString m_written; // where the tool writes a result that must be renamed
    QStringList m_links;
};
