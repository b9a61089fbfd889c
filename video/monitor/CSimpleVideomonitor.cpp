#include "video/monitor/CSimpleVideomonitor.h"

#include "engine/core/CVideoEngine.h"
#include "engine/thread/CVideoEngineThread.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;

CAnimateWnd* g_simplePreview = nullptr;

void EnsureSimpleMonitorTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CSimpleVideomonitor::kTemplateId)) return;
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT;
  d.cx = 240, d.cy = 180;
  d.title = "Preview";
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  d.items = {
      TemplateItem("Static", WS_VISIBLE | SS_BLACKRECT, 0, 0, 240, 180, CSimpleVideomonitor::kPreviewId, ""),
  };
  table.Register(ResourceTable::Kind::Dialog, CSimpleVideomonitor::kTemplateId, d.Build());
}

}  // namespace

CSimpleVideomonitor::CSimpleVideomonitor(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
  EnsureSimpleMonitorTemplate();
  SetHelpName("SimpleVideoMonitor");
}

CSimpleVideomonitor::~CSimpleVideomonitor() {
  if (g_simplePreview == &m_preview) g_simplePreview = nullptr;
  if (m_preview.GetSafeHwnd()) m_preview.DestroyWindow();
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CSimpleVideomonitor::OnInitDialog() {
  CTessoDlg::OnInitDialog();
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

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_video_monitor_CSimpleVideomonitor();
void DialogTemplateBuilder_video_monitor_CSimpleVideomonitor() { EnsureSimpleMonitorTemplate(); }
