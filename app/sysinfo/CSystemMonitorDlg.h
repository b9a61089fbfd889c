#pragma once
// The system monitor: the processor load, refreshed five times a second,
// and a line that describes the machine and the program. The free GDI and
// User resources of old systems do not exist here; their texts keep "---".

#include "app/sysinfo/CCpuUsageMeter.h"
#include "ui/dialogs/CTessoDlg.h"

class CSystemMonitorDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 949;
  static constexpr int kCpuTextId = 4768;
  static constexpr int kGdiTextId = 4766;
  static constexpr int kUserTextId = 4767;
  static constexpr int kMachineTextId = 4769;
  static constexpr UINT_PTR kRefreshTimer = 1;
  static constexpr UINT kRefreshMs = 200;

  explicit CSystemMonitorDlg(CWnd* parent);
  // A meter of the caller's (a test's counters).
  CSystemMonitorDlg(CWnd* parent, CCpuUsageMeter::Source source);
  ~CSystemMonitorDlg() override;

  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // One refresh, as the timer runs it.
  void Refresh();

  // "x64, 8 processors, GenuineIntel 2400 MHz, 16384 MB, Debian_GNU/Linux_12,
  // Lumira 1.0.0.466".
  static CString DescribeMachine(LPCSTR product, LPCSTR version);

 private:
  CCpuUsageMeter m_meter;
  UINT_PTR m_timer = 0;
};
