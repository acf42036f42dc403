#include "filelist/DialogSelection.h"

#include "core/PathRoutines.h"

#include <QDir>

namespace
{

const QChar Nul(0);

// The longest folder, with its trailing separator, that holds every path.
QString commonFolder(const QStringList& paths)
{
    QString folder = Main::FolderOfPath(paths.first());
    for (const QString& path : paths) {
        while (!folder.isEmpty() && !path.startsWith(folder))
            folder = Main::FolderOfPath(folder.chopped(1));
    }
    return folder;
}

// "/" and "C:\" keep their separator, as a dialog hands back a root.
QString withoutTrailingSeparator(const QString& folder)
{
    const QChar separator = Main::SeparatorOf();
    if (folder.size() <= 1 || !folder.endsWith(separator) ||
        folder.endsWith(QStringLiteral(":") + separator))
        return folder;
    return folder.chopped(1);
}

} // namespace

QString DialogFileName(const QStringList& chosenPaths)
{
    QStringList paths;
    // Qt's dialogs hand "/" separators on every platform.
    for (const QString& path : chosenPaths)
        paths.append(QDir::toNativeSeparators(path));
    if (paths.isEmpty())
        return {};
    if (paths.size() == 1)
        return paths.first();
    const QString folder = commonFolder(paths);
    QString text = withoutTrailingSeparator(folder);
    for (const QString& path : paths)
        text += Nul + path.mid(folder.size());
    return text;
}

qsizetype DialogBufferLength(const QString& fileName)
{
    return fileName.size() + (fileName.contains(Nul) ? 2 : 1);
}
