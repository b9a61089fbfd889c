/*
 * Mouse messages become either picture steps or a context menu, depending on a click mode that is
 * worked out anew at each press and release from the stored setting and the engine's picture. In
 * that mode a right press starts a timer, and whichever comes first, timer or release, decides
 * between menu and step; m_rightDown and m_holdFired carry the decision from one handler to the
 * next. OnClickCommand leaves the opening of the menu to the deriving class, while ShowContextMenu
 * builds, places and tracks it and sends the chosen command back to the window.
 */
#include "video/preview/IAnimateWndContextMenu.h"

#include "browser/lists/IBrowserListHost.h"
#include "engine/core/CVideoEngine.h"
#include "engine/thread/CVideoEngineThread.h"
#include "foundation/settings/CRegBOOL.h"
#include "foundation/text/ProgramText.h"
#include "playback/service/IPlaybackController.h"
#include "app/events/MainWindowMessages.h"
#include "app/skin/MenuSkin.h"
#include "playback/service/IPlaybackWindow.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "skin/core/menus/CRV_Menu.h"

namespace {

struct Item {
  UINT id;
  const char* text;
};

// Menu 1120; zero ids are separators.
constexpr Item kItems[] = {
    {IAnimateWndContextMenu::kCloseMonitorCommand, "Close slideshow monitor"},
    {0, nullptr},
    {IAnimateWndContextMenu::kNextImageCommand, "Next image"},
    {IAnimateWndContextMenu::kPreviousImageCommand, "Previous image"},
    {0, nullptr},
    {IAnimateWndContextMenu::kClickModeCommand, "Change page via mouse-click"},
    {0, nullptr},
    {IAnimateWndContextMenu::kTextOptionsCommand, "Text options"},
    {0, nullptr},
    {IAnimateWndContextMenu::kOptimizeCommand, "Optimize"},
    {IAnimateWndContextMenu::kWholePictureCommand, "Optimize shows whole picture"},
    {IAnimateWndContextMenu::kOptimizeInMonitorCommand, "Optimize in slideshow monitor"},
};

constexpr char kSection[] = "Fullscreen";
constexpr char kClickModeKey[] = "UseButtonsForSelect";

}  // namespace

IAnimateWndContextMenu::IAnimateWndContextMenu() = default;
IAnimateWndContextMenu::~IAnimateWndContextMenu() = default;

bool IAnimateWndContextMenu::GetClickModeSetting() {
  CRegBOOL setting(kSection, kClickModeKey, FALSE, CTessoDRBase::FLAG_USER_SETTINGS);
  setting.Load();
  return setting.GetValue() != FALSE;
}

bool IAnimateWndContextMenu::ToggleClickMode() {
  CRegBOOL setting(kSection, kClickModeKey, FALSE, CTessoDRBase::FLAG_USER_SETTINGS);
  setting.Load();
  setting = setting.GetValue() ? FALSE : TRUE;
  setting.Save();
  return setting.GetValue() != FALSE;
}

// The engine has no play state of its own here: pictures page while it
// shows one, or when there is no engine at all.
int IAnimateWndContextMenu::IsClickMode() {
  if (!GetClickModeSetting()) return 0;
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  // With the setting on, the mode is off only when an engine exists but shows no picture.
  return !engine || !engine->GetShownPicture().empty() ? 1 : 0;
}

void IAnimateWndContextMenu::SendToMainWindow(UINT message, WPARAM wParam) {
  if (HWND main = playback::GetWindowHandle()) ::SendMessage(main, message, wParam, 0);
}

void IAnimateWndContextMenu::SendNextPicture() { SendToMainWindow(mainmsg::kStepActiveList, 0); }
void IAnimateWndContextMenu::SendPreviousPicture() { SendToMainWindow(mainmsg::kStepActiveList, 1); }

bool IAnimateWndContextMenu::IsSetupVideoLoaded() const {
  IPlaybackController* controller = playback::GetController();
  return controller && controller->GetSetupMask() != 0;
}

