/*
 * Copies a 32-bit setting between memory and its settings file.
 */
#include "foundation/settings/CRegInt.h"

#include "foundation/ini/CRVIniFile.h"

CRegInt::CRegInt(LPCSTR section, LPCSTR key, INT defaultValue, DWORD flags)
    : CTessoDRBase(section, key, flags), m_value(defaultValue) {}

CRegInt::~CRegInt() = default;

void CRegInt::Load() {
  CRVIniFile file;
  GetSettingsFile(file);
  // The value held now is the fallback, so without a stored key it stays as it is.
  m_value = file.GetIntImpl(m_section, m_key, m_value);
}

void CRegInt::Save() {
  CRVIniFile file;
  GetSettingsFile(file);
  file.WriteIntImpl(m_section, m_key, m_value);
}
