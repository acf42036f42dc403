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

} // namespace TreeFiles
