#include "filelist/TreeFiles.h"

#include "core/PathRoutines.h"
#include "filelist/FileAttributes.h"

#include <exception>

namespace TreeFiles
{

bool IsSkippedName(const QString& name)
{
    return name.startsWith(QLatin1Char('~'));
}

bool IsAddable(const QString& path)
{
    // Listed so that the run names it, never dropped without a word.
    if (Main::NameWasNotValidUtf8(path))
        return true;
    try {
        return !FileAttributes::IsHiddenArchiveOnly(FileAttributes::AttributesOf(path));
    } catch (const std::exception&) {
        return false;
    }
}

QString OriginalOfResult(const QString& name)
{
    // The reverse of how a result is named: "_NoImg" before the extension,
    // or at the end of a name that has none.
    static const QString Mark = QStringLiteral("_NoImg");
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 1) {
        if (!QStringView(name).left(dot).endsWith(Mark))
            return {};
        QString original = name.left(dot - Mark.size()) + name.mid(dot);
        // "a_NoImg.pdf" comes from "a.pdf", but "_NoImg.pdf" from no name
        // with an extension.
        return original.lastIndexOf(QLatin1Char('.')) >= 1 ? original : QString();
    }
    if (!name.endsWith(Mark) || name.size() == Mark.size())
        return {};
    const QString original = name.chopped(Mark.size());
    // A name with an extension would have been given the mark before it.
    return original.lastIndexOf(QLatin1Char('.')) < 1 ? original : QString();
}

} // namespace TreeFiles
