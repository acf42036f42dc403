/*
 * Lets the tool reach inputs and outputs for which NativeName::HasRawBytes is true: the
 * constructor points symbolic links in the private folder at them and sends the result to a plain
 * hidden name beside the output, takeResult then renames it into place, and the destructor removes
 * the links and any result not taken. A ToolPaths must outlive the tool's run, and takeResult
 * comes after that run.
 */
#include "batch/ToolPaths.h"

#include "core/NativeName.h"
#include "core/PathRoutines.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QStringList>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace
{

// The process id and a random 64-bit number in base 36 keep names from two copies, or from two
// calls, apart.
QString uniqueName(const QString& prefix)
{
    return prefix + QString::number(::getpid()) + QLatin1Char('-') +
           QString::number(QRandomGenerator::system()->generate64(), 36);
}

} // namespace

QByteArray TemporaryFilePrefix(qint64 processId)
{
    char host[256] = {};
    // host has one byte more than gethostname may fill, so it stays terminated; a failed call
    // leaves an empty token, giving ".cpdf--1234-" for process 1234.
    if (::gethostname(host, sizeof host - 1) != 0)
        host[0] = '\0';
    QByteArray token(host);
    token.truncate(64);
    // A host named "lab pc/2" becomes "lab_pc_2", so the prefix never holds a separator.
    for (char& c : token)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-')
            c = '_';
    return ".cpdf-" + token + '-' + QByteArray::number(processId) + '-';
}

ToolPaths::ToolPaths(const QString& privateFolder, const QString& input, const QString& output)
    : m_privateFolder(privateFolder), m_output(output), m_inputArgument(input),
      m_outputArgument(output)
{
    if (NativeName::HasRawBytes(input))
        m_inputArgument = link(input, uniqueName(QStringLiteral("input-")));
    if (!NativeName::HasRawBytes(output))
        return;
    QString folder = Main::FolderOfPath(output);
    // Trailing slashes go so that the join below yields a single one; a lone "/" is kept.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    // Beside its place, so the rename stays on one file system.
    const QString plain = uniqueName(QStringLiteral(".tarnwell-result-")) + QStringLiteral(".pdf");
    m_written = folder + QLatin1Char('/') + plain;
    const QString reached = NativeName::HasRawBytes(folder)
                                ? link(folder, uniqueName(QStringLiteral("folder-")))
                                : folder;
    m_outputArgument = reached + QLatin1Char('/') + plain;
}

ToolPaths::~ToolPaths()
{
    if (!m_written.isEmpty())
        ::unlink(NativeName::Bytes(m_written).constData());
    for (const QString& made : std::as_const(m_links))
        ::unlink(NativeName::Bytes(made).constData());
}

QString ToolPaths::link(const QString& target, const QString& name)
{
    const QString path = m_privateFolder + QLatin1Char('/') + name;
    // Without the link the tool is given the text and says it finds no file.
    if (::symlink(NativeName::Bytes(target).constData(), NativeName::Bytes(path).constData()) != 0)
        return target;
    m_links.append(path);
    return path;
}

QString ToolPaths::takeResult()
{
    if (m_written.isEmpty())
        return {};
    const QByteArray from = NativeName::Bytes(m_written);
    if (::access(from.constData(), F_OK) != 0)
        return {}; // nothing written: the run says so
    // m_written is cleared only after a successful rename, so the destructor deletes the written
    // file whenever it was not moved to its name.
    if (::rename(from.constData(), NativeName::Bytes(m_output).constData()) != 0)
        return QCoreApplication::translate("BatchRun", "The result could not be given its name: %1")
            .arg(QString::fromLocal8Bit(std::strerror(errno)));
    m_written.clear();
    return {};
}
