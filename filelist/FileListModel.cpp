/*
 * Keeps the input paths in a QStringList behind a one-column Qt list model and translates the
 * public 1-based positions to 0-based rows. Inserts, removals and resets are bracketed by the
 * model's begin and end calls, so attached views stay in step.
 */
#include "filelist/FileListModel.h"

#include "core/NativeName.h"

#include <stdexcept>

namespace
{

// Valid positions run from 1 to count; on an empty list every position throws std::out_of_range.
void checkPosition(int position, int count)
{
    if (position < 1 || position > count)
        throw std::out_of_range("Invalid list position " + std::to_string(position));
}

} // namespace

FileListModel::FileListModel(QObject* parent) : QAbstractListModel(parent) {}

void FileListModel::AddEntry(const QString& text)
{
    const int row = int(m_entries.size());
    beginInsertRows({}, row, row);
    m_entries.append(text);
    endInsertRows();
}

int FileListModel::EntryCount() const
{
    return int(m_entries.size());
}

QString FileListModel::EntryText(int position) const
{
    checkPosition(position, EntryCount());
    return m_entries.at(position - 1);
}

bool FileListModel::SetEntryText(int position, const QString& text)
{
    checkPosition(position, EntryCount());
    // The range check comes first, so a bad position throws even while the order is fixed.
    if (m_orderFixed)
        return false;
    m_entries[position - 1] = text;
    const QModelIndex changed = index(position - 1);
    Q_EMIT dataChanged(changed, changed);
    return true;
}

bool FileListModel::RemoveEntry(int position)
{
    checkPosition(position, EntryCount());
    if (m_orderFixed)
        return false;
    beginRemoveRows({}, position - 1, position - 1);
    m_entries.removeAt(position - 1);
    endRemoveRows();
    return true;
}

void FileListModel::ClearEntries()
{
    // Copied before the reset so the signal, sent once the list is already empty, can carry the
    // old texts.
    const QStringList removed = m_entries;
    beginResetModel();
    m_entries.clear();
    endResetModel();
    Q_EMIT entriesCleared(removed);
}

void FileListModel::SetColumnHeader(const QString& header)
{
    m_columnHeader = header;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, 0);
}

int FileListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : EntryCount();
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    // Shown with a replacement mark where a name's bytes are not UTF-8.
    if (role == Qt::DisplayRole)
        return NativeName::Shown(m_entries.at(index.row()));
    if (role == Qt::EditRole)
        return m_entries.at(index.row());
    return {};
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_columnHeader;
    return {};
}
