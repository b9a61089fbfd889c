#pragma once
// A text setting; the string part is the value. A stored text is loaded
// cut to 1023 bytes (at a whole character).

#include "foundation/settings/CTessoDRBase.h"
#include "platform/base/CString.h"

class CRegCString : public CTessoDRBase, public CString {
 public:
  CRegCString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, DWORD flags);
  CRegCString(LPCSTR section, LPCSTR key, const CString& defaultValue, DWORD flags);
  ~CRegCString() override;

  void Load() override;
  void Save() override;

  CRegCString& operator=(LPCSTR text);
  CRegCString& operator=(const CString& text);
};
