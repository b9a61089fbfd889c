/*
 * Works directly on window handles to find ids, clip, dock and scale windows, with each public
 * helper first checking that its window exists. Docking shares the edge codes and the
 * screen-to-parent conversion of the alignment code. The two dialog functions resize the dialog
 * first and then pass their factors to ScaleChildren, which moves the direct children. The
 * language class is derived from environment variables alone.
 */
#include "skin/controls/windowhelpers/WindowHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "skin/controls/windowhelpers/WindowAlignment.h"

namespace {

constexpr UINT kFirstFreeId = 101;
// Class names are read into a buffer of this size (terminator included).
constexpr int kClassNameBuffer = 512;
constexpr DWORD kStaticRealSizeImage = 0x800;

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

}  // namespace

UINT FindFreeDialogItemId(CWnd* dialog, UINT lastId) {
  if (!dialog || !dialog->GetSafeHwnd()) return 0;
  // An id is free when GetDlgItem finds no child with it. A `lastId` below 101 skips the loop and
  // gives 0.
  for (UINT id = kFirstFreeId; id <= lastId; ++id)
    if (!::GetDlgItem(dialog->GetSafeHwnd(), static_cast<int>(id))) return id;
  return 0;
}

bool ExcludeOverlappingSiblings(CDC* dc, CWnd* window) {
  if (!dc || !window || !window->GetSafeHwnd()) return false;
  const HWND self = window->GetSafeHwnd();
  RECT outer;
  ::GetWindowRect(self, &outer);
  // The walk starts at the first window of the sibling list, so it meets windows above and below
  // this one in z-order, and the window itself, which is skipped.
  for (HWND sibling = ::GetWindow(self, GW_HWNDFIRST); sibling; sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
    if (sibling == self || !::IsWindowVisible(sibling)) continue;
    RECT r;
    ::GetWindowRect(sibling, &r);
    // A sibling reaching even one pixel outside the window is left in the clip region. For one
    // inside, a sibling at x 120..150 in a window starting at 100 is excluded as 20..50.
    if (r.left < outer.left || r.top < outer.top || r.right > outer.right || r.bottom > outer.bottom) continue;
    ::ExcludeClipRect(dc->GetSafeHdc(), r.left - outer.left, r.top - outer.top, r.right - outer.left,
                      r.bottom - outer.top);
  }
  return true;
}

// Takes the wanted client rectangle and grows it outwards by the frame, caption and menu, so left
// and top can become negative when they start at 0.
bool AdjustRectForWindow(CWnd* window, RECT* rect) {
  if (!window || !rect || !window->GetSafeHwnd()) return false;
  const HWND hwnd = window->GetSafeHwnd();
  ::AdjustWindowRectEx(rect, static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE)), ::GetMenu(hwnd) != nullptr,
                       static_cast<DWORD>(::GetWindowLong(hwnd, GWL_EXSTYLE)));
  return true;
}

bool ShowControlWindow(CWnd* window, int command) {
  // True means only that a window exists; the previous visibility that ShowWindow reports is
  // dropped.
  if (!window || !window->GetSafeHwnd()) return false;
  window->ShowWindow(command);
  return true;
}

bool DockWindowToWindow(CWnd* window, CWnd* reference, DWORD refEdges, DWORD winEdges, int resize,
                        const POINT* offset, UINT extraSwpFlags) {
  if (!window || !reference || !window->GetSafeHwnd() || !reference->GetSafeHwnd()) return false;
  RECT w, r;
  window->GetWindowRect(&w);
  reference->GetWindowRect(&r);
  const int dx = offset ? offset->x : 0;
  const int dy = offset ? offset->y : 0;
  // With both reference bits of an axis the right (bottom) edge wins.
  const LONG refX = (refEdges & RVGUI_RIGHT) ? r.right : r.left;
  const LONG refY = (refEdges & RVGUI_BOTTOM) ? r.bottom : r.top;
  const bool hasRefX = (refEdges & (RVGUI_LEFT | RVGUI_RIGHT)) != 0;
  const bool hasRefY = (refEdges & (RVGUI_TOP | RVGUI_BOTTOM)) != 0;
  // The opposite edge must be shifted before `edge` is overwritten, since the shift is the
  // difference between the new and the old value.
  auto place = [resize](LONG& edge, LONG& opposite, LONG value) {
    if (resize == 0) opposite += value - edge;
    edge = value;
  };
  // Only one window edge is placed per axis, and left wins over right. The offset is added for a
  // left edge and subtracted for a right one: docking the right edge to a reference left of 200
  // with dx 5 puts it at 195, leaving a gap of 5.
  if (hasRefX && (winEdges & RVGUI_LEFT)) place(w.left, w.right, refX + dx);
  else if (hasRefX && (winEdges & RVGUI_RIGHT)) place(w.right, w.left, refX - dx);
  if (hasRefY && (winEdges & RVGUI_TOP)) place(w.top, w.bottom, refY + dy);
  else if (hasRefY && (winEdges & RVGUI_BOTTOM)) place(w.bottom, w.top, refY - dy);
  // Docking is computed in screen coordinates, but SetWindowPos wants a child's position in its
  // parent's client coordinates.
  ScreenToParentClient(window, &w);
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | extraSwpFlags;
  if (resize == 0) flags |= SWP_NOSIZE;
  ::SetWindowPos(window->GetSafeHwnd(), nullptr, w.left, w.top, w.right - w.left, w.bottom - w.top, flags);
  if (winEdges & RVGUI_INVALIDATE) ::InvalidateRect(window->GetSafeHwnd(), nullptr, TRUE);
  if (refEdges & RVGUI_INVALIDATE) ::InvalidateRect(reference->GetSafeHwnd(), nullptr, TRUE);
  return true;
}

