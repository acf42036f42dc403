#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Reads the entries of one folder. The walk and the file listing go through
// the reader that is current, so tests can stand in folders that fail to list
// the way they do for an ordinary user (the test machines run as root, where
// permissions never stop a listing), and a walk can keep what it read for the
// file listing that follows it.
class FolderReader
{
public:
    // Why a listing failed, numbered as the file-system object reports it.
    static constexpr int NoFailure = 0;
    static constexpr int PermissionDenied = 70;
    static constexpr int PathNotFound = 76;
    static constexpr int OtherFailure = 1000;

    struct Entries {
        // Names in name order (numbers by value, letter case aside): sub-folders (links to
        // folders included, "." and ".." as the platform gives them) and
        // everything else. A name that is not valid UTF-8 keeps its bytes
        // (NativeName), so it can be opened and walked into like any other.
        QStringList folders;
        QStringList others;
        // Set when opening or reading failed; the lists hold what was read.
        int failure = NoFailure;
    };

    virtual ~FolderReader() = default;

    virtual Entries read(const QString& folder) const;

    // The reader in use; the platform's own unless another was installed.
    static const FolderReader& current();

    // Installs a reader for as long as the object lives.
    class Override
    {
    public:
        explicit Override(const FolderReader& reader);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        const FolderReader* m_previous;
    };
};

// Keeps each folder's entries from its first reading and hands them out once
// more on the second, so the file listing after a walk does not read every
// folder of a large tree a second time.
class ReadOnceMore : public FolderReader
{
public:
    explicit ReadOnceMore(const FolderReader& inner) : m_inner(inner) {}

    Entries read(const QString& folder) const override;

private:
    const FolderReader& m_inner;
    mutable QHash<QString, Entries> m_kept;
};
