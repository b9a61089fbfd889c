/*
 * Creates, fills and destroys the message bar dialogs. A handle is a pointer to a MsgBarState, and
 * g_bars holds the live ones under g_lock; the other functions look a handle up there before they
 * read through it. MsgBarCreate enters the handle last, and MsgBarDestroy takes it out first.
 */
#include "burn/msgbar/MsgBarDialog.h"

#include <mutex>
#include <set>
#include <string>

#include "burn/msgbar/EngineMessages.h"
#include "platform/kernel/Errors.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"

struct MsgBarState {
  HWND window = nullptr;
  HWND parent = nullptr;
  bool disabledParent = false;
  bool withProgress = false;
  std::string keptText;
};

namespace {

// The live message bars, so that a stale handle is refused rather than used.
std::mutex g_lock;
std::set<MsgBarState*> g_bars;

bool IsLive(HMSGBAR bar) {
  std::lock_guard lock(g_lock);
  return bar && g_bars.count(bar) != 0;
}

// TRUE for WM_INITDIALOG lets the dialog manager set the default focus; every other message is
// left to its default handling.
INT_PTR CALLBACK MsgBarProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

void CentreOver(HWND window, HWND parent) {
  RECT outer{0, 0, 0, 0}, own{0, 0, 0, 0};
  if (parent)
    GetWindowRect(parent, &outer);
  else
    outer = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  GetWindowRect(window, &own);
  const int width = own.right - own.left, height = own.bottom - own.top;
  // For a parent from 100 to 500 and a bar 200 wide, the left edge is 100 + (400 - 200) / 2 = 200.
  SetWindowPos(window, nullptr, outer.left + (outer.right - outer.left - width) / 2,
               outer.top + (outer.bottom - outer.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

HMSGBAR MsgBarCreate(HWND parent, BOOL withProgress) {
  const UINT id = withProgress ? kMsgBarWithProgressTemplate : kMsgBarTemplate;
  HWND window = CreateDialogParam(nullptr, MAKEINTRESOURCE(id), parent, MsgBarProc, 0);
  if (!window) {
    char text[256];
    LoadEngineMessage(text, sizeof text, kMsgBarCreateFailedMessage, 1, nullptr, 0);
    OutputDebugString(text[0] ? text : "CreateDialog() failed in MsgBarCreate()");
    return nullptr;
  }
  auto* bar = new MsgBarState;
  bar->window = window;
  bar->parent = parent;
  bar->withProgress = withProgress != FALSE;
  CentreOver(window, parent);
  ShowWindow(window, SW_SHOW);
  // A parent that was disabled already is not noted, so destroying this bar does not enable it
  // against whoever disabled it.
  if (parent && IsWindowEnabled(parent)) {
    EnableWindow(parent, FALSE);
    bar->disabledParent = true;
  }
  std::lock_guard lock(g_lock);
  g_bars.insert(bar);
  return bar;
}

HWND MsgBarGetWindow(HMSGBAR bar) { return IsLive(bar) ? bar->window : nullptr; }

void MsgBarSetText(HMSGBAR bar, LPCSTR text) {
  if (!IsLive(bar)) return;
  const char* value = text ? text : "";
  if (!bar->withProgress) bar->keptText = std::string(value).substr(0, kMsgBarTextChars);
  SetDlgItemText(bar->window, kMsgBarText, value);
}

void MsgBarSetSubText(HMSGBAR bar, LPCSTR text) {
  if (!IsLive(bar) || !bar->withProgress) return;
  SetDlgItemText(bar->window, kMsgBarSubText, text ? text : "");
}

const char* MsgBarGetKeptText(HMSGBAR bar) { return IsLive(bar) ? bar->keptText.c_str() : ""; }

void MsgBarDestroy(HMSGBAR bar) {
  {
    std::lock_guard lock(g_lock);
    // The erase also claims the bar: a second call with the same handle erases nothing and returns
    // before the delete.
    if (!bar || !g_bars.erase(bar)) return;
  }
  // The parent is enabled before the bar goes, since Windows would otherwise activate some other
  // window in place of a disabled owner.
  if (bar->disabledParent && IsWindow(bar->parent)) EnableWindow(bar->parent, TRUE);
  if (IsWindow(bar->window)) DestroyWindow(bar->window);
  delete bar;
}
