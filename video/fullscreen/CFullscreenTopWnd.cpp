/*
 * Builds the top bar's buttons and labels, keeps the labels in step with the shown picture and
 * carries out the bar's commands. OnCommand acts through the view, the engine or the hub, posts to
 * the main window, or opens a menu at the pressed button. The hub shows the file and edit menus
 * through ShowHubMenu, while the view menu is built here from the video monitor's size entries and
 * three settings. Each menu runs between the view's BeginToolbarUse and EndToolbarUse, which must
 * stay paired.
 */
#include "video/fullscreen/CFullscreenTopWnd.h"

#include <cstdio>
#include <string>

#include "engine/core/CVideoEngine.h"
#include "engine/executor/CVazazORShortcutManager.h"
#include "engine/thread/CVideoEngineThread.h"
#include "app/events/MainWindowMessages.h"
#include "playback/service/IPlaybackWindow.h"
#include "platform/user/User.h"
#include "skin/controls/button/UniButtonFlags.h"
#include "foundation/text/ProgramText.h"
#include "app/skin/MenuSkin.h"
#include "video/monitor/IVideoMonitorWindow.h"
#include "skin/core/menus/CRV_Menu.h"
#include "video/fullscreen/CFullscreenWnd.h"
#include "video/fullscreen/FullscreenSettings.h"
#include "video/monitor/CVideoMonitorDlg.h"

namespace {

// The text ids of the menu buttons' captions.
constexpr UINT kFileText = 15074, kEditText = 62942, kViewText = 15075;
constexpr int kFullscreenTopWndLabelHeight = 12;

// Posting returns at once, so the handler that calls this finishes without waiting for the mode
// change.
void LeaveFullscreen() {
  if (HWND main = playback::GetWindowHandle()) ::PostMessage(main, mainmsg::kSetFullscreen, 0, 0);
}

}  // namespace

// Hidden and shown have the same size, one directly above the other: a bar 40 high lies from -40
// to 0 when hidden and from 0 to 40 when shown. With a trigger height of 10, the top 10 rows bring
// it in.
void CFullscreenTopWnd::GetRects(const RECT& client, RECT& hidden, RECT& shown, RECT& trigger) {
  UpdateHeight();
  const int h = m_height;
  hidden = RECT{client.left, -h, client.right, 0};
  shown = RECT{client.left, 0, client.right, h};
  trigger = RECT{client.left, 0, client.right, TriggerHeight()};
}

void CFullscreenTopWnd::CreateControls() {
  const CString section = ControlSection();
  const char* s = section.GetString();
  CreateSkinButton(s, "Exit", m_exit, kExitId, RVB_FLG_NONE, 0, nullptr);
  CreateSkinButton(s, "Minimize", m_minimize, kMinimizeId, RVB_FLG_NONE, 0, nullptr);
  CreateSkinButton(s, "Help", m_help, kHelpId, RVB_FLG_NONE, 0, nullptr);
  CreateSkinButton(s, "FileMenu", m_fileMenu, kFileMenuId, RVB_FLG_NONE, kFileText, nullptr);
  CreateSkinButton(s, "EditMenu", m_editMenu, kEditMenuId, RVB_FLG_NONE, kEditText, nullptr);
  CreateSkinButton(s, "ViewMenu", m_viewMenu, kViewMenuId, RVB_FLG_NONE, kViewText, nullptr);
  CreateLabel(s, "Filename", m_filename, kFilenameId, 0, kFullscreenTopWndLabelHeight, 0);
  CreateLabel(s, "FileInfo", m_fileInfo, kFileInfoId, 0, kFullscreenTopWndLabelHeight, 0);
  CreateLabel(s, "ZoomInfo", m_zoomInfo, kZoomInfoId, 0, kFullscreenTopWndLabelHeight, 0);
}

// A zoom of zero or less gives an empty text. Otherwise the percentage is padded to three places:
// 1.25 gives "Zoom 125%", and 0.5 gets an extra blank before "50%".
CString CFullscreenTopWnd::ZoomText(double zoom) {
  if (zoom <= 0) return CString();
  char text[32];
  std::snprintf(text, sizeof text, "Zoom %3.0lf%%", zoom * 100);
  return CString(text);
}

void CFullscreenTopWnd::OnRefresh(unsigned) {
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (m_zoomInfo.GetSafeHwnd()) m_zoomInfo.SetText(ZoomText(m_owner.GetCurrentZoom()).GetString(), false);
  CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance();
  const std::string size = hub ? hub->GetPictureSize() : std::string();
  if (m_filename.GetSafeHwnd()) {
    const std::string path = engine ? engine->GetShownPicture() : std::string();
    // Either kind of slash ends the folder part, so "C:\pics\a.jpg" shows as "a.jpg"; a path
    // without one is shown whole.
    const size_t slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The name is empty when there is no engine, no shown picture or nothing after the last slash;
    // the hub's picture name is used then.
    if (name.empty() && hub) name = hub->GetPictureName();
    m_filename.SetText(name.c_str(), false);
  }
  // Without a hub the size is empty, so the label is cleared instead of keeping the previous
  // picture's size.
  if (m_fileInfo.GetSafeHwnd()) m_fileInfo.SetText(size.c_str(), false);
}

