#pragma once
// Helpers the assistant tests share.

#include "platform/mfc/CWnd.h"

// The window's rectangle in its parent's client coordinates.
inline RECT InParent(CWnd& w) {
  RECT r;
  w.CWnd::GetWindowRect(&r);
  w.GetParent()->ScreenToClient(&r);
  return r;
}
