#include "core/FolderPicker.h"

#include "core/Dialogs.h"

#include <QDir>

QString BrowseForFolder(Dialogs& dialogs, const QString& prompt, const QString& initialFolder)
{
    const QString start = QDir(initialFolder).exists() ? initialFolder : QString();
    const QString chosen =
        dialogs.chooseFolder(prompt, initialFolder.isEmpty() ? QString() : start);
    if (chosen.isEmpty())
        return {};
    QString folder = QDir::toNativeSeparators(QDir::cleanPath(chosen));
    // cleanPath keeps a root's separator and drops every other trailing one.
    return folder;
}
