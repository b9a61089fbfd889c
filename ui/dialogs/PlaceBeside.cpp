/*
 * Moves a window to the right of a list without changing its size, corrected to fit the work area
 * of the list's monitor.
 */
#include "ui/dialogs/PlaceBeside.h"

#include "platform/mfc/CWnd.h"
#include "platform/user/Monitors.h"
#include "platform/user/User.h"

void PlaceBeside(CWnd& window, CWnd* list) {
  RECT own{}, beside{};
  window.GetWindowRect(&own);
  // Without a live list window there is nothing to align to, so the window stays where it is.
  if (!list || !list->GetSafeHwnd()) return;
  list->GetWindowRect(&beside);
  const int width = own.right - own.left;
  const int height = own.bottom - own.top;
  // On the list's own monitor, clear of the desktop's panels.
  const RECT wanted{beside.right, beside.top, beside.right + width, beside.top + height};
  const POINT at = lumira::user::KeptInside(wanted, lumira::user::WorkAreaOfWindow(list->GetSafeHwnd()));
  window.MoveWindow(at.x, at.y, width, height, TRUE);
}
