#include "skin/controls/hostbars/HostScrollBarLayout.h"

#include "platform/gdi/Gdi.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"

namespace {

bool HasWindow(CWnd* bar) { return bar && bar->GetSafeHwnd(); }

}  // namespace

bool LayoutScrollBars(CWnd* horizontal, CWnd* vertical, RECT* client) {
  const bool h = HasWindow(horizontal), v = HasWindow(vertical);
  if (!client || (!h && !v)) return false;
  RECT bar{};
  const RECT original = *client;
  if (v) {
    vertical->GetWindowRect(&bar);
    client->right -= bar.right - bar.left;
  }
  if (h) {
    horizontal->GetWindowRect(&bar);
    client->bottom -= bar.bottom - bar.top;
  }
  if (client->right < client->left) client->right = client->left;
  if (client->bottom < client->top) client->bottom = client->top;
  if (h) {
    horizontal->GetWindowRect(&bar);
    horizontal->MoveWindow(client->left, client->bottom, client->right - client->left, bar.bottom - bar.top, TRUE);
  }
  if (v) {
    vertical->GetWindowRect(&bar);
    vertical->MoveWindow(client->right, original.top, bar.right - bar.left, client->bottom - client->top, TRUE);
  }
  return true;
}

bool ClipWindowToClient(CWnd* window, int which, const RECT& margins) {
  if (!window || !window->GetSafeHwnd()) return false;
  RECT client{};
  window->GetClientRect(&client);
  RECT area{0, 0, client.right + margins.left + margins.right, client.bottom + margins.top + margins.bottom};
  if (which == 0 || which == 3) area.bottom -= margins.bottom;
  if (which == 1 || which == 3) area.right -= margins.right;
  HRGN region = ::CreateRectRgn(area.left, area.top, area.right, area.bottom);
  return window->SetWindowRgn(region, TRUE) != 0;
}
