#include "app/sysinfo/CSystemMonitorDlg.h"

#include "app/sysinfo/SystemInformation.h"
#include "platform/user/DialogTemplate.h"
#include "platform/user/ResourceTable.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/dialogs/TemplateItem.h"

namespace {

using lumira::user::ResourceTable;

constexpr int kUnnamed = 0xFFFF;

void EnsureTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, CSystemMonitorDlg::kTemplateId)) return;
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  d.cx = 220, d.cy = 96;
  d.title = "System monitor";
  d.pointSize = 8;
  d.face = "MS Sans Serif";
  const DWORD text = WS_VISIBLE | SS_LEFT;
  d.items = {
      TemplateItem("Static", text, 7, 8, 30, 10, kUnnamed, "CPU:"),
      TemplateItem("Static", text, 40, 8, 60, 10, CSystemMonitorDlg::kCpuTextId, "---"),
      TemplateItem("Static", text, 7, 20, 30, 10, kUnnamed, "GDI:"),
      TemplateItem("Static", text, 40, 20, 60, 10, CSystemMonitorDlg::kGdiTextId, "---"),
      TemplateItem("Static", text, 7, 32, 30, 10, kUnnamed, "User:"),
      TemplateItem("Static", text, 40, 32, 60, 10, CSystemMonitorDlg::kUserTextId, "---"),
      TemplateItem("Static", text, 7, 46, 206, 26, CSystemMonitorDlg::kMachineTextId, ""),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 104, 76, 52, 14, IDOK, "OK"),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 161, 76, 52, 14, IDCANCEL, "Cancel"),
  };
  table.Register(ResourceTable::Kind::Dialog, CSystemMonitorDlg::kTemplateId, d.Build());
}

}  // namespace

CSystemMonitorDlg::CSystemMonitorDlg(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
  EnsureTemplate();
  SetHelpName("SystemMonitor");
}

CSystemMonitorDlg::CSystemMonitorDlg(CWnd* parent, CCpuUsageMeter::Source source)
    : CTessoDlg(kTemplateId, parent), m_meter(std::move(source)) {
  EnsureTemplate();
  SetHelpName("SystemMonitor");
}

CSystemMonitorDlg::~CSystemMonitorDlg() { m_meter.Stop(); }

CString CSystemMonitorDlg::DescribeMachine(LPCSTR product, LPCSTR version) {
  CString os;
  DWORD major = 0, minor = 0, spMajor = 0, spMinor = 0;
  GetWindowsVersionName(os, major, minor, spMajor, spMinor);
  CString text;
  text.Format("%s, %d processors, %s %u MHz, %u MB\r\n%s, %s %s", GetProcessorArchitectureName().GetString(),
              GetProcessorCount(), GetProcessorVendor().GetString(), GetProcessorMHz(), GetPhysicalMemoryMB(false),
              os.GetString(), product ? product : "", version ? version : "");
  return text;
}

BOOL CSystemMonitorDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  IDialogApplication* application = GetDialogApplication();
  const CString product = application ? application->GetProductName() : CString();
  const CString version = application ? application->GetVersionText() : CString();
  SetDlgItemText(kMachineTextId, DescribeMachine(product, version));
  m_timer = SetTimer(kRefreshTimer, kRefreshMs, nullptr);
  return TRUE;
}

void CSystemMonitorDlg::Refresh() {
  CString text;
  text.Format("%3.1lf%%", m_meter.GetUsage());
  SetDlgItemText(kCpuTextId, text);
}

LRESULT CSystemMonitorDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kRefreshTimer) Refresh();
  if (message == WM_DESTROY && m_timer) {
    const LRESULT result = CTessoDlg::WindowProc(message, wParam, lParam);
    KillTimer(m_timer);
    m_timer = 0;
    return result;
  }
  return CTessoDlg::WindowProc(message, wParam, lParam);
}

// Reached by the test that compares this layout with its generated template.
void DialogTemplateBuilder_app_sysinfo_CSystemMonitorDlg();
void DialogTemplateBuilder_app_sysinfo_CSystemMonitorDlg() { EnsureTemplate(); }
