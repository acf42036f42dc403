#pragma once

#include <QString>

// The per-user store of named text values: application "Vantrel", section
// "Tarnwell". Every value is read where needed with a default and written the
// moment it changes.
namespace Settings
{

inline constexpr char Snapshot[] = "Snapshot";
inline constexpr char OutputFolder[] = "Output Folder";
inline constexpr char Option3[] = "Option3";
inline constexpr char Option4[] = "Option4";
inline constexpr char Extension[] = "Extension";
inline constexpr char LastFolder[] = "LastFolder";
inline constexpr char LastFolderDot[] = "LastFolderDot";

// The stored text when the key exists (possibly empty), else the default.
QString GetSetting(const QString& key, const QString& defaultValue);
// Stored and on disk when this returns; throws PlatformError when it cannot be.
void SaveSetting(const QString& key, const QString& value);

// "True"/"False" in any letter case, or a finite number (non-zero is true).
// Throws PlatformError for any other text.
bool BooleanOf(const QString& text);
QString TextOf(bool value);

} // namespace Settings
