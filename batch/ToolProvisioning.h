#pragma once

#include "core/PlatformError.h"

#include <QByteArray>
#include <QString>
#include <memory>

// Puts the outside tool on disk for a batch run, in a folder only this user
// can reach, and runs nothing that is not byte for byte the chosen build.
namespace Provisioning
{

// Where the two builds are carried.
struct ToolSource {
    QString resource32 = QStringLiteral(":/CUSTOM/101");
    QString resource64 = QStringLiteral(":/CUSTOM/102");
    // Folder that holds the private tool folder; empty: the user's cache
    // folder (the temporary folder when there is none).
    QString folderBase;
};

// True for exactly "64": the 64-bit build is chosen.
bool WantsWideBuild(const QString& addressWidth);

// The whole build; throws PlatformError when the program does not carry it
// or it is empty.
QByteArray ReadToolImage(const QString& resource);

// The private folder under base ("tarnwell-" and the user's number) and the
// tool file in it ("cpdf", "cpdf.exe" on Windows). Texts only, no checks.
QString ToolFolder(const QString& folderBase);
QString ToolPathIn(const QString& toolFolder);

// Creates the folder (mode 0700) when missing; an existing one must be a real
// folder owned by this user and is narrowed to 0700. Throws PlatformError when
// it is a symbolic link, not a folder or someone else's.
void MakePrivateFolder(const QString& folder);

enum class Placement { Written, Kept };

// The disk (or the user's quota on it) has no room for the tool file: not a
// fault of the program, and the tool can still run from memory.
class NoRoomForTool : public PlatformError
{
public:
    using PlatformError::PlatformError;
};

// Makes the private folder hold exactly `image` as an executable tool file:
// a file already there is kept only when its bytes are equal, else it is
// replaced at once by renaming a complete new file over it. The file is
// ToolPathIn(toolFolder). Throws NoRoomForTool when the disk or the quota is
// full, PlatformError for any other failure.
Placement PlaceTool(const QByteArray& image, const QString& toolFolder);

// False when the folder lies on a file system mounted without the right to
// run programs ("noexec", common for home and cache folders on hardened
// desktops); true when it may, or when that cannot be learnt.
bool FolderRunsPrograms(const QString& folder);

// The build held in memory, sealed so nothing can change it, and run from
// there: for when the private folder may not run programs. Linux only.
class ToolInMemory
{
public:
    // Throws PlatformError when the system cannot hold or run it so.
    explicit ToolInMemory(const QByteArray& image);
    ~ToolInMemory();
    ToolInMemory(const ToolInMemory&) = delete;
    ToolInMemory& operator=(const ToolInMemory&) = delete;

    // What to start: the path of the memory file as the started process
    // sees it, which needs descriptor() kept open in that process.
    QString program() const;
    int descriptor() const { return m_descriptor; }

private:
    int m_descriptor = -1;
};

} // namespace Provisioning