int LanguageClassOf(const char* lcAll, const char* lcMessages, const char* lang) {
  const char* language = nullptr;
  // An empty variable counts as unset and the next one is tried: an empty LC_ALL and LC_MESSAGES
  // with LANG "ja_JP.UTF-8" give 2. A set but non-CJK LC_ALL ends the search, whatever LANG says.
  for (const char* value : {lcAll, lcMessages, lang}) {
    if (value && *value) {
      language = value;
      break;
    }
  }
  if (!language) return 1;
  for (const char* cjk : {"zh", "ja", "ko"})
    if (StartsWith(language, cjk)) return 2;
  return 1;
}

int IsCjkSystemLanguage() {
  return LanguageClassOf(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

namespace {

// Moves and sizes the window's own children by the two factors; a static
// that shows its image at its real size keeps its size.
void ScaleChildren(HWND hwnd, double fx, double fy, UINT extraFlags) {
  // Edges are scaled rather than sizes, so children that shared an edge still share it after
  // truncation.
  auto sx = [fx](LONG v) { return static_cast<LONG>(v * fx); };
  auto sy = [fy](LONG v) { return static_cast<LONG>(v * fy); };
  for (HWND child = ::GetWindow(hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    RECT r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
    r = RECT{sx(r.left), sy(r.top), sx(r.right), sy(r.bottom)};
    // SWP_NOZORDER also protects the loop: with a null insert-after handle each child would
    // otherwise go to the top of the list being walked.
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | extraFlags;
    char className[kClassNameBuffer] = {};
    ::GetClassName(child, className, kClassNameBuffer);
    // Such a static is still moved to its scaled position; only its size is kept.
    if (std::strcmp(className, "Static") == 0 && (::GetWindowLong(child, GWL_STYLE) & kStaticRealSizeImage))
      flags |= SWP_NOSIZE;
    ::SetWindowPos(child, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, flags);
  }
}

}  // namespace

bool RescaleDialogToReferenceUnits(CWnd* dialog) {
  if (!dialog || !dialog->GetSafeHwnd()) return false;
  const HWND hwnd = dialog->GetSafeHwnd();
  // The large values make the dialog units measurable with little rounding error. MapDialogRect
  // multiplies by base width / 4 and base height / 8, so base units 6 x 13 turn 10000 into 15000
  // and 16250. Units of 8 x 16 give 20000 for both, hence factors 0.75 and 0.8125. Resizing does
  // not change these units, so a second call would scale the dialog again.
  RECT mapped{1000, 1000, 10000, 10000};
  ::MapDialogRect(hwnd, &mapped);
  if (mapped.right == 15000 && mapped.bottom == 16250) return true;
  if (mapped.right == 0 || mapped.bottom == 0) return false;
  const double fx = 15000.0 / mapped.right;
  const double fy = 16250.0 / mapped.bottom;
  auto sx = [fx](LONG v) { return static_cast<LONG>(v * fx); };
  auto sy = [fy](LONG v) { return static_cast<LONG>(v * fy); };
  RECT client, outer;
  ::GetClientRect(hwnd, &client);
  ::GetWindowRect(hwnd, &outer);
  // Only the client area is scaled; its change is added to the outer size, so the frame keeps its
  // thickness. A client width of 400 at factor 0.75 loses 100 pixels, and so does the window.
  outer.right += (sx(client.right) - client.right) - (sx(client.left) - client.left);
  outer.bottom += (sy(client.bottom) - client.bottom) - (sy(client.top) - client.top);
  ::SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // SWP_NOSENDCHANGING spares the children WM_WINDOWPOSCHANGING, so they cannot alter the scaled
  // places.
  ScaleChildren(hwnd, fx, fy, SWP_NOSENDCHANGING);
  return true;
}

bool ShrinkDialogToFit(CWnd* dialog, SIZE area) {
  if (!dialog || !dialog->GetSafeHwnd()) return false;
  const HWND hwnd = dialog->GetSafeHwnd();
  RECT outer, client;
  ::GetWindowRect(hwnd, &outer);
  ::GetClientRect(hwnd, &client);
  // The frame is what the window has beyond its client area. It cannot shrink, so it is taken off
  // the available area before the client size is limited.
  const int frameX = (outer.right - outer.left) - client.right, frameY = (outer.bottom - outer.top) - client.bottom;
  const int width = std::min<int>(client.right, area.cx - frameX), height = std::min<int>(client.bottom, area.cy - frameY);
  // Besides an area too small for the frame, this rejects an empty client area, which would be a
  // zero divisor in the factors below.
  if (width <= 0 || height <= 0) return false;
  // The area is taken to start at 0, 0. With an area 1024 wide, a frame of 16 and a client width
  // of 500, left may be at most 508.
  const int left = std::clamp<int>(outer.left, 0, std::max(0, area.cx - width - frameX));
  const int top = std::clamp<int>(outer.top, 0, std::max(0, area.cy - height - frameY));
  if (width == client.right && height == client.bottom && left == outer.left && top == outer.top) return true;
  ::SetWindowPos(hwnd, nullptr, left, top, width + frameX, height + frameY, SWP_NOZORDER | SWP_NOACTIVATE);
  // A dialog that was only moved needs no scaling, as its children move along with it.
  if (width == client.right && height == client.bottom) return true;
  // Dressed controls hear of their new places, as after a user's resize.
  ScaleChildren(hwnd, static_cast<double>(width) / client.right, static_cast<double>(height) / client.bottom, 0);
  ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  return true;
}
