/*
 * Binds a setting to its section and key and picks the file it lives in.
 */
#include "foundation/settings/CTessoDRBase.h"

#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"

CTessoDRBase::CTessoDRBase(LPCSTR section, LPCSTR key, DWORD flags)
    : m_section(section ? section : ""), m_key(key ? key : ""), m_flags(flags) {}

CTessoDRBase::~CTessoDRBase() = default;

// The configuration manager must exist before this is called.
void CTessoDRBase::GetSettingsFile(CRVIniFile& file) const {
  CConfigurationManager* manager = GetConfigurationManager();
  if (m_flags & FLAG_USER_SETTINGS) manager->GetUserSettings(file);
  else manager->GetProgramSettings(file);
}

// The flags are not compared, so a user setting and a program setting with the same names match.
bool CTessoDRBase::IsSameEntry(const CTessoDRBase& other) const {
  return m_section.CompareNoCase(other.m_section) == 0 && m_key.CompareNoCase(other.m_key) == 0;
}
