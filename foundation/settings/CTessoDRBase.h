#pragma once
// A setting stored under a section and key of the program settings file, or
// of the user settings file when flag FLAG_USER_SETTINGS is set.

#include "foundation/settings/CDynamicRegistryBase.h"
#include "platform/base/CString.h"

class CRVIniFile;

class CTessoDRBase : public CDynamicRegistryBase {
 public:
  static constexpr DWORD FLAG_USER_SETTINGS = 4;

  CTessoDRBase(LPCSTR section, LPCSTR key, DWORD flags);
  ~CTessoDRBase() override;

  // Fills `file` with the settings file this setting lives in.
  void GetSettingsFile(CRVIniFile& file) const;
  // Same section and key, ignoring case.
  bool IsSameEntry(const CTessoDRBase& other) const;

  const CString& GetSection() const { return m_section; }
  const CString& GetKey() const { return m_key; }
  DWORD GetFlags() const { return m_flags; }

 protected:
  CString m_section;
  CString m_key;
  DWORD m_flags;
};
