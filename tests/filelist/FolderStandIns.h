#pragma once

#include "filelist/FolderReader.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QtTest>
#include <algorithm>

// Listings in name order, so the expected orders in the tests do not depend
// on how the file system happens to order its entries. Folders named in
// failing answer with that failure, as they would for an ordinary user
// without the rights to read them.
class SortedFolderReader : public FolderReader
{
public:
    QHash<QString, int> failing; // folder path (no trailing separator) -> failure
    QSet<QString> throwing;      // listing these throws, as an unforeseen fault would
    mutable int readCalls = 0;

    Entries read(const QString& folder) const override
    {
        ++readCalls;
        const QString key = QDir::cleanPath(folder);
        if (throwing.contains(key))
            throw std::runtime_error("listing broke");
        if (failing.contains(key))
            return Entries{{}, {}, failing.value(key)};
        Entries entries = FolderReader::read(folder);
        std::sort(entries.folders.begin(), entries.folders.end());
        std::sort(entries.others.begin(), entries.others.end());
        return entries;
    }
};

// Builds a tree of folders and files under a root; paths are relative, a
// trailing "/" makes a folder.
inline void makeTree(const QString& root, const QStringList& entries)
{
    for (const QString& entry : entries) {
        const QString path = root + QLatin1Char('/') + entry;
        if (entry.endsWith(QLatin1Char('/'))) {
            QVERIFY2(QDir().mkpath(path), qPrintable(path));
        } else {
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile file(path);
            QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
            file.write("%PDF-1.4\n");
        }
    }
}

// The folder list entries below root, relative to it, as "X/Z/".
inline QStringList relativeEntries(const QString& root, const QStringList& folders)
{
    QStringList relative;
    for (const QString& folder : folders)
        relative.append(folder.mid(root.size() + 1));
    return relative;
}
