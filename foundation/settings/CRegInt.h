#pragma once
// A 32-bit signed setting.

#include "foundation/settings/CTessoDRBase.h"

class CRegInt : public CTessoDRBase {
 public:
  CRegInt(LPCSTR section, LPCSTR key, INT defaultValue, DWORD flags);
  ~CRegInt() override;

  void Load() override;
  void Save() override;

  operator INT() const { return m_value; }  // NOLINT: reads like the value
  CRegInt& operator=(INT value) {
    m_value = value;
    return *this;
  }
  INT GetValue() const { return m_value; }

 private:
  INT m_value;
};
