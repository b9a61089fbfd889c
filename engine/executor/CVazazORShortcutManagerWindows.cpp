// The executor's side of the windows that show the picture: the name and
// size texts of their information lines, showing and switching the video
// monitor and the full-screen view, the owner of its dialogs and menus, and
// their File menu.
#include <cstdio>
#include <string>

#include "browser/lists/IBrowserListHost.h"
#include "engine/core/CSetupList.h"
#include "engine/core/EngineServices.h"
#include "engine/core/IEngineWindow.h"
#include "engine/core/CVideoEngine.h"
#include "engine/executor/CVazazORShortcutManager.h"
#include "files/manager/CTavikQZ.h"
#include "imaging/record/CBitmapInfo.h"
#include "files/model/CFileInfo.h"
#include "foundation/text/ProgramText.h"
#include "app/events/MainWindowMessages.h"
#include "app/skin/MenuSkin.h"
#include "platform/kernel/Errors.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/User.h"
#include "skin/core/menus/CRV_Menu.h"
#include "ui/info/InfoMessageBox.h"

namespace {

// Over the visualisers' source a picture names no file, so the texts stay
// empty.
constexpr int kVisualizerSource = CSetupList::kVisualizer;
constexpr UINT kDirectVideoText = 59386;

struct FileMenuItem {
  UINT id;
  const char* text;
};
constexpr FileMenuItem kFileMenuItems[] = {
    {CVazazORShortcutManager::kSavePictureAsCommand, "Save picture as ..."},
    {CVazazORShortcutManager::kConvertPictureCommand, "Convert picture ..."},
    {CVazazORShortcutManager::kCopyPictureCommand, "Copy picture"},
    {CVazazORShortcutManager::kCloseMonitorCommand, "Close slideshow monitor"},
};

// The turned size is known once the picture was fitted into a view; before
// that its plain size stands in.
IEngineWindow* MainWindow() {
  IEngineWindow* main = engine::GetWindow();
  return main && main->GetHandle() ? main : nullptr;
}

HWND FullscreenWindow(IEngineWindow* main) {
  if (!main || !main->IsFullscreen()) return nullptr;
  const HWND window = main->GetFullscreenWindow();
  return window && ::IsWindow(window) ? window : nullptr;
}

}  // namespace

std::string CVazazORShortcutManager::GetPictureName() {
  GetPictureSize();
  return m_pictureName;
}

std::string CVazazORShortcutManager::GetPictureSize() {
  CVideoEngine* engine = Engine();
  CTavikQZ* files = GetTavikQZ();
  if (!engine || !files) return m_pictureSize;
  // No setup plays through the DirectVideo player here (see
  // IsDirectVideoMode), so the texts come from the picture the engine
  // shows, else from what the playlist player plays.
  const int source = engine->GetSourceMode();
  const std::string path = engine->GetShownPicture();
  if (!path.empty()) {
    if (source == CSetupList::kSlideshow) {
      TakeFileTexts(*files, path);
    } else if (source == kVisualizerSource) {
      m_pictureName.clear();
      m_pictureSize.clear();
    }
    return m_pictureSize;
  }
  // The frame, once drawn, gives the size that is really on screen.
  if (const std::string playing = PlayingPlaylistFile(); !playing.empty()) TakeFileTexts(*files, playing);
  const SIZE frame = engine->GetFrameSize();
  if (frame.cx != 0 && frame.cy != 0) {
    char size[64];
    std::snprintf(size, sizeof size, "%i x %i", static_cast<int>(frame.cx), static_cast<int>(frame.cy));
    m_pictureSize = size;
  }
  return m_pictureSize;
}

void CVazazORShortcutManager::TakeFileTexts(CTavikQZ& files, const std::string& path) {
  CFileInfo record;
  if (files.GetFileInfo(path.c_str(), &record, FALSE, nullptr, FALSE, FALSE) != 1) return;
  char size[64];
  std::snprintf(size, sizeof size, "%u x %u", static_cast<unsigned>(record.m_width),
                static_cast<unsigned>(record.m_height));
  m_pictureSize = size;
  m_pictureName = record.GetDisplayName() ? record.GetDisplayName() : "";
}

std::string CVazazORShortcutManager::PlayingPlaylistFile() {
  IEngineWindow* window = engine::GetWindow();
  return window ? window->GetPlayerDeckFile() : std::string();
}

bool CVazazORShortcutManager::IsDirectVideoMode(bool showMessage) {
  // The controller hands no song setup to the DirectVideo player: its
  // videos play through the engine, so the mode is never on and none of
  // the commands it would block are refused.
  constexpr bool kDirectVideoOn = false;
  if (kDirectVideoOn && showMessage)
    InfoMessageBox(ProgramText(kDirectVideoText,
                               "For optimum playback, the current setup will be played in a special DirectVideo "
                               "mode. Some program functions may thus be unavailable.\r\nPlayback optimization can "
                               "be activated and deactivated in the video options."),
                   0, MB_OK | MB_ICONINFORMATION, -1, nullptr, nullptr);
  return kDirectVideoOn;
}

