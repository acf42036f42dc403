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
// "Keep scanned text visible" (Options menu): "True" or "False".
inline constexpr char ShowScannedText[] = "ShowScannedText";

// The stored text when the key exists (possibly empty), else the default.
// Never fails: a store that cannot be read gives the default.
QString GetSetting(const QString& key, const QString& defaultValue);
// Stored and on disk when this returns. A failure throws PlatformError the
// first time for each key in a start of the program and is silent after that,
// so a control written keystroke by keystroke reports once. A store file that
// is not a regular file (a pipe, folder, socket or device) is never opened:
// reads give defaults and writes are dropped for the rest of the start, and
// the first write throws once to say so.
void SaveSetting(const QString& key, const QString& value);

// Where the store keeps its values: the INI file under the user's
// configuration folder (a registry path on Windows).
QString StoreFile();

// As at a new start of the program: the store is looked at afresh and every
// failure is reported again, once.
void NewProgramStart();

// "True"/"False" in any letter case, or a finite number (non-zero is true).
// Throws PlatformError for any other text.
bool BooleanOf(const QString& text);
QString TextOf(bool value);

} // namespace Settings
