#pragma once
// Profile (ini) files with the documented behaviour of the Windows functions:
// section and key names ignore case; blanks around names and values are cut;
// one pair of enclosing quotes is removed from a value read; a null section
// lists the section names and a null key the keys of a section, each name
// NUL-terminated and the list ending in a second NUL; a null key deletes a
// section and a null value a key. Writes lock the file against other writers
// and replace it through a temporary file, so no writer loses another's keys.
// A file name without a folder lives in the common application-data folder.
// Text is UTF-8; a value cut to fit a buffer is cut at a whole character.

#include <utility>

#include "platform/base/WinTypes.h"
#include "platform/registry/IniDocument.h"

DWORD GetPrivateProfileString(LPCSTR appName, LPCSTR keyName, LPCSTR defaultValue, LPSTR returnedString, DWORD size,
                              LPCSTR fileName);
UINT GetPrivateProfileInt(LPCSTR appName, LPCSTR keyName, INT defaultValue, LPCSTR fileName);
BOOL WritePrivateProfileString(LPCSTR appName, LPCSTR keyName, LPCSTR value, LPCSTR fileName);
DWORD GetPrivateProfileSection(LPCSTR appName, LPSTR returnedString, DWORD size, LPCSTR fileName);
DWORD GetPrivateProfileSectionNames(LPSTR returnBuffer, DWORD size, LPCSTR fileName);
// `lines` is a list of "key=value" strings, each NUL-terminated, ending in a
// second NUL; it replaces the keys of the section. Null deletes the section.
BOOL WritePrivateProfileSection(LPCSTR appName, LPCSTR lines, LPCSTR fileName);
// Binary data as hexadecimal digits followed by a checksum byte.
BOOL GetPrivateProfileStruct(LPCSTR section, LPCSTR key, LPVOID data, UINT size, LPCSTR fileName);
BOOL WritePrivateProfileStruct(LPCSTR section, LPCSTR key, LPCVOID data, UINT size, LPCSTR fileName);

namespace platform {

// A profile file read once, for a reader that asks many keys of one file (a
// play list of many tracks would otherwise be read again for every key).
// Its getters answer what GetPrivateProfileString and GetPrivateProfileInt
// would have answered from the file as it was read.
class ProfileSnapshot {
 public:
  // An unreadable or missing file reads as empty.
  static ProfileSnapshot Read(LPCSTR fileName);
  explicit ProfileSnapshot(IniDocument document) : document_(std::move(document)) {}

  DWORD GetString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size) const;
  UINT GetInt(LPCSTR section, LPCSTR key, INT defaultValue) const;

 private:
  IniDocument document_;
};

}  // namespace platform

inline constexpr auto& GetPrivateProfileStringA = GetPrivateProfileString;
inline constexpr auto& GetPrivateProfileIntA = GetPrivateProfileInt;
inline constexpr auto& WritePrivateProfileStringA = WritePrivateProfileString;
inline constexpr auto& GetPrivateProfileSectionA = GetPrivateProfileSection;
inline constexpr auto& GetPrivateProfileSectionNamesA = GetPrivateProfileSectionNames;
inline constexpr auto& WritePrivateProfileSectionA = WritePrivateProfileSection;
inline constexpr auto& GetPrivateProfileStructA = GetPrivateProfileStruct;
inline constexpr auto& WritePrivateProfileStructA = WritePrivateProfileStruct;
