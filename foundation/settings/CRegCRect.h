#pragma once
// A rectangle setting stored as "left,top,right,bottom"; the numbers follow
// the C library's %i (0x10 and 020 are 16). A stored value that does not hold
// four numbers leaves the rectangle as it was.

#include "foundation/settings/CTessoDRBase.h"
#include "platform/base/Geometry.h"

class CRegCRect : public CTessoDRBase, public CRect {
 public:
  CRegCRect(LPCSTR section, LPCSTR key, const RECT& defaultValue, DWORD flags);
  ~CRegCRect() override;

  void Load() override;
  void Save() override;

  CRegCRect& operator=(const RECT& rect);
};
