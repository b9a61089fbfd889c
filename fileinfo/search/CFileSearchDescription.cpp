/*
 * Keeps a search's aim and result limit in an ini section, and turns file times into "high,low"
 * text and back. Derived descriptions call the save and load here from their own overrides. Every
 * key name goes through SearchKey, so a search is found again only with the suffix it was saved
 * under.
 */
#include "fileinfo/search/CFileSearchDescription.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "foundation/ini/CRVIniFile.h"
#include "platform/kernel/Time.h"

CString SearchKey(const char* name, const char* suffix) {
  CString key = name;
  if (suffix) key += suffix;
  return key;
}

void CFileSearchDescription::SaveToIni(CRVIniFile& ini, const char* section, const char* suffix) {
  ini.WriteUInt(section, SearchKey("Aim", suffix), static_cast<UINT>(m_aim));
  ini.WriteUInt(section, SearchKey("MaxResults", suffix), static_cast<UINT>(m_maxResults));
}

void CFileSearchDescription::LoadFromIni(CRVIniFile& ini, const char* section, const char* suffix) {
  m_aim = static_cast<int>(ini.GetUInt(section, SearchKey("Aim", suffix), 0));
  // Without the key the limit becomes 99999, not the 50 a new description starts with.
  m_maxResults = static_cast<int>(ini.GetUInt(section, SearchKey("MaxResults", suffix), kStoredMaxResults));
}

void CFileSearchDescription::WriteFileTime(const char* section, const char* key, DWORD low, DWORD high,
                                           CRVIniFile& ini) {
  char text[32];
  // Each half is printed as a signed int, so an upper bound of all one bits is saved as "-1,-1".
  std::snprintf(text, sizeof text, "%d,%d", static_cast<int>(high), static_cast<int>(low));
  ini.WriteString(section, key, text);
}

namespace {

// A 32-bit part written signed or unsigned.
bool ParsePart(const char* text, char** end, DWORD& part) {
  // strtoll sets errno on overflow but never clears it; an older error left there would reject a
  // good number.
  errno = 0;
  const long long value = std::strtoll(text, end, 10);
  if (*end == text || errno != 0 || value < -2147483648LL || value > 4294967295LL) return false;
  // The cast wraps modulo 2^32, so -1 and 4294967295 both give 0xFFFFFFFF.
  part = static_cast<DWORD>(value);
  return true;
}

}  // namespace

FILETIME ReadFileTime(CRVIniFile& ini, const char* section, const char* key, const FILETIME* defaultTime) {
  FILETIME fallback{};
  if (defaultTime) {
    fallback = *defaultTime;
  } else {
    SYSTEMTIME now{};
    GetSystemTime(&now);
    SystemTimeToFileTime(&now, &fallback);
  }
  char text[65] = {};
  ini.GetStringToBuffer(section, key, "", text, sizeof text);
  char* end = nullptr;
  DWORD high = 0, low = 0;
  // The first number must end right at the comma and the second at the end of the text: "5" and
  // "5,6x" both give the fallback.
  if (!ParsePart(text, &end, high) || *end != ',') return fallback;
  const char* rest = end + 1;
  if (!ParsePart(rest, &end, low) || *end != '\0') return fallback;
  return FILETIME{low, high};
}
