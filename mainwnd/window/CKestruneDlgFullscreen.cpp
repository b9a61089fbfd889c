// Switching the full-screen view: the popup over the display that shows the
// engine's picture with the sliding tool bars.

#include "foundation/text/ProgramText.h"
#include "foundation/threads/CBkgActivityController.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "video/fullscreen/IFullscreenView.h"
#include "video/monitor/IVideoMonitorWindow.h"
#include "platform/user/User.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr UINT kNotClosedText = 12170;
constexpr int kRenderModeWindow = 1;

}  // namespace

ITransportBar* CKestruneDlg::FindTransportBar() {
  // The visible monitor's console first, then the full-screen view's.
  if (IVideoMonitorWindow* monitor = GetVideoMonitorWindow())
    if (const HWND window = monitor->GetSafeHwnd(); window && ::IsWindowVisible(window))
      if (ITransportBar* bar = monitor->GetTransportBar()) return bar;
  IFullscreenView* view = GetFullscreenView();
  if (!m_fullscreenOn || !view || !view->GetSafeHwnd()) return nullptr;
  return view->GetTransportBar();
}

void CKestruneDlg::ToggleFullscreen() {
  IFullscreenView* view = GetFullscreenView();
  if (!view) return;
  if (m_fullscreenOn) {
    view->DeactivateScreen();
    if (view->Close() != 0)
      InfoMessageBox(ProgramText(kNotClosedText, "Graphics window wasn't closed correctly."), 0,
                     MB_OK | MB_ICONINFORMATION, -1, this, nullptr);
    m_fullscreenOn = false;
    UpdateBackgroundLevel();
    return;
  }
  // The play engine steps back while the view is made, as it does while the
  // window is in the background.
  m_renderPausePending = true;
  if (CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr)
    controller->RequestUnitMode(kBackgroundUnitMode);
  view->SetupScreen(this, kRenderModeWindow);
  // The view grows from the video monitor's place over the display; without
  // a monitor window from the classic 800 x 600.
  RECT start{0, 0, 800, 600};
  if (const HWND monitor = GetVideoMonitor()) ::GetWindowRect(monitor, &start);
  const bool made = view->CreateView(this, start);
  if (made) view->ActivateScreen();
  m_renderPausePending = false;
  if (!made) return;
  m_fullscreenOn = true;
  UpdateBackgroundLevel();
  // The output stays full screen until the monitor is shown again.
  SetVideoMonitorMode(kMonitorModeFullscreen);
}

int CKestruneDlg::SetFullscreen(int on, int options) {
  if (options & 1) m_fullscreenRequest = false;
  const bool wasOn = m_fullscreenOn;
  if (!on) {
    if (m_fullscreenOn) ToggleFullscreen();
    if (wasOn && GetSafeHwnd()) Invalidate();
    // The monitor takes the picture back and fits its displays again.
    if (const HWND monitor = GetVideoMonitor(); wasOn && monitor) {
      ::InvalidateRect(monitor, nullptr, TRUE);
      ::PostMessage(monitor, IVideoMonitorWindow::kRefreshMessage, 0, 0);
      ::PostMessage(monitor, IVideoMonitorWindow::kFullscreenEndedMessage, 0, 0);
    }
  } else if (!m_fullscreenOn) {
    // An export renders offline: the view would show nothing that plays.
    CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
    if (controller && controller->IsEngineOffline()) return 0;
    ToggleFullscreen();
    // The full-screen view takes the picture from the separate monitor.
    if (m_fullscreenOn) ShowVideoMonitorWindow(0, 0);
  }
  InitShortcuts();
  return 0;
}

void CKestruneDlg::OnToggleFullscreen() {
  m_fullscreenRequest = !m_fullscreenOn;
  SetFullscreen(m_fullscreenOn ? 0 : 1, 0);
}

void CKestruneDlg::SetFullscreenState(bool covered) {
  m_exclusiveCovered = covered;
  UpdateBackgroundLevel();
}

bool CKestruneDlg::IsCoveredByFullscreen() {
  IFullscreenView* view = m_fullscreenOn ? GetFullscreenView() : nullptr;
  const HWND screen = view ? view->GetSafeHwnd() : nullptr;
  if (!screen || !GetSafeHwnd()) return false;
  RECT own{}, full{};
  GetWindowRect(&own);
  ::GetWindowRect(screen, &full);
  // A few pixels of frame may stand out beside a view that still hides
  // the whole window.
  ::InflateRect(&own, -3, -3);
  return own.left >= full.left && own.top >= full.top && own.right <= full.right && own.bottom <= full.bottom;
}

void CKestruneDlg::UpdateBackgroundLevel() {
  int level = m_fullscreenOn ? 1 : 2;
  if (m_exclusiveCovered || IsCoveredByFullscreen()) level = m_presentationFlag == 1 ? 1 : 0;
  CBkgActivityController::GetInstance()->SetLevel(level);
}
