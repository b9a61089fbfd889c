#pragma once
// The typed face of an enumerated setting; its owner sets value and default.

#include "foundation/settings/CRegEnumBase.h"

template <typename T>
class CRegEnum : public CRegEnumBase {
 public:
  CRegEnum(LPCSTR section, LPCSTR key, DWORD flags) : CRegEnumBase(section, key, flags) {}

  T GetValue() const { return static_cast<T>(m_value); }
  void SetValue(T value) { m_value = static_cast<INT>(value); }
  T GetDefault() const { return static_cast<T>(m_default); }
  void SetDefault(T value) { m_default = static_cast<INT>(value); }
  operator T() const { return GetValue(); }  // NOLINT: reads like the value
  CRegEnum& operator=(T value) {
    SetValue(value);
    return *this;
  }
};
