// The export-to-devices dialog follows devices that come and go while it
// is open: a burst of device changes looks for devices once.
#include "export/handy/CExportToHandy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/devices/DeviceChange.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/export/devices/DevicePluginTestSupport.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

using HandyDlg = CExportToHandy;
using lumira::test::CountLines;
using lumira::test::PluginLog;

// Operates the export-to-devices dialog through window messages while it is open and checks how it
// follows devices, settings and buttons. ScriptedBox calls onShown inside DoModal; the lambda
// sends the clicks, stores what it sees in locals and ends with Cancel so that DoModal returns and
// the checks can follow. The device is a test plug-in, steered by environment variables set before
// the dialog is made. It writes a log into the test's own folder, so counting log lines tells how
// often it was loaded or asked.
TEST(CExportToHandy, ABurstOfDeviceChangesLooksForDevicesOnce) {
  lumira::test::TempDir folder;
  lumira::test::ScopedEnv log{"LUMIRA_TEST_PLUGIN_LOG", folder.file("plugin.log")};
  const auto loads = [&folder] { return CountLines(PluginLog(folder), "init"); };
  // Counts taken at each stage; only their differences matter, because opening the dialog already
  // loads the plug-ins.
  int opened = 0, afterUpdate = 0, afterBurst = 0, afterOther = 0;
  ui_test::ScriptedBox<HandyDlg> dialog(nullptr);
  dialog.onShown = [&](HandyDlg& self) {
    opened = loads();
    // SendMessage returns after the click has been handled, so the lines added here are the cost
    // of exactly one rescan.
    self.SendMessage(WM_COMMAND, MAKEWPARAM(HandyDlg::kRescan, BN_CLICKED), 0);
    afterUpdate = loads();
    for (WPARAM event : {DBT_DEVICEARRIVAL, DBT_DEVICEARRIVAL, DBT_DEVICEREMOVECOMPLETE, DBT_CONFIGCHANGED})
      EXPECT_EQ(self.SendMessage(WM_DEVICECHANGE, event, 0), 1);
    EXPECT_EQ(loads(), afterUpdate) << "the rescan waits for the burst to be read";
    // The rescan asked for by the burst waits in the message queue and runs here.
    lumira::test::PumpMessages();
    afterBurst = loads();
    self.SendMessage(WM_DEVICECHANGE, 0x0007, 0);  // another kind of change
    lumira::test::PumpMessages();
    afterOther = loads();
    self.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  };
  dialog.DoModal();
  // Has to hold first: with no lines for a rescan, the next comparison would pass as 0 = 0.
  ASSERT_GT(afterUpdate, opened) << "the Update button reads the plug-ins again";
  // If opening logged 1 line and Update made it 2, the burst must end at 3; a rescan for each
  // change would end at 6.
  EXPECT_EQ(afterBurst - afterUpdate, afterUpdate - opened) << "four changes, one rescan";
  EXPECT_EQ(afterOther, afterBurst);
}

TEST(CExportToHandy, PropertiesAskTheChosenPlayerAndAreOffWithoutADevice) {
  lumira::test::TempDir folder;
  lumira::test::ScopedEnv log{"LUMIRA_TEST_PLUGIN_LOG", folder.file("plugin.log")};
  // Each flag starts opposite to what is expected, so a lambda that never ran fails both checks.
  bool onForPlayer = false, onForNone = true;
  ui_test::ScriptedBox<HandyDlg> dialog(nullptr);
  // CB_SELECTSTRING with -1 searches from the top for an entry that begins with the text, so a
  // prefix is enough. Selecting by message sends no CBN_SELCHANGE, so it is sent by hand;
  // otherwise the dialog would not learn of the new choice.
  const auto choose = [](HandyDlg& self, const char* start) {
    self.SendDlgItemMessage(HandyDlg::kDeviceCombo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(start));
    self.SendMessage(WM_COMMAND, MAKEWPARAM(HandyDlg::kDeviceCombo, CBN_SELCHANGE), 0);
  };
  dialog.onShown = [&](HandyDlg& self) {
    choose(self, "WMD2: Test player");
    onForPlayer = self.GetDlgItem(HandyDlg::kProperties)->IsWindowEnabled();
    self.SendMessage(WM_COMMAND, MAKEWPARAM(HandyDlg::kProperties, BN_CLICKED), 0);
    choose(self, "-- No external device");
    onForNone = self.GetDlgItem(HandyDlg::kProperties)->IsWindowEnabled();
    self.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  };
  dialog.DoModal();
  EXPECT_TRUE(onForPlayer);
  EXPECT_FALSE(onForNone);
  // One line for one click: choosing the player must not ask for its properties by itself.
  EXPECT_EQ(CountLines(PluginLog(folder), "properties"), 1);
}

