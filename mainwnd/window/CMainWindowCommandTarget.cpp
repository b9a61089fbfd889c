#include "mainwnd/window/CMainWindowCommandTarget.h"

#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "platform/kernel/Errors.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCBaseListbox.h"

namespace {

constexpr UINT kMainWindowCommandTargetFileSearchCommand = 34068;

}  // namespace

CMainWindowCommandTarget::~CMainWindowCommandTarget() { Unregister(); }

void CMainWindowCommandTarget::Register() { s_current = this; }

void CMainWindowCommandTarget::Unregister() {
  if (s_current == this) s_current = nullptr;
}

HWND CMainWindowCommandTarget::GetMainWindowHandle() { return m_window.GetSafeHwnd(); }

HWND CMainWindowCommandTarget::GetVideoMonitor() { return m_window.GetVideoMonitor(); }

// Tab moves to the next list; other keys navigate in the active list, or in
// the explorer list while no active list is known. In full screen the list
// lies hidden behind the picture: Left and Right are the picture's previous
// and next.
void CMainWindowCommandTarget::OnListKey(UINT navigationKey, int, bool repeat) {
  if (navigationKey == VK_TAB) {
    m_window.ActivateNextList();
    return;
  }
  if ((navigationKey == VK_LEFT || navigationKey == VK_RIGHT) && m_window.IsFullscreen()) {
    m_window.StepActiveList(navigationKey == VK_LEFT);
    return;
  }
  CRV_RVTLCBaseListbox* list = nullptr;
  if (CTessoMain* controller = CTessoMain::GetInstance()) list = m_window.GetListbox(controller->GetActiveListId());
  if (!list) list = m_window.GetListbox(m_window.GetExplorerListId());
  if (list) list->OnNavigationKey(navigationKey, 0, 0, repeat);
}

void CMainWindowCommandTarget::OnVideomonitorEscape() {
  if (m_window.IsFullscreen()) m_window.SetFullscreen(0, 0);
}

void CMainWindowCommandTarget::PlaySelection() { m_window.StartStopSelected(); }

void CMainWindowCommandTarget::SelectNextDBSearchResult() { m_window.ShowSearchResult(false); }

void CMainWindowCommandTarget::SelectPrevDBSearchResult() { m_window.ShowSearchResult(true); }

// The shortcut acts as the menu's Database > Search.
void CMainWindowCommandTarget::OnRVDatabaseSearch() {
  if (m_window.GetSafeHwnd()) m_window.SendMessage(WM_COMMAND, MAKEWPARAM(kMainWindowCommandTargetFileSearchCommand, 0), 0);
}

void CMainWindowCommandTarget::OnSlideshowopts() { m_window.StartSlideshowDialog(); }

void CMainWindowCommandTarget::OnRotateLeft() { m_window.RotateSelectedPhotos(-90); }

void CMainWindowCommandTarget::OnRotateRight() { m_window.RotateSelectedPhotos(90); }
