/*
 * Keeps the number in memory, where reads and assignments work on it alone; the settings file is
 * touched only by Load and Save.
 */
#pragma once
// A 64-bit signed setting.

#include "foundation/settings/CTessoDRBase.h"

class CRegInt64 : public CTessoDRBase {
 public:
  CRegInt64(LPCSTR section, LPCSTR key, INT64 defaultValue, DWORD flags);
  ~CRegInt64() override;

  void Load() override;
  void Save() override;

  operator INT64() const { return m_value; }  // NOLINT: reads like the value
  CRegInt64& operator=(INT64 value) {
    m_value = value;
    return *this;
  }
  INT64 GetValue() const { return m_value; }

 private:
  INT64 m_value;
};
