/*
 * Records, for each result a batch run writes, the input it came from. Both paths are keyed by one
 * normalised spelling, so two ways of naming the same file meet under one key.
 */
#include "batch/WrittenResults.h"

#include <QDir>
#include <QFileInfo>

QString WrittenResults::PathKey(const QString& path)
{
    const QFileInfo info(QDir::cleanPath(QDir(QDir::currentPath()).absoluteFilePath(path)));
    // Only the folder is resolved, because the result may not exist yet; when the folder is
    // missing too, canonicalFilePath is empty and the plain absolute folder stands in.
    QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        folder = info.absolutePath();
    const QString key = QDir::cleanPath(folder + QLatin1Char('/') + info.fileName());
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    return key.toCaseFolded();
#else
    return key;
#endif
}

void WrittenResults::remember(const QString& output, const QString& input)
{
    m_writers.insert(PathKey(output), {input, PathKey(input)});
}

QString WrittenResults::earlierInputAt(const QString& output, const QString& input) const
{
    const auto writer = m_writers.constFind(PathKey(output));
    if (writer == m_writers.cend() || writer->key == PathKey(input))
        return {};
    return writer->input;
}
