#include "browser/stores/NumberedKeys.h"

#include <cctype>
#include <cstring>

#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/base/CRT.h"
#include "platform/base/CStringArray.h"

namespace {

bool IsNumberedKey(const CString& key, const char* name) {
  const size_t length = strlen(name);
  if (static_cast<size_t>(key.GetLength()) <= length + 1 || _strnicmp(key, name, length) != 0) return false;
  if (key[static_cast<int>(length)] != '_') return false;
  for (int i = static_cast<int>(length) + 1; i < key.GetLength(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(key[i]))) return false;
  return true;
}

}  // namespace

CString NumberedKey(const char* name, int index) {
  CString key;
  key.Format("%s_%d", name, index);
  return key;
}

bool OpenUserSettings(CRVIniFile& file) {
  CConfigurationManager* configuration = GetConfigurationManager();
  if (!configuration) return false;
  configuration->GetUserSettings(file);
  return file.IsOpen();
}

void DeleteNumberedKeys(CRVIniFile& settings, const char* section, std::initializer_list<const char*> names) {
  CStringArray keys, values;
  if (!settings.GetSectionEntries(section, keys, values)) return;
  for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
    CString key = keys[i];
    key.Trim();
    for (const char* name : names) {
      if (!IsNumberedKey(key, name)) continue;
      settings.WriteString(section, key, nullptr);
      break;
    }
  }
}
