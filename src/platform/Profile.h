#pragma once
#include <QString>

// Initialization-file access in the Windows profile format ("[section]" lines, then key=value lines).
// Section and key names match without regard to case; a key is replaced in place and every other
// line of the file is kept. The file is UTF-8 text.
namespace Profile {

// The stored value, or `defaultValue` (with trailing blanks dropped) when the file, the section or
// the key is missing. The value comes back whole, however long.
QString GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                                const QString& fileName);

// Sets key=value in section, creating the file and the section when needed. False when the file
// could not be written; the old file is then left as it was.
bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& fileName);

} // namespace Profile