// The plug-in's dialog runs its own modal loop inside the Properties
// click; a timer of the export dialog reads it there and presses its OK.
std::vector<std::string> g_handyPropertiesLines;

// Called on each timer tick, so a tick that comes before the plug-in's dialog or its list exists
// just returns and leaves the work to the next. A timer procedure gets no pointer of the caller's,
// so the lines go out through the global.
void CALLBACK HandyReadAndCloseProperties(HWND, UINT, UINT_PTR, DWORD) {
  HWND shown = ::FindWindow(nullptr, "Device Properties");
  HWND list = shown ? ::GetDlgItem(shown, 2000) : nullptr;
  if (!list) return;
  g_handyPropertiesLines.clear();
  for (LRESULT i = 0, n = ::SendMessage(list, LB_GETCOUNT, 0, 0); i < n; ++i) {
    // LB_GETTEXT is not told the buffer's size, so a listed line has to stay below 128 characters.
    char text[128] = {};
    ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    g_handyPropertiesLines.emplace_back(text);
  }
  ::SendMessage(::GetDlgItem(shown, IDOK), BM_CLICK, 0, 0);
}

TEST(CExportToHandy, PropertiesShowThePluginsOwnDialog) {
  lumira::test::TempDir folder;
  lumira::test::ScopedEnv log{"LUMIRA_TEST_PLUGIN_LOG", folder.file("plugin.log")};
  lumira::test::ScopedEnv withDialog{"LUMIRA_TEST_PLUGIN_DIALOG", "1"};
  // The global outlives a test, so lines from an earlier run must not count for this one.
  g_handyPropertiesLines.clear();
  ui_test::ScriptedBox<HandyDlg> dialog(nullptr);
  dialog.onShown = [&](HandyDlg& self) {
    self.SendDlgItemMessage(HandyDlg::kDeviceCombo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>("WMD2: Test player"));
    self.SendMessage(WM_COMMAND, MAKEWPARAM(HandyDlg::kDeviceCombo, CBN_SELCHANGE), 0);
    ::SetTimer(self.m_hWnd, 77, 20, &HandyReadAndCloseProperties);
    // Returns only after the plug-in's dialog has closed. The timer therefore has to be started
    // before this click and stopped after it; without it nobody would press OK and the call would
    // not come back.
    self.SendMessage(WM_COMMAND, MAKEWPARAM(HandyDlg::kProperties, BN_CLICKED), 0);
    ::KillTimer(self.m_hWnd, 77);
    self.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  };
  dialog.DoModal();
  EXPECT_EQ(g_handyPropertiesLines, std::vector<std::string>{"plug-in facts"});
  EXPECT_EQ(CountLines(PluginLog(folder), "dialog 1"), 1) << "closed with OK";
}

// A player listed but pulled out before it opens is not left chosen: the
// dialog falls back to "no device" and Run is off.
TEST(CExportToHandy, APlayerThatCannotBeOpenedLeavesNothingChosen) {
  lumira::test::TempDir folder;
  lumira::test::ScopedEnv log{"LUMIRA_TEST_PLUGIN_LOG", folder.file("plugin.log")};
  lumira::test::ScopedEnv gone{"LUMIRA_TEST_PLUGIN_GONE", "1"};
  std::string chosen;
  bool runOn = true;
  ui_test::ScriptedBox<HandyDlg> dialog(nullptr);
  dialog.onShown = [&](HandyDlg& self) {
    self.SendDlgItemMessage(HandyDlg::kDeviceCombo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>("WMD2: Test player"));
    self.SendMessage(WM_COMMAND, MAKEWPARAM(HandyDlg::kDeviceCombo, CBN_SELCHANGE), 0);
    CString text;
    // Reads the entry the combo box shows after the failed opening, not the one asked for above.
    self.GetDlgItemText(HandyDlg::kDeviceCombo, text);
    chosen = text.str();
    runOn = self.GetDlgItem(IDOK)->IsWindowEnabled();
    // A WM_COMMAND sent directly reaches the dialog even when the button is disabled, so this
    // tests the handler as well. Had it accepted, DoModal would return IDOK and not the Cancel
    // that follows.
    self.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    self.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "Run sends nowhere";
  EXPECT_EQ(chosen, "-- No external device is selected --");
  EXPECT_FALSE(runOn);
}

TEST(CExportToHandy, TheSizeSpinsStepTheirEditsWithinTheirRange) {
  lumira::test::TempDir folder;
  lumira::test::ScopedEnv log{"LUMIRA_TEST_PLUGIN_LOG", folder.file("plugin.log")};
  LPARAM low = 0, high = 0;
  std::string width, height;
  ui_test::ScriptedBox<HandyDlg> dialog(nullptr);
  dialog.onShown = [&](HandyDlg& self) {
    // UDM_GETRANGE32 returns nothing useful itself; it writes the lower end through the first
    // pointer and the upper end through the second.
    int first = 0, last = 0;
    self.SendDlgItemMessage(HandyDlg::kWidthSpin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&first),
                            reinterpret_cast<LPARAM>(&last));
    low = first, high = last;
    self.SendDlgItemMessage(HandyDlg::kWidthSpin, UDM_SETPOS32, 0, 1024);
    // 20000 lies above the upper end, so the position is held there and the edit reads 10000.
    self.SendDlgItemMessage(HandyDlg::kHeightSpin, UDM_SETPOS32, 0, 20000);
    CString text;
    // The text comes from the edit, not from the spin, so it also shows that the two are linked.
    self.GetDlgItemText(HandyDlg::kWidthEdit, text);
    width = text.str();
    self.GetDlgItemText(HandyDlg::kHeightEdit, text);
    height = text.str();
    self.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  };
  dialog.DoModal();
  EXPECT_EQ(low, HandyDlg::kSmallestSide);
  EXPECT_EQ(high, HandyDlg::kLargestSide);
  EXPECT_EQ(width, "1024") << "the spin writes its edit";
  EXPECT_EQ(height, "10000") << "beyond the range the spin stops at its end";
}

