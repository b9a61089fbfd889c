// A device's properties reach the user as the plug-in's dialog, which the
// program runs for it: the device's facts land in the dialog's lists,
// texts, check boxes and bars, and only OK answers that it was seen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/IRvP_WmDevice/CRvWMDevice.h"
#include "foundation/threads/CUserInterfaceCallback.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/export/devices/WmDeviceTree.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "ui/dialogs/CHostedDialog.h"

namespace {

using lumira::test::ListedPlayers;
using lumira::test::WmDeviceTree;

// A copy of what the dialog showed, taken while its windows exist, so the test can check it after
// the dialog has closed. The -1 positions and limits mark values that were not read.
struct PropertiesShown {
  CString caption, total, free;
  std::vector<std::string> device, storage, status;
  int spacePos = -1, spaceHigh = -1, batteryPos = -1, batteryHigh = -1;
  bool spaceOn = false, batteryOn = false;
  std::vector<UINT> checks;
};

// Reads the list box row by row in display order; an empty list gives an empty vector.
std::vector<std::string> PropertiesLines(CDialog& dialog, int id) {
  std::vector<std::string> lines;
  const LRESULT count = dialog.SendDlgItemMessage(id, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[256] = {};
    dialog.SendDlgItemMessage(id, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    lines.emplace_back(text);
  }
  return lines;
}

// The program's side: runs the plug-in's dialog and reads it as shown.
class PropertiesHost : public CUserInterfaceCallback {
 public:
  void SetPosition(int) override {}
  BOOL Continue() override { return TRUE; }
  // Counts plain text boxes, so the test can tell that the device used the hosted dialog instead.
  int MessageBox(LPCSTR) override {
    ++texts;
    return 1;
  }
  // Called from inside the device's ShowDeviceInfo. DoModal blocks until the dialog closes, so the
  // onShown callback has to read the controls and also close it; the dialog's answer then goes
  // back to the plug-in.
  INT_PTR RunHostedDialog(const THostedDialog& content) override {
    ui_test::ScriptedBox<CHostedDialog> dialog(content, nullptr);
    dialog.onShown = [this](CHostedDialog& self) {
      self.GetWindowText(shown.caption);
      self.GetDlgItemText(3003, shown.total);
      self.GetDlgItemText(3002, shown.free);
      shown.device = PropertiesLines(self, 2000);
      shown.storage = PropertiesLines(self, 2001);
      shown.status = PropertiesLines(self, 2002);
      shown.spacePos = static_cast<int>(self.SendDlgItemMessage(3000, PBM_GETPOS, 0, 0));
      // With FALSE, PBM_GETRANGE returns the upper limit of the bar; TRUE would return the lower
      // one.
      shown.spaceHigh = static_cast<int>(self.SendDlgItemMessage(3000, PBM_GETRANGE, FALSE, 0));
      shown.spaceOn = self.GetDlgItem(3000)->IsWindowEnabled();
      shown.batteryPos = static_cast<int>(self.SendDlgItemMessage(3001, PBM_GETPOS, 0, 0));
      shown.batteryHigh = static_cast<int>(self.SendDlgItemMessage(3001, PBM_GETRANGE, FALSE, 0));
      shown.batteryOn = self.GetDlgItem(3001)->IsWindowEnabled();
      // The order of the ids fixes the order of the expected vector: the battery check box comes
      // first.
      for (int id : {3004, 3005, 3006}) shown.checks.push_back(self.IsDlgButtonChecked(id));
      // OK is pressed through its real button, which closes the dialog within the call. Cancel is
      // posted instead, so the modal loop handles it after this callback has returned.
      if (closeWithOk)
        ::SendMessage(self.GetDlgItem(IDOK)->m_hWnd, BM_CLICK, 0, 0);
      else
        self.PostMessage(WM_COMMAND, IDCANCEL, 0);
    };
    return dialog.DoModal();
  }
  bool closeWithOk = true;
  PropertiesShown shown;
  int texts = 0;
};

TEST(DevicePropertiesDialog, TheDevicesFactsFillThePluginsDialogAndOnlyOkAnswersOne) {
  // The two rows vary the battery and the closing button together. A battery of 60 puts the
  // enabled bar at 60; an untold one leaves the bar disabled and full at 100. The answer follows
  // the button: OK gives RVP_OK, Cancel RVP_FAILED.
  const struct {
    const char* what;
    int battery;  // -1: the device tells none
    bool ok;
    int batteryPos;
    bool batteryOn;
    int32_t answer;
  } rows[] = {
      {"a player at 60 %, closed with OK", 60, true, 60, true, RVP_OK},
      {"no battery told, closed with Cancel", -1, false, 100, false, RVP_FAILED},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    auto tree = std::make_shared<WmDeviceTree>();
    tree->AddStorage("Internal storage");
    tree->formats = {0x3009};
    tree->battery = row.battery;
    ListedPlayers players;
    // The key must equal the device's name below, as that is how the fake list pairs a device with
    // its tree.
    players.trees["Walkman"] = tree;
    CRvWMDevice device({"Walkman", ""}, players);
    device.MarkAlive();
    PropertiesHost host;
    host.closeWithOk = row.ok;
    // Has to come before ShowDeviceInfo, since this callback is the way the device reaches the
    // host that runs its dialog.
    device.SetProgressCallback(&host);
    EXPECT_EQ(device.ShowDeviceInfo(), row.answer);
    const PropertiesShown& shown = host.shown;
    EXPECT_EQ(host.texts, 0) << "a dialog, not a text box";
    EXPECT_EQ(shown.caption, CString("Device Properties"));
    EXPECT_EQ(shown.device, (std::vector<std::string>{"audio playback", "on-board storage"}));
    EXPECT_EQ(shown.storage,
              (std::vector<std::string>{"Folder in root", "Files in root", "Folder in Folder", "Files in Folder"}));
    EXPECT_EQ(shown.status, std::vector<std::string>{"ready state"});
    // The fake storage holds 1,000 bytes of which 250 are free.
    EXPECT_EQ(shown.total, CString("0 MByte"));
    // Both amounts are far below one megabyte, so the texts show 0 while the bar keeps the exact
    // bytes.
    EXPECT_EQ(shown.free, CString("0 MByte"));
    EXPECT_EQ(shown.spaceHigh, 1000);
    // The bar shows used space, not free space: 1000 - 250 = 750.
    EXPECT_EQ(shown.spacePos, 750);
    EXPECT_TRUE(shown.spaceOn);
    EXPECT_EQ(shown.batteryHigh, 100);
    EXPECT_EQ(shown.batteryPos, row.batteryPos);
    EXPECT_EQ(shown.batteryOn, row.batteryOn);
    // The first check box tells whether a battery level is known: 60 checks it, -1 does not.
    const UINT batteryCheck = row.battery >= 0 ? BST_CHECKED : BST_UNCHECKED;
    EXPECT_EQ(shown.checks, (std::vector<UINT>{batteryCheck, BST_UNCHECKED, BST_UNCHECKED}));
  }
}

}  // namespace
