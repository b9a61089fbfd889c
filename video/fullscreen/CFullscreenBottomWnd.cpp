/*
 * Builds the bottom bar's buttons, faders and speed label and turns their messages into actions.
 * Button commands arrive in OnCommand and go to the engine, the owning view or, as posted
 * messages, the main window; fader moves arrive as scroll messages in WindowProc. Zoom changes
 * made through the engine or the hub end in FullscreenBottomWndZoomChanged, which tells the hub
 * and wakes the engine thread. State flows back through OnRefresh, which sets the controls from
 * the view's and the main window's current values.
 */
#include "video/fullscreen/CFullscreenBottomWnd.h"

#include <cstdio>

#include "engine/core/CVideoEngine.h"
#include "engine/executor/CVazazORShortcutManager.h"
#include "engine/thread/CVideoEngineThread.h"
#include "foundation/text/ProgramText.h"
#include "app/skin/MenuSkin.h"
#include "video/targets/IVideoMainWindow.h"
#include "platform/user/User.h"
#include "skin/controls/button/UniButtonFlags.h"
#include "skin/core/menus/CRV_Menu.h"
#include "video/fullscreen/CFullscreenWnd.h"
#include "video/fullscreen/FullscreenZoom.h"

namespace {

constexpr UINT kOptimizeText = 15015;
constexpr int kSpeedLabelId = -1;
constexpr int kLabelHeight = 12;
// To the main window: wParam 0 the next picture, 1 the previous one.
constexpr UINT kStepPictureMessage = 1365;

// The message is posted, so the button's handler returns without waiting for the step.
void StepPicture(WPARAM previous) {
  IVideoMainWindow* main = video::MainWindow();
  if (main && main->GetSafeHwnd()) main->PostMessage(kStepPictureMessage, previous, 0);
}

// Callers change the zoom first and then call this. The hub may be absent, yet the engine thread
// is woken either way.
void FullscreenBottomWndZoomChanged() {
  if (CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance()) hub->OnZoomChanged();
  CVideoEngineThread::Wake();
}

}  // namespace

// The height is read from the skin picture again before each layout. With a client bottom of 1080,
// a bar 60 high and a trigger height of 10, shown runs from 1020 to 1080 and trigger from 1070 to
// 1080, while hidden is a strip of no height at 1080.
void CFullscreenBottomWnd::GetRects(const RECT& client, RECT& hidden, RECT& shown, RECT& trigger) {
  UpdateHeight();
  const int h = m_height;
  hidden = RECT{0, client.bottom, client.right, client.bottom};
  shown = RECT{0, client.bottom - h, client.right, client.bottom};
  trigger = RECT{0, client.bottom - TriggerHeight(), client.right, client.bottom};
}

void CFullscreenBottomWnd::CreateControls() {
  const CString section = ControlSection();
  const char* s = section.GetString();
  CreateSkinButton(s, "SelectPrev", m_prev, kSelectPrevId, RVB_FLG_NONE, 0, nullptr);
  CreateSkinButton(s, "SelectNext", m_next, kSelectNextId, RVB_FLG_NONE, 0, nullptr);
  CreateSkinButton(s, "SignalSlideshow", m_slideshow, kSignalSlideshowId, RVB_STATUS, 0, nullptr);
  CreateSkinButton(s, "SlideShowOpt", m_slideshowOptions, kSlideShowOptId, RVB_FLG_NONE, 0, nullptr);
  CreateSkinButton(s, "Optimize", m_optimize, kOptimizeId, RVB_STATUS, kOptimizeText, nullptr);
  CreateSkinButton(s, "RotateLeft", m_rotateLeft, kRotateLeftId, RVB_FLG_NONE, 0, nullptr);
  CreateSkinButton(s, "RotateRight", m_rotateRight, kRotateRightId, RVB_FLG_NONE, 0, nullptr);
  CreateSkinButton(s, "ToggleAVConsole", m_audio, kToggleAVConsoleId, RVB_STATUS, 0, nullptr);
  CreateSkinButton(s, "ZoomIn", m_zoomIn, kZoomInId, RVB_FLG_NONE, 0, nullptr);
  CreateSkinButton(s, "ZoomOut", m_zoomOut, kZoomOutId, RVB_FLG_NONE, 0, nullptr);
  CreateSkinButton(s, "ZoomPixel", m_zoomPixel, kZoomPixelId, RVB_FLG_NONE, 0, nullptr);
  CreateSkinButton(s, "ZoomFit", m_zoomFit, kZoomFitId, RVB_FLG_NONE, 0, nullptr);
  CreateSkinButton(s, "ZoomMenu", m_zoomMenu, kZoomMenuId, RVB_FLG_NONE, 0, nullptr);
  CreateKnob(s, "SlideShowSpeed", m_speed, kSlideShowSpeedId, kFaderStyle, kSpeedMaximum, kSpeedDefault,
             kSpeedDefault);
  CreateKnob(s, "ZoomSlider", m_zoom, kZoomSliderId, kFaderStyle, fullscreen_zoom::kSteps,
             fullscreen_zoom::kDefaultPosition, fullscreen_zoom::kDefaultPosition);
  CreateLabel(s, "SlideShowSpeedDisp", m_speedDisplay, kSpeedLabelId, 0, kLabelHeight, 0);
  // The fader counts from 0 and the text from one second, so the default position 10 reads "11 s".
  if (m_speedDisplay.GetSafeHwnd()) m_speedDisplay.SetText(SpeedText(kSpeedDefault + 1).GetString(), false);
}