// Who chose "Don't show this dialog again" gets the export at once, on the
// device and folder of last time; when that device is gone the dialog
// stays for a choice. Either way no searching box is left over it.
TEST(CExportToHandy, ASkippedDialogRunsAtOnceWithTheLastChoicesWhileTheirDeviceIsThere) {
  struct Row {
    const char* savedEntry;
    bool runsAtOnce;
  };
  for (const Row& row : std::vector<Row>{{"WMD2: Test player", true}, {"WMD2: A player never plugged in", false}}) {
    SCOPED_TRACE(row.savedEntry);
    lumira::test::TempDir folder;
    lumira::test::ScopedEnv log{"LUMIRA_TEST_PLUGIN_LOG", folder.file("plugin.log")};
    // Stores the remembered choices as an earlier dialog would have left them. With skip at 1 the
    // next dialog tries to run without being shown; with 0 that is switched off and the folder is
    // emptied.
    const auto write = [](int skip, const char* entry) {
      CRVIniFile settings;
      GetConfigurationManager()->GetUserSettings(settings);
      settings.WriteInt("CameraImport", "HandySelected", skip);
      settings.WriteString("CameraImport", "HandyExport", entry);
      settings.WriteString("CameraImport", "HandyPath", skip ? "Music\\Holiday" : "");
      settings.WriteInt("CameraImport", "HandyImgXRes", 640);
      settings.Flush();
    };
    write(1, row.savedEntry);
    // overlayLeft starts as true, so only a look at the dialog after the search can clear it.
    bool shown = false, enabledAfterSearch = false, overlayLeft = true;
    ui_test::ScriptedBox<HandyDlg> dialog(nullptr);
    dialog.onShown = [&](HandyDlg& self) {
      shown = true;
      // Searches once more from inside the open dialog; the two lines below then see whether the
      // searching box has enabled the dialog again and gone.
      self.SendMessage(WM_COMMAND, MAKEWPARAM(HandyDlg::kRescan, BN_CLICKED), 0);
      enabledAfterSearch = self.IsWindowEnabled();
      overlayLeft = self.GetProgressOverlay() != nullptr;
      self.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    };
    const INT_PTR answer = dialog.DoModal();
    // The settings outlast the dialog; left at 1, a later dialog could close by itself before its
    // onShown runs.
    write(0, "");
    if (row.runsAtOnce) {
      EXPECT_EQ(answer, IDOK);
      EXPECT_FALSE(shown) << "nothing to choose";
      // An index into the devices found; a value below 0 would mean that the export has no device
      // to go to.
      EXPECT_GE(dialog.GetChosenDevice(), 0);
      EXPECT_EQ(dialog.GetTargetPath(), "Music\\Holiday");
      EXPECT_EQ(dialog.GetSettings().width, 640);
    } else {
      EXPECT_EQ(answer, IDCANCEL);
      EXPECT_TRUE(shown);
      EXPECT_TRUE(enabledAfterSearch) << "the searching box gives the dialog back";
      EXPECT_FALSE(overlayLeft);
    }
  }
}

}  // namespace
