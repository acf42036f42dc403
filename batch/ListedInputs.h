#pragma once

#include <QHash>
#include <QString>

class FileListModel;

// The files listed as inputs of a run, so that no result is ever written over
// one of them: known by spelling (see WrittenResults::PathKey) and, for files
// that exist, by identity, which also catches links and other names.
class ListedInputs
{
public:
    explicit ListedInputs(const FileListModel& list) : m_list(list) {}

    // The listed entry that lies at path, as it is listed; empty when none.
    // Entries added to the list since the last call are taken in first.
    QString listedAt(const QString& path);

private:
    void takeInNewEntries();

    const FileListModel& m_list;
    int m_known = 0;
    QHash<QString, QString> m_byKey;
    QHash<QString, QString> m_byIdentity;
};
