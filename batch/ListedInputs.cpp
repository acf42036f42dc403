#include "batch/ListedInputs.h"

#include "batch/FileStamp.h"
#include "batch/WrittenResults.h"
#include "filelist/FileListModel.h"

namespace
{

QString identityOf(const FileStamp& stamp)
{
    return QString::number(stamp.device) + QLatin1Char(':') + QString::number(stamp.inode);
}

} // namespace

void ListedInputs::takeInNewEntries()
{
    const int count = m_list.EntryCount();
    // Entries are only added while a run works, so the first m_known are known.
    for (; m_known < count; ++m_known) {
        const QString entry = m_list.EntryText(m_known + 1);
        m_byKey.insert(WrittenResults::PathKey(entry), entry);
        if (const std::optional<FileStamp> stamp = StampOf(entry))
            m_byIdentity.insert(identityOf(*stamp), entry);
    }
}

QString ListedInputs::listedAt(const QString& path)
{
    if (m_list.EntryCount() < m_known) {
        // The list was cleared: what was listed is listed no more.
        m_known = 0;
        m_byKey.clear();
        m_byIdentity.clear();
    }
    takeInNewEntries();
    if (const auto found = m_byKey.constFind(WrittenResults::PathKey(path));
        found != m_byKey.cend())
        return *found;
    if (const std::optional<FileStamp> stamp = StampOf(path))
        return m_byIdentity.value(identityOf(*stamp));
    return {};
}
