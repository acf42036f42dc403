#pragma once

#include <QString>
#include <QStringList>

// Reads the entries of one folder. The walk and the file listing go through
// the reader that is current, so tests can stand in folders that fail to list
// the way they do for an ordinary user (the test machines run as root, where
// permissions never stop a listing).
class FolderReader
{
public:
    // Why a listing failed, numbered as the file-system object reports it.
    static constexpr int NoFailure = 0;
    static constexpr int PermissionDenied = 70;
    static constexpr int PathNotFound = 76;
    static constexpr int OtherFailure = 1000;

    struct Listing {
        // Names in the platform's listing order. Names that cannot be written
        // back to the file system unchanged are left out.
        QStringList names;
        // Set when opening or reading failed; names then holds what was read.
        int failure = NoFailure;
    };

    virtual ~FolderReader() = default;

    // Sub-folders (symbolic links to folders included, "." and ".." as the
    // platform gives them).
    virtual Listing subFolders(const QString& folder) const;
    // Everything that is not a folder itself (links are left to the caller).
    virtual Listing otherEntries(const QString& folder) const;

    // The reader in use; the platform's own unless a test installed another.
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
