#pragma once

#include <QAbstractListModel>
#include <QStringList>

// The ordered list of input files. Each entry is one text, the full path of an
// input file; positions count from 1; texts may repeat; never sorted.
class FileListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit FileListModel(QObject* parent = nullptr);

    void AddEntry(const QString& text);
    int EntryCount() const;
    QString EntryText(int position) const;
    bool SetEntryText(int position, const QString& text);
    bool RemoveEntry(int position);
    void ClearEntries();

    // While a run works through the list by position, entries may be added
    // but not moved or removed one by one: SetEntryText and RemoveEntry then
    // change nothing and return false. Clearing the whole list stays allowed.
    void SetOrderFixed(bool fixed) { m_orderFixed = fixed; }
    bool OrderFixed() const { return m_orderFixed; }

    // The list shows no column header until one is added.
    void SetColumnHeader(const QString& header);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // After ClearEntries, with the texts the list held.
    void entriesCleared(const QStringList& removed);

private:
    QStringList m_entries;
    bool m_orderFixed = false;
    QString m_columnHeader;
};
