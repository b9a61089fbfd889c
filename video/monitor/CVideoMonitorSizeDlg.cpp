#include "video/monitor/CVideoMonitorSizeDlg.h"

#include "platform/mfc/DataExchange.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;
using D = CVideoMonitorSizeDlg;

void EnsureTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, D::kTemplateId)) return;
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  d.cx = 160, d.cy = 70;
  d.title = "Customize slideshow monitor...";
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  const DWORD edit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_NUMBER;
  const DWORD spin = WS_VISIBLE | UDS_ARROWKEYS | UDS_SETBUDDYINT | UDS_ALIGNRIGHT;
  d.items = {
      TemplateItem("Button", WS_VISIBLE | BS_GROUPBOX, 7, 7, 146, 34, -1, "Size"),
      TemplateItem("Edit", edit, 16, 20, 46, 13, D::kWidthEdit, ""),
      TemplateItem(UPDOWN_CLASS, spin, 62, 20, 10, 13, D::kWidthSpin, ""),
      TemplateItem("Static", WS_VISIBLE | SS_CENTER, 74, 22, 10, 10, -1, "x"),
      TemplateItem("Edit", edit, 86, 20, 46, 13, D::kHeightEdit, ""),
      TemplateItem(UPDOWN_CLASS, spin, 132, 20, 10, 13, D::kHeightSpin, ""),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 55, 49, 50, 14, IDOK, "OK"),
  };
  table.Register(ResourceTable::Kind::Dialog, D::kTemplateId, d.Build());
}

}  // namespace

CVideoMonitorSizeDlg::CVideoMonitorSizeDlg(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
  EnsureTemplate();
  SetHelpName("VideoMonitorDlgSize");
}

BOOL CVideoMonitorSizeDlg::OnInitDialog() {
  const BOOL result = CTessoDlg::OnInitDialog();
  const struct {
    int spin, edit, value;
  } spins[] = {{kWidthSpin, kWidthEdit, SizeWidth}, {kHeightSpin, kHeightEdit, SizeHeight}};
  for (const auto& s : spins) {
    CWnd* spin = GetDlgItem(s.spin);
    if (!spin) continue;
    spin->SendMessage(UDM_SETRANGE32, kMinimum, kMaximum);
    spin->SendMessage(UDM_SETPOS32, 0, static_cast<LPARAM>(LOWORD(static_cast<DWORD>(s.value))));
    if (CWnd* edit = GetDlgItem(s.edit)) spin->SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit->m_hWnd), 0);
  }
  return result;
}

void CVideoMonitorSizeDlg::DoDataExchange(CDataExchange* dx) {
  CTessoDlg::DoDataExchange(dx);
  DDX_Text(dx, kWidthEdit, SizeWidth);
  DDV_MinMaxInt(dx, SizeWidth, kMinimum, kMaximum);
  DDX_Text(dx, kHeightEdit, SizeHeight);
  DDV_MinMaxInt(dx, SizeHeight, kMinimum, kMaximum);
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_video_monitor_CVideoMonitorSizeDlg();
void DialogTemplateBuilder_video_monitor_CVideoMonitorSizeDlg() { EnsureTemplate(); }
