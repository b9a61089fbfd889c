#pragma once
// An enumerated setting, stored as an unsigned number, that can tell
// listeners when its owner changes it. Setting the value does not notify by
// itself; the owner calls NotifyListeners. A missing key loads the default.

#include "foundation/settings/CRegistryListening.h"
#include "foundation/settings/CTessoDRBase.h"

class CRegEnumBase : public CTessoDRBase, public CRegistryListening {
 public:
  CRegEnumBase(LPCSTR section, LPCSTR key, DWORD flags);
  ~CRegEnumBase() override;

  void Load() override;
  void Save() override;
  virtual INT ReadValue(INT defaultValue);
  virtual void WriteValue(INT value);

 protected:
  INT m_value = 0;
  INT m_default = 0;
};
