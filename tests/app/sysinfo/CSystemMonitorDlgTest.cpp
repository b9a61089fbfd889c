// The system monitor: the load of counters the test controls, refreshed by
// its timer, the texts that stay "---" here, and the machine's description.
#include <gtest/gtest.h>

#include "app/sysinfo/CSystemMonitorDlg.h"
#include "platform/user/User.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

using ScriptedMonitor = ui_test::ScriptedBox<CSystemMonitorDlg>;

TEST(CSystemMonitorDlg, ShowsTheLoadOfEachRefreshAndEndsWithItsButtons) {
  const struct {
    const char* what;
    int button;
    bool counters;
    const char* cpu;
  } cases[] = {
      {"a quarter busy, OK", IDOK, true, "25.0%"},
      {"Cancel", IDCANCEL, true, "25.0%"},
      {"no counters: -1.0 as the meter answers", IDOK, false, "-1.0%"},
  };
  for (const auto& c : cases) {
    int reads = 0;
    auto source = [&](platform::ProcessorTimes& times) {
      if (!c.counters) return false;
      // Each reading 400 ticks later, 300 of them idle.
      times.total = 1000 + 400 * static_cast<uint64_t>(reads);
      times.idle = 500 + 300 * static_cast<uint64_t>(reads);
      ++reads;
      return true;
    };
    ScriptedMonitor dialog(nullptr, source);
    EXPECT_EQ(dialog.GetHelpName(), CString("SystemMonitor"));
    CString before, cpu, gdi, user, machine, caption;
    dialog.onShown = [&](CSystemMonitorDlg& self) {
      self.GetWindowText(caption);
      self.GetDlgItemText(CSystemMonitorDlg::kCpuTextId, before);
      self.SendMessage(WM_TIMER, CSystemMonitorDlg::kRefreshTimer, 0);
      self.GetDlgItemText(CSystemMonitorDlg::kCpuTextId, cpu);
      self.GetDlgItemText(CSystemMonitorDlg::kGdiTextId, gdi);
      self.GetDlgItemText(CSystemMonitorDlg::kUserTextId, user);
      self.GetDlgItemText(CSystemMonitorDlg::kMachineTextId, machine);
      ::SendMessage(self.GetDlgItem(c.button)->m_hWnd, BM_CLICK, 0, 0);
    };
    EXPECT_EQ(dialog.DoModal(), c.button) << c.what;
    EXPECT_EQ(caption, CString("System monitor")) << c.what;
    EXPECT_EQ(before, CString("---")) << c.what << ": nothing before the first refresh";
    EXPECT_EQ(cpu, CString(c.cpu)) << c.what;
    EXPECT_EQ(gdi, CString("---")) << c.what;
    EXPECT_EQ(user, CString("---")) << c.what;
    EXPECT_NE(machine.Find(" MB"), -1) << c.what << ": " << machine;
  }
}

TEST(CSystemMonitorDlg, DescribesTheMachineAndTheProgram) {
  const CString text = CSystemMonitorDlg::DescribeMachine("Lumira", "1.0.0.466");
  EXPECT_NE(text.Find("processors"), -1) << text;
  EXPECT_NE(text.Find("MHz"), -1) << text;
  EXPECT_NE(text.Find("Lumira 1.0.0.466"), -1) << text;
}

}  // namespace
