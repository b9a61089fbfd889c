#pragma once
// A yes/no setting whose changes registered listeners hear. Only a real
// change is told: storing the value it already has tells nobody.

#include "foundation/settings/CRegBOOL.h"
#include "foundation/settings/CRegistryListening.h"

class CRegBoolListenable : public CRegistryListening, public CRegBOOL {
 public:
  CRegBoolListenable(LPCSTR section, LPCSTR key, BOOL defaultValue, DWORD flags);
  ~CRegBoolListenable() override;

  // Stores `value`; when it differs from the current one, every listener is
  // told once, with this setting.
  void SetValue(BOOL value);
  CRegBoolListenable& operator=(BOOL value) {
    SetValue(value);
    return *this;
  }
};
