#include "filelist/TreeFiles.h"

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
    try {
        return !FileAttributes::IsHiddenArchiveOnly(FileAttributes::AttributesOf(path));
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace TreeFiles
