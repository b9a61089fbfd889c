/*
 * Keeps an enumerated value as INT and passes it through ReadValue and WriteValue, which derived
 * classes can override.
 */
#include "foundation/settings/CRegEnumBase.h"

#include "foundation/ini/CRVIniFile.h"

CRegEnumBase::CRegEnumBase(LPCSTR section, LPCSTR key, DWORD flags) : CTessoDRBase(section, key, flags) {}

CRegEnumBase::~CRegEnumBase() = default;

// Falls back to m_default, not to the current value, so loading a missing key undoes an unsaved
// change.
void CRegEnumBase::Load() { m_value = ReadValue(m_default); }

void CRegEnumBase::Save() { WriteValue(m_value); }

INT CRegEnumBase::ReadValue(INT defaultValue) {
  CRVIniFile file;
  GetSettingsFile(file);
  return static_cast<INT>(file.GetUIntImpl(m_section, m_key, static_cast<UINT>(defaultValue)));
}

void CRegEnumBase::WriteValue(INT value) {
  CRVIniFile file;
  GetSettingsFile(file);
  file.WriteUIntImpl(m_section, m_key, static_cast<UINT>(value));
}
