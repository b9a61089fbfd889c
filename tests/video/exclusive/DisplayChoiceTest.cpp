// The display identifiers of the settings, the names they give, and the
// adjust dialogs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/mfc/CWnd.h"
#include "platform/user/DisplayModes.h"
#include "platform/user/User.h"
#include "ui/dialogs/CRVTessoDialog.h"
#include "video/exclusive/CDisplayModeDialog.h"
#include "video/exclusive/CZTDirectDraw.h"
#include "video/exclusive/DeviceText.h"

namespace {

// Checks three things: the text form of a display identifier against its sixteen bytes, the name
// CZTDirectDraw gives for a stored mode, and what the adjust dialogs store when they end.
// ChooseDeviceAndMode blocks in a modal loop, so the dialog test posts a message to a Driver
// window first. The loop delivers that message, and the driver's work then reads the list, picks a
// row and presses a button from inside. The outcome is read from GetModeInfo once the call has
// returned.
TEST(DeviceText, WritesAndReadsTheFiveFields) {
  DeviceGuid guid{};
  for (int i = 0; i < 16; ++i) guid[i] = static_cast<BYTE>(0x10 * (i % 16) + i);
  const CString text = DeviceTextFromGuid(guid);
  // Bytes 8-15 are two little-endian words, not the bytes in their order.
  EXPECT_STREQ(text, "33221100-5544-7766-bbaa9988-ffeeddcc");
  DeviceGuid back{};
  ASSERT_TRUE(GuidFromDeviceText(text, &back));
  EXPECT_EQ(back, guid);
  const struct {
    const char* text;
    bool read;
  } rows[] = {{"1-2-3-4-5", true}, {"", false}, {"1-2-3-4", false}, {"x-2-3-4-5", false}};
  for (const auto& row : rows) EXPECT_EQ(GuidFromDeviceText(row.text, &back), row.read) << row.text;
  EXPECT_EQ(GuidForDisplayName("DP-1"), GuidForDisplayName("DP-1"));
  EXPECT_NE(GuidForDisplayName("DP-1"), GuidForDisplayName("DP-2"));
}

TEST(CZTDirectDraw, NamesTheDisplayOfAMode) {
  CZTDirectDraw directDraw(true, CZTDirectDraw::kSetupGroup);
  const struct {
    const char* device;
    bool known;
    const char* name;
  } rows[] = {{"", true, "- default -"}, {"1-2-3-4-5", false, ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.device);
    // The second row's identifier is well formed but belongs to no display. The size and depth
    // must still come out, and only the return value tells that no name was found.
    directDraw.SetMode({800, 600, 16, 0, row.device});
    int width = 0, height = 0, depth = 0;
    CString name;
    EXPECT_EQ(directDraw.GetModeAndDeviceName(&width, &height, &depth, &name), row.known);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_EQ(depth, 16);
    if (row.known) EXPECT_STREQ(name, row.name);
    EXPECT_STREQ(directDraw.GetModeInfo().device, row.device) << "the values travel unchanged";
  }
}

// Acts inside a dialog's modal loop.
class Driver : public CWnd {
 public:
  std::function<void(CRVTessoDialog&)> work;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP + 9) {
      if (CRVTessoDialog* dialog = CRVTessoDialog::GetTopModalDlg()) work(*dialog);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

std::vector<std::string> ListRows(CWnd& dialog) {
  std::vector<std::string> rows;
  // A failed count comes back as -1, so the loop does not run and the list reads as empty.
  const int count = static_cast<int>(dialog.SendDlgItemMessage(CDisplayChoiceDlg::kList, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // LB_GETTEXT is given no length, so this buffer has to be larger than the longest row; "1920 x
    // 1080 x  32bit" takes 20 characters.
    char text[64] = {};
    dialog.SendDlgItemMessage(CDisplayChoiceDlg::kList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    rows.emplace_back(text);
  }
  return rows;
}

TEST(CZTDirectDraw, AdjustOffersTheDisplaysModesAndOkTakesTheFirst) {
  std::vector<std::string> expected;
  // Modes of 14 bits or fewer are left out, and two spaces stand before the depth: 800 x 600 at 16
  // bits becomes "800 x 600 x  16bit".
  for (const auto& mode : lumira::user::DisplayModes(0))
    if (mode.bitsPerPixel > 14)
      expected.push_back(std::to_string(mode.width) + " x " + std::to_string(mode.height) + " x  " +
                         std::to_string(mode.bitsPerPixel) + "bit");
  // The second case selects row 2, so at least three modes must be there.
  ASSERT_GT(expected.size(), 2u);

  struct Row {
    const char* what;
    int select;  // -1: none
    UINT button;
    bool chosen;
    int mode;
  } rows[] = {{"OK without a row takes the first", -1, IDOK, true, 0},
              {"the third row", 2, IDOK, true, 2},
              {"Cancel changes nothing", 1, IDCANCEL, false, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CZTDirectDraw directDraw(true, CZTDirectDraw::kSetupGroup);
    // These values match no real mode, so a stored choice and an untouched one cannot be confused.
    directDraw.SetMode({1, 2, 3, 0, "keep"});
    std::vector<std::string> shown;
    Driver driver;
    driver.work = [&](CRVTessoDialog& dialog) {
      shown = ListRows(dialog);
      if (row.select >= 0) dialog.SendDlgItemMessage(CDisplayChoiceDlg::kList, LB_SETCURSEL, row.select, 0);
      dialog.SendMessage(WM_COMMAND, MAKEWPARAM(row.button, BN_CLICKED), 0);
    };
    ASSERT_TRUE(driver.CreateEx(0, AfxRegisterWndClass(0), "driver", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    // The message waits in the queue until the dialog's loop runs. Posted after
    // ChooseDeviceAndMode it would come too late, as that call returns only when the dialog has
    // ended.
    driver.PostMessage(WM_APP + 9);
    EXPECT_EQ(directDraw.ChooseDeviceAndMode(nullptr), row.chosen);
    driver.DestroyWindow();
    EXPECT_EQ(shown, expected) << "every kept mode in the display's order, duplicates too";
    const DirectDrawModeInfo info = directDraw.GetModeInfo();
    if (row.chosen) {
      // List row n has to be entry n of Modes(), so the kept modes must stay in the same order in
      // both.
      const DisplayModeEntry& mode = directDraw.Modes()[row.mode];
      EXPECT_EQ(info.width, mode.width);
      EXPECT_EQ(info.height, mode.height);
      EXPECT_EQ(info.bitsPerPixel, mode.bitsPerPixel);
      EXPECT_STREQ(info.device, "") << "the primary display has no identifier";
    } else {
      EXPECT_EQ(info.width, 1);
      EXPECT_STREQ(info.device, "keep");
    }
  }
}

}  // namespace