CString CFullscreenBottomWnd::SpeedText(int seconds) {
  // Sixteen bytes hold even the longest int, "-2147483648 s", with its terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%i s", seconds);
  return CString(text);
}

void CFullscreenBottomWnd::SetOptimizeChecked(bool checked) {
  if (m_optimize.GetSafeHwnd()) m_optimize.SetCheck(checked ? TRUE : FALSE, TRUE);
}

void CFullscreenBottomWnd::SetAudioChecked(bool checked) {
  if (m_audio.GetSafeHwnd()) m_audio.SetCheck(checked ? TRUE : FALSE, TRUE);
}

// A zoom or slideshow time of zero or less leaves the last display standing. Five seconds put the
// fader at 4 and the label at "5 s", the reverse of OnSpeedFader.
void CFullscreenBottomWnd::OnRefresh(unsigned) {
  const double zoom = m_owner.GetCurrentZoom();
  if (zoom > 0 && m_zoom.GetWindow()) m_zoom.SetPos(fullscreen_zoom::PositionOf(zoom), false);
  IVideoMainWindow* main = video::MainWindow();
  if (!main) return;
  if (const int seconds = main->GetSlideshowSeconds(); seconds > 0) {
    if (m_speed.GetWindow()) m_speed.SetPos(seconds - 1, false);
    if (m_speedDisplay.GetSafeHwnd()) m_speedDisplay.SetText(SpeedText(seconds).GetString(), false);
  }
  if (m_slideshow.GetSafeHwnd()) m_slideshow.SetCheck(main->GetRunningSlideshow() ? TRUE : FALSE, TRUE);
}

void CFullscreenBottomWnd::OnZoomSlider(int position) {
  const double zoom = fullscreen_zoom::ZoomAt(position);
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  // The slider's zoom is weighed against the view's current one, and a zoom not worth sending
  // disturbs neither the engine nor the hub.
  if (engine && fullscreen_zoom::IsWorthSending(zoom, m_owner.GetCurrentZoom())) {
    engine->SetZoom(true, zoom);
    FullscreenBottomWndZoomChanged();
  }
}

void CFullscreenBottomWnd::OnSpeedFader(int position) {
  // The label follows the fader at once, even when there is no main window to take the new time.
  if (m_speedDisplay.GetSafeHwnd()) m_speedDisplay.SetText(SpeedText(position + 1).GetString(), false);
  if (IVideoMainWindow* main = video::MainWindow()) main->SetSlideshowSeconds(position + 1, 0);
}

