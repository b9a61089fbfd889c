#include "mainwnd/window/CNavigatorPane.h"

#include <algorithm>

BOOL CNavigatorPane::Create(CWnd* parent, UINT id) {
  if (!CListArea::Create(parent, id)) return FALSE;
  ShowWindow(SW_HIDE);
  return TRUE;
}

void CNavigatorPane::Reveal() {
  if (GetSafeHwnd() && !IsWindowVisible()) ShowWindow(SW_SHOW);
}

bool CNavigatorPane::IsShown() { return GetSafeHwnd() && (GetStyle() & WS_VISIBLE) != 0; }

int CNavigatorPane::WidthFor(int setting, int available) {
  const int width = std::max(setting, kMinimumWidth);
  return std::max(0, std::min(width, available / 2));
}

LRESULT CNavigatorPane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND || message == kCheckChangedMessage) {
    CWnd* parent = GetParent();
    if (parent && parent->GetSafeHwnd()) return parent->SendMessage(message, wParam, lParam);
    return 0;
  }
  return CListArea::WindowProc(message, wParam, lParam);
}
