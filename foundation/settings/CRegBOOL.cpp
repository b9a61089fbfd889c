/*
 * Moves a BOOL between memory and the settings file that GetSettingsFile picks.
 */
#include "foundation/settings/CRegBOOL.h"

#include "foundation/ini/CRVIniFile.h"

CRegBOOL::CRegBOOL(LPCSTR section, LPCSTR key, BOOL defaultValue, DWORD flags)
    : CTessoDRBase(section, key, flags), m_value(defaultValue) {}

CRegBOOL::~CRegBOOL() = default;

void CRegBOOL::Load() {
  CRVIniFile file;
  GetSettingsFile(file);
  // The current value serves as the default, so a missing key changes nothing.
  m_value = static_cast<BOOL>(file.GetUIntImpl(m_section, m_key, static_cast<UINT>(m_value)));
}

void CRegBOOL::Save() {
  CRVIniFile file;
  GetSettingsFile(file);
  file.WriteUIntImpl(m_section, m_key, static_cast<UINT>(m_value));
}
