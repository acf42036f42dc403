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
    void SetEntryText(int position, const QString& text);
    void RemoveEntry(int position);
    void ClearEntries();

    // The list shows no column header until one is added.
    void SetColumnHeader(const QString& header);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QStringList m_entries;
    QString m_columnHeader;
};
