#include "app/sysinfo/CSystemMonitorDlg.h"

#include "app/sysinfo/SystemInformation.h"
#include "platform/user/ResourceTable.h"
#include "ui/dialogs/IDialogApplication.h"

namespace {

using lumira::user::ResourceTable;

constexpr int kUnnamed = 0xFFFF;

}  // namespace

CSystemMonitorDlg::CSystemMonitorDlg(CWnd* parent) : CTessoDlg(kTemplateId, parent) {
  SetHelpName("SystemMonitor");
}

CSystemMonitorDlg::CSystemMonitorDlg(CWnd* parent, CCpuUsageMeter::Source source)
    : CTessoDlg(kTemplateId, parent), m_meter(std::move(source)) {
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
