#include "video/monitor/CSimpleVideomonitor.h"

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

void CSimpleVideomonitor::FillClientArea() {
  if (!GetSafeHwnd() || !m_preview.GetSafeHwnd()) return;
  RECT client{};
  GetClientRect(&client);
  m_preview.MoveWindow(&client, FALSE);
}

LRESULT CSimpleVideomonitor::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY && g_simplePreview == &m_preview) g_simplePreview = nullptr;
  const LRESULT result = CTessoDlg::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE) FillClientArea();
  return result;
}

CAnimateWnd* GetSimplePreviewWindow() { return g_simplePreview; }