BOOL CFullscreenBottomWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Button notices are swallowed here, so the switch below can go by the id alone.
  if (IsUniButtonNotice(HIWORD(static_cast<DWORD>(wParam)))) return TRUE;
  const UINT id = LOWORD(static_cast<DWORD>(wParam));
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  switch (id) {
    case kSelectPrevId:
      StepPicture(1);
      return TRUE;
    case kSelectNextId:
      StepPicture(0);
      return TRUE;
    case kOptimizeId:
      m_owner.ToggleOptimize();
      return TRUE;
    case kToggleAVConsoleId:
      // The state is read from the button, not flipped here, so the audio bar follows what the
      // button shows.
      m_owner.SetAudioBarPinned(m_audio.GetCheck() != 0);
      return TRUE;
    case kSignalSlideshowId:
    case kSlideShowOptId:
    case kRotateLeftId:
    case kRotateRightId:
      // These button ids are posted unchanged as the main window's commands, so they cannot be
      // renumbered for this bar alone.
      MainCommand(id);
      return TRUE;
    case kZoomInId:
    case kZoomOutId:
      if (engine) {
        if (id == kZoomInId)
          engine->ZoomIn();
        else
          engine->ZoomOut();
        FullscreenBottomWndZoomChanged();
      }
      return TRUE;
    case kZoomPixelId:
      if (engine) {
        // A factor of 1.0 is 100 per cent, as CFullscreenTopWnd::ZoomText prints it.
        engine->SetZoom(true, 1.0);
        FullscreenBottomWndZoomChanged();
      }
      return TRUE;
    case kZoomFitId:
      if (engine) {
        engine->FitZoomToView();
        FullscreenBottomWndZoomChanged();
      }
      return TRUE;
    case kZoomMenuId:
      ShowZoomMenu();
      return TRUE;
    default:
      break;
  }
  return CFullscreenToolbarWnd::OnCommand(wParam, lParam);
}

void CFullscreenBottomWnd::ShowZoomMenu() {
  RECT button{};
  if (!m_zoomMenu.GetSafeHwnd()) return;
  m_zoomMenu.GetWindowRect(&button);
  CRV_Menu menu;
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  fullscreen_zoom::BuildZoomMenu(menu, engine && engine->IsStretchingSmallPictures());
  // The pressed button would keep the mouse from the menu's own loop.
  if (::GetCapture()) ::ReleaseCapture();
  m_owner.BeginToolbarUse();
  // TPM_RETURNCMD makes the call return the chosen id instead of sending a WM_COMMAND; 0 means
  // that nothing was chosen. The command then runs after EndToolbarUse, outside the bracket.
  const int chosen = menu.TrackPopupMenu(TPM_CENTERALIGN | TPM_VCENTERALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD,
                                         (button.left + button.right) / 2, (button.top + button.bottom) / 2, this);
  m_owner.EndToolbarUse();
  if (chosen > 0) OnZoomMenuCommand(static_cast<UINT>(chosen));
}

void CFullscreenBottomWnd::OnZoomMenuCommand(UINT command) {
  // Stretching is the main window's command and needs no engine here, so it is handled before the
  // engine test.
  if (command == fullscreen_zoom::kStretchSmallCommand) {
    MainCommand(command);
    return;
  }
  CVideoEngine* engine = CVideoEngineThread::GetEngine();
  if (!engine) return;
  CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance();
  if (command == fullscreen_zoom::kZoomFitCommand) {
    engine->FitZoomToView();
  } else if (command == fullscreen_zoom::kFitToHeightCommand || command == fullscreen_zoom::kFitToWidthCommand) {
    if (!hub) return;
    if (command == fullscreen_zoom::kFitToHeightCommand)
      hub->FitToHeight();
    else
      hub->FitToWidth();
  } else {
    const double zoom = fullscreen_zoom::MenuZoom(command);
    // An id for which MenuZoom has no positive zoom is dropped before the engine or the hub hears
    // of it.
    if (zoom <= 0) return;
    engine->SetZoom(true, zoom);
  }
  FullscreenBottomWndZoomChanged();
}

LRESULT CFullscreenBottomWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HSCROLL || message == WM_VSCROLL) {
    // For a scroll message from a control, lParam is the control's window. The null test keeps a
    // message without one from matching a fader that has no window yet. The position is then read
    // from the fader itself, not from wParam.
    const HWND from = reinterpret_cast<HWND>(lParam);
    if (from && from == m_zoom.GetWindow()) {
      OnZoomSlider(m_zoom.GetPos());
      return 0;
    }
    if (from && from == m_speed.GetWindow()) {
      OnSpeedFader(m_speed.GetPos());
      return 0;
    }
  }
  return CFullscreenToolbarWnd::WindowProc(message, wParam, lParam);
}
