/*
 * Answers the profile calls by turning a file name into a Linux path, loading the file as an
 * IniDocument and copying the answer into the caller's buffer. Reads go through Load, or through a
 * ProfileSnapshot that keeps the document for many questions; the free getters load it anew.
 * Writes check their arguments and then hand a change function to Update, which runs it through
 * pending_settings. The struct calls are a hexadecimal layer over ordinary string values: writing
 * ends in WritePrivateProfileString, and reading checks length, digits and checksum before the
 * caller's memory is touched.
 */
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Utf8.h"
#include "platform/base/WinError.h"
#include "platform/files/FileSupport.h"
#include "platform/files/PathConversion.h"
#include "platform/files/SpecialFolders.h"
#include "platform/registry/IniDocument.h"
#include "platform/registry/PendingSettings.h"
#include "platform/registry/Profile.h"

using namespace platform;

namespace {

// Fails on a null or empty name. A bare name such as "player.ini" is placed in the common
// application-data folder; one with a slash, backslash or colon, even ".\player.ini", goes through
// LinuxPathOf instead.
bool ProfilePath(LPCSTR fileName, std::string& path) {
  if (!fileName || !*fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (!std::strpbrk(fileName, "\\/:")) {
    path = SpecialLinuxFolder(CSIDL_COMMON_APPDATA) + "/" + fileName;
    return true;
  }
  return LinuxPathOf(fileName, path);
}

// The document of a profile file; an unreadable or missing file reads as empty.
IniDocument Load(LPCSTR fileName) {
  std::string path;
  return ProfilePath(fileName, path) ? pending_settings::Read(path) : IniDocument::Parse("");
}

// `change` edits the document, and its bool result goes back to pending_settings::Update. An error
// reported there becomes the last error, so callers only pass the BOOL on.
BOOL Update(LPCSTR fileName, const std::function<bool(IniDocument&)>& change) {
  std::string path;
  if (!ProfilePath(fileName, path)) return FALSE;
  DWORD error = 0;
  const bool ok = pending_settings::Update(path, false, change, error);
  if (!ok) {
    SetLastError(error);
    return FALSE;
  }
  return TRUE;
}

// A list of NUL-terminated strings ending in a second NUL. When it does not
// fit, what fits is followed by two NULs and the result is size - 2.
DWORD CopyList(const std::vector<std::string>& items, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  std::string list;
  for (const std::string& item : items) {
    list += item;
    list += '\0';
  }
  // Each item brings its own NUL, so one more byte is enough. {"a", "bc"} makes 5 bytes and needs
  // a buffer of 6; the result is 5, without the final NUL. With a size of 5 the code below copies
  // 3 bytes, adds two NULs and returns 3.
  if (list.size() + 1 <= size) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    // An empty list has no item to bring the first NUL, so the second of the pair is written here.
    if (list.empty() && size > 1) buffer[1] = '\0';
    return static_cast<DWORD>(list.size());
  }
  // For a one-byte buffer, size - 2 below would wrap round to a huge count.
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, list.data(), size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

// One string: the whole of it and the length, or what fits (whole
// characters) and size - 1.
DWORD CopyString(const std::string& text, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  if (text.size() + 1 <= size) {
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
  }
  utf8::CopyTerminated(buffer, size, text.data(), text.size());
  // An exact fit also gives size - 1, so this result alone does not prove a cut: 4 bytes into a
  // buffer of 5 return 4, and so does any longer text.
  return size - 1;
}

// Both ends must carry the same quote character, and a lone quote is too short to be a pair; such
// values stay as they are.
std::string Unquoted(std::string value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return value;
}

std::string WithoutTrailingBlanks(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

}  // namespace

namespace platform {

ProfileSnapshot ProfileSnapshot::Read(LPCSTR fileName) { return ProfileSnapshot(Load(fileName)); }

// A key that is present but empty yields an empty string, not the default; the last error tells a
// found value from a default. Quotes are removed only from a stored value, while the default just
// loses its trailing blanks.
DWORD ProfileSnapshot::GetString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size) const {
  if (!section) return CopyList(document_.SectionNames(), buffer, size);
  if (!key) return CopyList(document_.Keys(section), buffer, size);
  const auto value = document_.Value(section, key);
  SetLastError(value ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
  return CopyString(value ? Unquoted(*value) : WithoutTrailingBlanks(defaultValue ? defaultValue : ""), buffer, size);
}

// Reads an optional sign, an optional 0x and then digits up to the first other character: "12abc"
// is 12, "-0x10" is 4294967280 as a UINT, and "abc" is 0. The default answers for a null argument,
// a missing key or an empty value, but not for text without digits.
UINT ProfileSnapshot::GetInt(LPCSTR section, LPCSTR key, INT defaultValue) const {
  if (!section || !key) return static_cast<UINT>(defaultValue);
  const auto value = document_.Value(section, key);
  // Tested before the quotes are removed, so a value that is just a pair of quotes counts as
  // present and gives 0.
  if (!value || value->empty()) return static_cast<UINT>(defaultValue);
  const std::string text = Unquoted(*value);
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  unsigned base = 10;
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  UINT result = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    unsigned digit;
    if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
    else break;
    // With too many digits the unsigned arithmetic wraps modulo 2^32, without an error.
    result = result * base + digit;
  }
  return negative ? 0u - result : result;
}

}  // namespace platform

DWORD GetPrivateProfileString(LPCSTR appName, LPCSTR keyName, LPCSTR defaultValue, LPSTR returnedString, DWORD size,
                              LPCSTR fileName) {
  return ProfileSnapshot::Read(fileName).GetString(appName, keyName, defaultValue, returnedString, size);
}

UINT GetPrivateProfileInt(LPCSTR appName, LPCSTR keyName, INT defaultValue, LPCSTR fileName) {
  // GetInt would give the same answer, but only after the file had been read.
  if (!appName || !keyName) return static_cast<UINT>(defaultValue);
  return ProfileSnapshot::Read(fileName).GetInt(appName, keyName, defaultValue);
}

BOOL WritePrivateProfileString(LPCSTR appName, LPCSTR keyName, LPCSTR value, LPCSTR fileName) {
  // All null asks to flush a cache; writes here are never cached.
  if (!appName && !keyName && !value) return TRUE;
  if (!appName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return Update(fileName, [&](IniDocument& doc) {
    // The order matters: a null key deletes the section even when a value is given.
    if (!keyName) return doc.RemoveSection(appName);
    if (!value) return doc.RemoveKey(appName, keyName);
    doc.Set(appName, keyName, value);
    return true;
  });
}

DWORD GetPrivateProfileSection(LPCSTR appName, LPSTR returnedString, DWORD size, LPCSTR fileName) {
  // A null name gives an empty list here, not the section names that GetPrivateProfileString would
  // give.
  if (!appName) return CopyList({}, returnedString, size);
  return CopyList(Load(fileName).SectionLines(appName), returnedString, size);
}

DWORD GetPrivateProfileSectionNames(LPSTR returnBuffer, DWORD size, LPCSTR fileName) {
  return CopyList(Load(fileName).SectionNames(), returnBuffer, size);
}

BOOL WritePrivateProfileSection(LPCSTR appName, LPCSTR lines, LPCSTR fileName) {
  if (!appName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<std::string> entries;
  // Each step jumps past one string's NUL and stops at the empty string that ends the list:
  // "a=1\0b=2\0\0" gives two entries. Null and an empty list both leave `entries` empty, so the
  // change tests `lines` itself to tell deletion from clearing.
  for (const char* p = lines; p && *p; p += std::strlen(p) + 1) entries.emplace_back(p);
  return Update(fileName, [&](IniDocument& doc) {
    if (!lines) return doc.RemoveSection(appName);
    doc.ReplaceSection(appName, entries);
    return true;
  });
}

BOOL GetPrivateProfileStruct(LPCSTR section, LPCSTR key, LPVOID data, UINT size, LPCSTR fileName) {
  if (!section || !key || (!data && size)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto value = Load(fileName).Value(section, key);
  // Two digits for each byte and two for the checksum: 4 bytes of data need exactly 10 characters.
  // Widening before the addition keeps the largest UINT from wrapping to 0.
  if (!value || value->size() != 2 * (static_cast<size_t>(size) + 1)) {
    SetLastError(value ? ERROR_INVALID_DATA : ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  std::vector<BYTE> bytes;
  for (size_t i = 0; i < value->size(); i += 2) {
    unsigned byte = 0;
    for (size_t k = i; k < i + 2; ++k) {
      const char c = (*value)[k];
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (digit < 0) {
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
      }
      byte = byte * 16 + static_cast<unsigned>(digit);
    }
    bytes.push_back(static_cast<BYTE>(byte));
  }
  BYTE sum = 0;
  for (UINT i = 0; i < size; ++i) sum = static_cast<BYTE>(sum + bytes[i]);
  // The checksum is the sum of the data bytes modulo 256 and stands after them, at index `size`.
  // The copy waits for this test, so a failed call leaves `data` unchanged.
  if (sum != bytes[size]) {
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  if (size) std::memcpy(data, bytes.data(), size);
  return TRUE;
}

BOOL WritePrivateProfileStruct(LPCSTR section, LPCSTR key, LPCVOID data, UINT size, LPCSTR fileName) {
  if (!section || !key) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Null data deletes the key whatever `size` says. Non-null data of size 0 still stores a value,
  // the checksum "00" alone.
  if (!data) return WritePrivateProfileString(section, key, nullptr, fileName);
  static const char kHex[] = "0123456789ABCDEF";
  std::string text;
  BYTE sum = 0;
  for (UINT i = 0; i < size; ++i) {
    const BYTE b = static_cast<const BYTE*>(data)[i];
    sum = static_cast<BYTE>(sum + b);
    text += kHex[b >> 4];
    text += kHex[b & 15];
  }
  // The bytes 01 FF add up to 256, which a BYTE keeps as 00, so their text is "01FF00".
  text += kHex[sum >> 4];
  text += kHex[sum & 15];
  return WritePrivateProfileString(section, key, text.c_str(), fileName);
}
