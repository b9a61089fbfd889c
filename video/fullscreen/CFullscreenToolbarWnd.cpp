/*
 * Creates a bar's window as a child of the full-screen view, loads its skin pictures and lets the
 * derived class add its controls. CreateBar needs its order: the window comes first, the loaded
 * pictures give the size, and the controls follow last. Afterwards mouse moves over the bar are
 * passed on to the view, and video refreshes go to the derived class's OnRefresh while the window
 * exists.
 */
#include "video/fullscreen/CFullscreenToolbarWnd.h"

#include <algorithm>
#include <cstdlib>

#include "gfx/dib/CRV_DIB.h"
#include "playback/service/IPlaybackWindow.h"
#include "platform/user/User.h"
#include "video/fullscreen/CFullscreenWnd.h"
#include "video/fullscreen/FullscreenSettings.h"

namespace {

LPCSTR BarClass() {
  static const LPCSTR name = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
  return name;
}

}  // namespace

CFullscreenToolbarWnd::CFullscreenToolbarWnd(CFullscreenWnd& owner) : CEmbeddedBitmapWnd(&owner), m_owner(owner) {}

CFullscreenToolbarWnd::~CFullscreenToolbarWnd() {
  // The derived part is already gone here, so messages sent during the destruction reach this
  // class's WindowProc and not an override.
  if (GetSafeHwnd()) DestroyWindow();
}

bool CFullscreenToolbarWnd::CreateBar(const char* name, UINT id) {
  if (!CreateEx(0, BarClass(), name, WS_CHILD | WS_CLIPCHILDREN, RECT{0, 0, 1, 1}, &m_owner, id)) return false;
  if (!Load(name, true)) return false;
  UpdateHeight();
  const CRV_DIB* background = GetImage(1);
  MoveWindow(0, 0, background->GetWidth(), m_height, FALSE);
  SetupStretch(ControlSection().GetString(), "");
  CreateControls();
  return true;
}

LRESULT CFullscreenToolbarWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CEmbeddedBitmapWnd::WindowProc(message, wParam, lParam);
  if (message == WM_MOUSEMOVE && GetSafeHwnd() && m_owner.GetSafeHwnd()) {
    // The point is relative to the bar and goes through screen coordinates into the view's: with
    // the bar's top at 1020 in the view, y 5 becomes 1025.
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ClientToScreen(GetSafeHwnd(), &at);
    m_owner.ScreenToClient(&at);
    m_owner.OnMouseMoveAt(static_cast<UINT>(wParam), at);
  }
  return result;
}

void CFullscreenToolbarWnd::OnVideoRefresh(int value) {
  if (GetSafeHwnd()) OnRefresh(static_cast<unsigned>(value));
}

void CFullscreenToolbarWnd::GetBitmapNames(CString& background, CString& second, CString&, CString&, CString&,
                                           CString& sixth, CString& extension) {
  background = GetSkinName() + "1";
  second = GetSkinName() + "2";
  sixth = GetSkinName() + "MO";
  extension = "png";
}

CString CFullscreenToolbarWnd::ControlSection() const { return GetSkinName() + "Wnd"; }

void CFullscreenToolbarWnd::UpdateHeight() {
  // A bitmap stored top-down can report a negative height, so the sign is dropped. Without a
  // picture the last height stays.
  if (const CRV_DIB* background = GetImage(1)) m_height = std::abs(background->GetHeight());
}

int CFullscreenToolbarWnd::TriggerHeight() const {
  return std::min(fullscreen_settings::Get(fullscreen_settings::kMouseTargetSize), m_height);
}

void CFullscreenToolbarWnd::MainCommand(UINT id) {
  if (HWND main = playback::GetWindowHandle()) ::PostMessage(main, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}
