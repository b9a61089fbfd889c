#include "ui/dialogs/PlaceBeside.h"

#include <algorithm>

#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"

void PlaceBeside(CWnd& window, CWnd* list) {
  RECT own{}, beside{};
  const RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  window.GetWindowRect(&own);
  if (!list || !list->GetSafeHwnd()) return;
  list->GetWindowRect(&beside);
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  int left = beside.right;
  int top = beside.top;
  if (area.right > area.left) {
    left = std::min(left, static_cast<int>(area.right) - width);
    top = std::min(top, static_cast<int>(area.bottom) - height);
  }
  left = std::max(left, 0);
  top = std::max(top, 0);
  window.MoveWindow(left, top, width, height, TRUE);
}
