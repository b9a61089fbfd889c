/*
 * Adds change notices to a BOOL setting.
 */
#include "foundation/settings/CRegBoolListenable.h"

CRegBoolListenable::CRegBoolListenable(LPCSTR section, LPCSTR key, BOOL defaultValue, DWORD flags)
    : CRegBOOL(section, key, defaultValue, flags) {}

CRegBoolListenable::~CRegBoolListenable() = default;

void CRegBoolListenable::SetValue(BOOL value) {
  // Any non-zero value is the same "yes".
  if ((GetValue() != 0) == (value != 0)) return;
  // Stored before the notice, so listeners already read the new value from the setting.
  CRegBOOL::operator=(value);
  NotifyListeners(*this);
}
