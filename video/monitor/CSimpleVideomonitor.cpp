/*
 * Runs a dialog whose client area is filled by one preview window, which other code fetches
 * through a file-wide pointer. OnInitDialog takes over the template's control and publishes it;
 * WM_DESTROY or the destructor withdraws it. Cancelling only hides the dialog, so ShowInFront can
 * bring the same window back.
 */
#include "video/monitor/CSimpleVideomonitor.h"

#include "engine/core/CVideoEngine.h"
#include "engine/thread/CVideoEngineThread.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;

CAnimateWnd* g_simplePreview = nullptr;

}  // namespace

CSimpleVideomonitor::CSimpleVideomonitor(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
  SetHelpName("SimpleVideoMonitor");
}

CSimpleVideomonitor::~CSimpleVideomonitor() {
  // The comparison leaves the pointer alone when it names another dialog's preview.
  if (g_simplePreview == &m_preview) g_simplePreview = nullptr;
  if (m_preview.GetSafeHwnd()) m_preview.DestroyWindow();
  // Destroyed here, while m_preview and this class's WindowProc still exist to take the closing
  // messages.
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CSimpleVideomonitor::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  // If the control cannot be taken over, the dialog still opens, but no preview is published.
  if (m_preview.SubclassDlgItem(kPreviewId, this)) {
    m_preview.Attach(this, 1);
    m_preview.ShowWindow(SW_SHOW);
    FillClientArea();
    g_simplePreview = &m_preview;
  }
  return TRUE;
}

void CSimpleVideomonitor::ShowInFront(int priority) {
  if (!GetSafeHwnd()) return;
  ShowWindow(SW_SHOW);
  SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  m_preview.SetPriority(priority);
  m_preview.Activate();
  m_preview.UpdateVisibility();
  // The picture on show was rendered before this window took it.
  if (CVideoEngine* engine = CVideoEngineThread::GetEngine()) {
    engine->SetRedraw();
    CVideoEngineThread::Wake();
  }
}

void CSimpleVideomonitor::OnCancel() {
  ShowWindow(SW_HIDE);
  m_preview.UpdateVisibility();
}

// Does nothing until both windows exist, since a WM_SIZE can arrive before the preview is
// attached.
void CSimpleVideomonitor::FillClientArea() {
  if (!GetSafeHwnd() || !m_preview.GetSafeHwnd()) return;
  RECT client{};
  GetClientRect(&client);
  m_preview.MoveWindow(&client, FALSE);
}

LRESULT CSimpleVideomonitor::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY && g_simplePreview == &m_preview) g_simplePreview = nullptr;
  // The preview hands its keys to the window; Escape closes it as a
  // dialog's Escape does.
  if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
    OnCancel();
    return 0;
  }
  const LRESULT result = CTessoDlg::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE) FillClientArea();
  return result;
}

CAnimateWnd* GetSimplePreviewWindow() { return g_simplePreview; }
