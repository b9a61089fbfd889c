#pragma once
// Holds a list's painting off for a scope: filling a long list row by row
// would otherwise paint it once per row. When the scope ends the list is
// painted once, whole.

#include "platform/base/WinTypes.h"

class CTempBlockRedraw {
 public:
  explicit CTempBlockRedraw(HWND list);
  virtual ~CTempBlockRedraw();
  CTempBlockRedraw(const CTempBlockRedraw&) = delete;
  CTempBlockRedraw& operator=(const CTempBlockRedraw&) = delete;

 private:
  HWND m_list;
};
