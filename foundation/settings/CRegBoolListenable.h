#pragma once
// A yes/no setting whose owner tells listeners when it changes it.

#include "foundation/settings/CRegBOOL.h"
#include "foundation/settings/CRegistryListening.h"

class CRegBoolListenable : public CRegBOOL, public CRegistryListening {
 public:
  CRegBoolListenable(LPCSTR section, LPCSTR key, BOOL defaultValue, DWORD flags)
      : CRegBOOL(section, key, defaultValue, flags) {}
  CRegBoolListenable& operator=(BOOL value) {
    CRegBOOL::operator=(value);
    return *this;
  }
};
