#pragma once
// A yes/no setting, stored as an unsigned number; any non-zero value is true.

#include "foundation/settings/CTessoDRBase.h"

class CRegBOOL : public CTessoDRBase {
 public:
  CRegBOOL(LPCSTR section, LPCSTR key, BOOL defaultValue, DWORD flags);
  ~CRegBOOL() override;

  void Load() override;
  void Save() override;

  operator BOOL() const { return m_value; }  // NOLINT: reads like the value
  CRegBOOL& operator=(BOOL value) {
    m_value = value;
    return *this;
  }
  BOOL GetValue() const { return m_value; }

 private:
  BOOL m_value;
};