BOOL CFullscreenTopWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (IsUniButtonNotice(HIWORD(static_cast<DWORD>(wParam)))) return TRUE;
  switch (LOWORD(static_cast<DWORD>(wParam))) {
    case kExitId:
      LeaveFullscreen();
      return TRUE;
    case kMinimizeId: {
      // The picture goes back to the video monitor.
      CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance();
      // Full screen is left directly only when there is no hub or it answers false.
      // KeepOptiModeUnsaved follows in both cases.
      if (!hub || !hub->SwitchVideoMonitorMode()) LeaveFullscreen();
      m_owner.KeepOptiModeUnsaved();
      return TRUE;
    }
    case kHelpId:
      MainCommand(kHelpCommand);
      return TRUE;
    case kEditMenuId:
      // The lambda runs before ShowHubMenu returns, so what it captures is still alive. This menu
      // is given the view's window, the file menu below the bar's own.
      ShowHubMenu(m_editMenu, [this](CVazazORShortcutManager& hub, POINT at) {
        hub.ShowEditMenu(at.x, at.y, m_owner.GetSafeHwnd());
      });
      return TRUE;
    case kFileMenuId:
      ShowHubMenu(m_fileMenu, [this](CVazazORShortcutManager& hub, POINT at) {
        hub.ShowMainMenu(at.x, at.y, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, GetSafeHwnd());
      });
      return TRUE;
    // This id and the next three belong to the hub and to no button of this bar.
    case CVazazORShortcutManager::kSavePictureAsCommand:
      if (CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance()) hub->SavePictureAs();
      return TRUE;
    case CVazazORShortcutManager::kConvertPictureCommand:
      if (CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance()) hub->ExportPicture();
      return TRUE;
    case CVazazORShortcutManager::kCopyPictureCommand:
      if (CVideoEngine* engine = CVideoEngineThread::GetEngine()) engine->CopyFrameToClipboard();
      return TRUE;
    case CVazazORShortcutManager::kCloseMonitorCommand:
      // Sent, not posted, so the view has dealt with the command before this handler returns.
      m_owner.SendMessage(WM_COMMAND, wParam, lParam);
      return TRUE;
    case kViewMenuId:
      ShowViewMenu();
      return TRUE;
    default:
      break;
  }
  return CFullscreenToolbarWnd::OnCommand(wParam, lParam);
}

bool CFullscreenTopWnd::BuildViewMenu(CRV_Menu& menu) {
  const auto* monitor = dynamic_cast<const CVideoMonitorDlg*>(GetVideoMonitorWindow());
  // The cast gives null both without a monitor window and for one of another class. The menu is
  // then not created, and ShowViewMenu gives up.
  if (!monitor) return false;
  menu.CreatePopupMenu();
  monitor->FillSizeMenu(menu, true);
  menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
  const auto add = [&menu](UINT id, UINT textId, const char* text, bool checked) {
    menu.AppendMenu(MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED), id, ProgramText(textId, text).GetString());
  };
  add(IAnimateWndContextMenu::kClickModeCommand, 64124, "Change page via mouse-click",
      IAnimateWndContextMenu::GetClickModeSetting());
  // This entry and the next are worded as the opposite of their settings, so a stored 0 shows as
  // ticked.
  add(IAnimateWndContextMenu::kWholePictureCommand, 10035, "Optimize shows whole picture",
      fullscreen_settings::Get(fullscreen_settings::kInPlaceOptiDlg) == 0);
  add(kToolbarAlwaysVisibleCommand, 10101, "Toolbar always visible",
      !fullscreen_settings::Get(fullscreen_settings::kEnableToolbarMoving));
  ApplySkinToMenu("MAINMENU", menu);
  return true;
}

void CFullscreenTopWnd::ShowViewMenu() {
  CRV_Menu menu;
  if (!m_viewMenu.GetSafeHwnd() || !BuildViewMenu(menu)) return;
  RECT button{};
  m_viewMenu.GetWindowRect(&button);
  // A capture still held by the pressed button is let go, since the menu's own loop needs the
  // mouse.
  if (::GetCapture()) ::ReleaseCapture();
  m_owner.BeginToolbarUse();
  const int chosen = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, button.left, button.bottom, this);
  // This comes before the early return below, so a dismissed menu closes the bracket too.
  m_owner.EndToolbarUse();
  if (chosen <= 0) return;
  // Three commands are handled here; what remains are the entries of FillSizeMenu, posted to the
  // monitor's window. That window is looked up again because the menu's loop dispatches messages,
  // and it may have gone meanwhile.
  const UINT command = static_cast<UINT>(chosen);
  if (command == kToolbarAlwaysVisibleCommand) {
    m_owner.ToggleToolbarMoving();
  } else if (command == IAnimateWndContextMenu::kClickModeCommand) {
    IAnimateWndContextMenu::ToggleClickMode();
  } else if (command == IAnimateWndContextMenu::kWholePictureCommand) {
    m_owner.ToggleWholePicture();
  } else if (IVideoMonitorWindow* monitor = GetVideoMonitorWindow(); monitor && monitor->GetSafeHwnd()) {
    ::PostMessage(monitor->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
  }
}

// Calls show with the button's lower left corner in screen coordinates: a button from (200, 4) to
// (260, 34) gives (200, 34). Without a hub or a button window it returns before BeginToolbarUse,
// so the two calls stay paired.
void CFullscreenTopWnd::ShowHubMenu(CRV_UniButton& button,
                                    const std::function<void(CVazazORShortcutManager&, POINT)>& show) {
  CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance();
  if (!hub || !button.GetSafeHwnd()) return;
  RECT at{};
  button.GetWindowRect(&at);
  m_owner.BeginToolbarUse();
  show(*hub, POINT{at.left, at.bottom});
  m_owner.EndToolbarUse();
}