int IAnimateWndContextMenu::OnLeftButtonDown(CWnd* window, LPARAM value) {
  const int clickMode = IsClickMode();
  if (clickMode) {
    m_leftWindow = window;
    m_leftValue = value;
  }
  return clickMode;
}

void IAnimateWndContextMenu::OnLeftButtonUp(CWnd* window, LPARAM value) {
  if (!IsClickMode()) return;
  // The release must come in the same window at exactly the pressed point: a press at 40,30 let go
  // at 41,30 steps nothing, unless a setup video is loaded.
  if ((m_leftWindow == window && m_leftValue == value) || IsSetupVideoLoaded()) SendNextPicture();
}

void IAnimateWndContextMenu::OnRightButtonDown(CWnd* window, LPARAM value, HWND handle) {
  if (!IsClickMode()) return;
  m_holdFired = 0;
  ::SetTimer(handle, kHoldTimer, kHoldMs, nullptr);
  m_heldWindow = window;
  m_heldValue = value;
  m_rightDown = 1;
}

void IAnimateWndContextMenu::OnTimer(UINT_PTR id, HWND handle) {
  if (id != kHoldTimer) return;
  ::KillTimer(handle, kHoldTimer);
  // A timer message already queued when the button went up still arrives after KillTimer;
  // m_rightDown is 0 by then.
  if (!m_rightDown) return;
  // Set before the menu opens, since OnClickCommand may not return until the menu is closed, and
  // the release must not count as a short click.
  m_holdFired = 1;
  OnClickCommand(m_heldWindow, m_heldValue);
}

void IAnimateWndContextMenu::OnRightButtonUp(CWnd* window, LPARAM value, HWND handle) {
  // Outside click mode the release opens the menu. In click mode a release after 200 ms stops the
  // timer and steps; after 700 ms the timer has already called for the menu, and the release only
  // resets m_holdFired.
  if (!IsClickMode()) {
    OnClickCommand(window, value);
  } else if (m_holdFired) {
    m_holdFired = 0;
  } else {
    ::KillTimer(handle, kHoldTimer);
    m_heldWindow = nullptr;
    m_heldValue = 0;
    SendNextPicture();
  }
  m_rightDown = 0;
}

void IAnimateWndContextMenu::AdjustMenuPoint(POINT& point, CWnd* window) {
  if (!GetClickModeSetting()) return;
  // A screen point of 300,200 becomes 295,152.
  point.x += kClickModeMenuShift.x;
  point.y += kClickModeMenuShift.y;
  // The pointer leaves the menu's edge: the window hears of the move.
  if (window && window->GetSafeHwnd()) window->PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
}

void IAnimateWndContextMenu::BuildContextMenu(CRV_Menu& menu, CWnd* window) {
  menu.CreatePopupMenu();
  for (const Item& item : kItems) {
    if (!item.id)
      menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
    else
      menu.AppendMenu(MF_STRING, item.id, ProgramText(item.id, item.text).GetString());
  }
  ApplySkinToMenu("MAINMENU", menu);
  AddMenuItems(menu);
  // The separators are tidied after AddMenuItems, because items removed there can leave two of
  // them side by side.
  menu.RemoveRedundantSeparators();
  if (GetClickModeSetting()) menu.CheckMenuItem(kClickModeCommand, MF_BYCOMMAND | MF_CHECKED);
  if (IBrowserListHost* host = GetBrowserListHost()) host->AppendShortcutsToMenu(window, &menu);
}

void IAnimateWndContextMenu::ShowContextMenu(POINT point, CWnd* window) {
  if (!window || !window->GetSafeHwnd()) return;
  CRV_Menu menu;
  BuildContextMenu(menu, window);
  if (menu.GetMenuItemCount() <= 0) return;
  window->ClientToScreen(&point);
  AdjustMenuPoint(point, window);
  const int chosen = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, point.x, point.y, window);
  // TPM_RETURNCMD makes the menu hand back the chosen id, 0 for none, instead of sending it. The
  // window may be destroyed while the menu is open, so its handle is tested again.
  if (chosen > 0 && window->GetSafeHwnd()) window->SendMessage(WM_COMMAND, static_cast<WPARAM>(chosen), 0);
}