int CVazazORShortcutManager::ToggleVideoMonitor() {
  const bool shown = IsVideoMonitorShown();
  OutputDebugString(shown ? "shortcuts: the video monitor is to be hidden\n"
                          : "shortcuts: the video monitor is to be shown\n");
  return ShowVideoMonitor(!shown);
}

int CVazazORShortcutManager::ShowVideoMonitor(bool show) {
  IEngineWindow* main = MainWindow();
  if (!main) return 0;
  ::PostMessage(main->GetHandle(), mainmsg::kShowVideoMonitorFlag, show ? 1 : 0, 0);
  main->ShowVideoMonitorWindow(show ? 1 : 0, 0);
  if (::IsIconic(main->GetHandle())) ::ShowWindow(main->GetHandle(), SW_SHOWMAXIMIZED);
  return 1;
}

int CVazazORShortcutManager::ToggleFullscreenOutput() {
  IEngineWindow* main = MainWindow();
  if (!main) return 0;
  main->ShowVideoOutput(main->IsFullscreen() ? 0 : 1, 0);
  return 1;
}

bool CVazazORShortcutManager::IsVideoMonitorShown() {
  IEngineWindow* main = MainWindow();
  return main && main->IsVideoMonitorVisible();
}

int CVazazORShortcutManager::SwitchVideoMonitorMode() {
  IEngineWindow* main = MainWindow();
  if (!main) return 0;
  if (main->IsFullscreen()) {
    main->ShowVideoMonitorWindow(1, 1);
    if (const HWND monitor = main->GetVideoMonitor()) SetDirectVideoWindow(monitor);
    ::PostMessage(main->GetHandle(), mainmsg::kSetFullscreen, 0, 0);
    return 1;
  }
  if (main->IsVideoMonitorVisible()) {
    main->ShowVideoMonitorWindow(0, 0);
    ::SendMessage(main->GetHandle(), mainmsg::kSetFullscreen, 1, 0);
    SetDirectVideoWindow(nullptr);
    return 1;
  }
  return 0;
}

int CVazazORShortcutManager::SetDirectVideoWindow(HWND) {
  // Only a DirectVideo setup takes a window of its own.
  return IsDirectVideoMode(false) ? 1 : 0;
}

HWND CVazazORShortcutManager::GetOwnerWindow() {
  IEngineWindow* main = MainWindow();
  if (const HWND fullscreen = FullscreenWindow(main)) return fullscreen;
  if (main && main->IsVideoMonitorVisible()) return main->GetVideoMonitor();
  return nullptr;
}

void CVazazORShortcutManager::BuildFileMenu(CRV_Menu& menu) {
  menu.CreatePopupMenu();
  for (const FileMenuItem& item : kFileMenuItems)
    menu.AppendMenu(MF_STRING | MF_ENABLED, item.id, ProgramText(item.id, item.text).GetString());
  ApplySkinToMenu("MAINMENU", menu);
}

void CVazazORShortcutManager::ShowMainMenu(int x, int y, UINT flags, HWND window) {
  if (!window) window = GetOwnerWindow();
  if (!window || !::IsWindow(window)) return;
  CRV_Menu menu;
  BuildFileMenu(menu);
  CWnd* owner = CWnd::FromHandle(window);
  if (IBrowserListHost* host = GetBrowserListHost()) host->AppendShortcutsToMenu(owner, &menu);
  if (x == 0 && y == 0) flags |= TPM_CENTERALIGN;
  // A pressed button holds the mouse, which the menu's own loop needs.
  if (::GetCapture()) ::ReleaseCapture();
  menu.TrackPopupMenu(flags & ~TPM_RETURNCMD, x, y, owner);
}

void CVazazORShortcutManager::OpenFullScreenOptimisation() {
  if (const HWND fullscreen = FullscreenWindow(MainWindow()))
    ::SendMessage(fullscreen, WM_COMMAND, MAKEWPARAM(kFullscreenOptimizeCommand, 0), 0);
}

double CVazazORShortcutManager::FitZoom(int frame, int picture) {
  return frame > 0 && picture > 0 ? static_cast<double>(frame) / picture : 0;
}

void CVazazORShortcutManager::FitToHeight() { FitAlong(true); }

void CVazazORShortcutManager::FitToWidth() { FitAlong(false); }

void CVazazORShortcutManager::FitAlong(bool height) {
  CVideoEngine* engine = Engine();
  CBitmapInfo record;
  if (!engine || engine->GetShownPicture().empty() || !engine->GetShownRecord(record)) return;
  const SIZE frame = engine->GetFrameSize(), picture = record.GetTurnedSize();
  const double zoom = height ? FitZoom(frame.cy, picture.cy) : FitZoom(frame.cx, picture.cx);
  if (zoom <= 0) return;
  engine->SetZoom(true, zoom);
  OnZoomChanged();
}
