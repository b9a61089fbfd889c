/*
 * Copies a 64-bit setting between memory and its settings file.
 */
#include "foundation/settings/CRegInt64.h"

#include "foundation/ini/CRVIniFile.h"

CRegInt64::CRegInt64(LPCSTR section, LPCSTR key, INT64 defaultValue, DWORD flags)
    : CTessoDRBase(section, key, flags), m_value(defaultValue) {}

CRegInt64::~CRegInt64() = default;

void CRegInt64::Load() {
  CRVIniFile file;
  GetSettingsFile(file);
  // A missing key gives back the value passed in, so the constructor's default survives the first
  // load.
  m_value = file.GetInt64Impl(m_section, m_key, m_value);
}

void CRegInt64::Save() {
  CRVIniFile file;
  GetSettingsFile(file);
  file.WriteInt64Impl(m_section, m_key, m_value);
}
