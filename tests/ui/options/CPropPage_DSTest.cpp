/*
 * Tests the audio output page: its conversion between bytes and milliseconds, the limits of its
 * buffers, the choice of device and real mouse clicks on its controls. Most tests open the page in
 * a modal sheet and act from the script, while the hard disk buffer rules are called directly as
 * static functions. The page's buffer members hold bytes, whereas the buffer edit and latency text
 * show milliseconds, so the expected numbers depend on the byte rate set in the fixture page.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/mfc/CSliderCtrl.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/InputInjection.h"
#include "tests/ui/options/SheetDriver.h"
#include "ui/options/COptiPropSheet.h"
#include "ui/options/CPropPage_DS.h"

namespace {

using ui_test::ItemText;
using ui_test::PressButton;
using D = CPropPage_DS;

// Offers a primary device without an id and a card whose id has Data1 = 7; tests select between
// them through m_pDevice.
struct AudioPage : D {
  AudioPage() {
    TAudioOutputDevice primary;
    primary.name = "Default output";
    TAudioOutputDevice card;
    card.name = "USB card";
    card.hasId = true;
    card.id.Data1 = 7;
    m_devices = {primary, card};
    // 44,100 samples times 2 channels times 2 bytes. At this rate the buffer of 705,600 bytes is
    // 4000 ms; buffer, latency and disk buffer all differ from the standard values, so pressing
    // Standard has a visible effect.
    m_bytesPerSecond = 176400;
    m_bufferSize = 705600;
    m_latency = 100000;
    m_diskBuffer = 40000;
  }
  int noDevice = 0;

 protected:
  // Counts the report instead of showing it, so the test needs no one to close a message.
  void ShowNoDevice() override { ++noDevice; }
};

int SliderValue(CWnd& page, UINT message) {
  return static_cast<int>(::SendMessage(::GetDlgItem(page.m_hWnd, D::kLatencySlider), message, 0, 0));
}

// The page's arithmetic for a 44.1 kHz 16-bit stereo output.
TEST(CPropPage_DS, StandardValuesAndTheBufferLimits) {
  AudioPage page;
  GUID configured{};
  // Equals the card's id, so the page has to preselect the second device by comparing ids, not
  // pointers.
  configured.Data1 = 7;
  page.m_pDevice = &configured;
  COptiPropSheet sheet;
  sheet.AddPage(&page);
  CString standardBuffer, standardLatency, standardDisk, afterMinus, afterPlus, selected;
  int rangeMin = 0, rangeMax = 0, position = 0;
  ui_test::RunSheet(sheet, [&] {
    selected = ItemText(page, D::kMasterCombo);
    // The standard values are 352,800 bytes, or 2000 ms, of buffer and 88,200 bytes, or 500 ms, of
    // latency at this byte rate.
    PressButton(page, D::kStandardButton);
    standardBuffer = ItemText(page, D::kBufferEdit);
    standardLatency = ItemText(page, D::kLatencyText);
    standardDisk = ItemText(page, D::kDiskBufferEdit);
    rangeMin = SliderValue(page, TBM_GETRANGEMIN);
    rangeMax = SliderValue(page, TBM_GETRANGEMAX);
    position = SliderValue(page, TBM_GETPOS);
    // The standard buffer is already the minimum, so this press must change nothing.
    PressButton(page, D::kBufferMinus);
    afterMinus = ItemText(page, D::kBufferEdit);
    // More presses than needed: from 2000 the buffer passes 4000 and 6000 to reach 8000, and the
    // last press has to stay there.
    for (int i = 0; i < 4; ++i) PressButton(page, D::kBufferPlus);
    afterPlus = ItemText(page, D::kBufferEdit);
    ui_test::PressSheetButton(sheet, IDOK);
  });
  EXPECT_EQ(selected, CString("USB card")) << "the configured device is chosen";
  EXPECT_EQ(standardBuffer, CString("2000"));
  EXPECT_EQ(standardLatency, CString("500 ms"));
  EXPECT_EQ(standardDisk, CString("262144"));
  EXPECT_EQ(rangeMin, 5);
  EXPECT_EQ(rangeMax, 1000);
  EXPECT_EQ(position, 500);
  EXPECT_EQ(afterMinus, CString("2000")) << "never below 352,800 bytes";
  EXPECT_EQ(afterPlus, CString("8000")) << "never above 1,411,200 bytes";
  EXPECT_EQ(page.m_bufferSize, D::kMaxBuffer);
  EXPECT_EQ(page.m_changed, 1);
  EXPECT_EQ(page.m_deviceName, CString("USB card"));
  // Choosing a device with an id keeps the caller's pointer; only the primary device or a missing
  // device sets it to null.
  EXPECT_EQ(page.m_pDevice, &configured);
}

TEST(CPropPage_DS, TheHardDiskBufferStaysInsideItsLimits) {
  const struct {
    const char* what;
    UINT result;
    UINT expected;
  } rows[] = {
      {"halving 40,000 below a latency of 88,200 doubles back up", D::HalvedDiskBuffer(40000, 88200), 160000},
      {"halving never goes below 32,768", D::HalvedDiskBuffer(40000, 0), 32768},
      {"halving 1 gives 1, then the minimum", D::HalvedDiskBuffer(1, 0), 32768},
      {"doubling", D::DoubledDiskBuffer(262144), 524288},
      {"doubling the largest buffer keeps it", D::DoubledDiskBuffer(D::kMaxDiskBuffer), D::kMaxDiskBuffer},
      {"doubling past 32 bits stays at the limit", D::DoubledDiskBuffer(0xC0000000u), D::kMaxDiskBuffer},
      {"doubling 0 gives the minimum", D::DoubledDiskBuffer(0), 32768},
      {"an empty buffer reaches the latency", D::DiskBufferForLatency(0, 88200), 131072},
      {"a latency beyond the limit ends at the limit", D::DiskBufferForLatency(3, 0xF0000000u), D::kMaxDiskBuffer},
  };
  for (const auto& row : rows) EXPECT_EQ(row.result, row.expected) << row.what;
}

TEST(CPropPage_DS, NoDeviceEndsTheSheetWithoutCommit) {
  AudioPage page;
  page.m_devices.clear();
  GUID configured{};
  page.m_pDevice = &configured;
  COptiPropSheet sheet;
  sheet.AddPage(&page);
  // The script is empty because the page itself has to end the sheet; with a device present,
  // nothing here would close it.
  EXPECT_EQ(ui_test::RunSheet(sheet, [] {}), 0);
  EXPECT_EQ(page.noDevice, 1);
  EXPECT_EQ(page.m_pDevice, nullptr);
}

TEST(CPropPage_DS, ThePrimaryDeviceClearsTheDevicePointer) {
  AudioPage page;
  GUID configured{};
  configured.Data1 = 99;  // no longer offered: nothing is selected at first
  page.m_pDevice = &configured;
  COptiPropSheet sheet;
  sheet.AddPage(&page);
  ui_test::RunSheet(sheet, [&] {
    // CB_SETCURSEL sends no selection change notification to the parent, so the page must read the
    // combo box when OK is pressed.
    page.SendDlgItemMessage(D::kMasterCombo, CB_SETCURSEL, 0, 0);
    ui_test::PressSheetButton(sheet, IDOK);
  });
  EXPECT_EQ(page.m_pDevice, nullptr);
  EXPECT_EQ(page.m_deviceName, CString("Default output"));
  EXPECT_EQ(page.m_changed, 0) << "nothing the engine has to take";
}

// The sheet's tab control frames its pages from above them: a click on a
// page's control reaches the control.
TEST(CPropPage_DS, AClickOnThePagesControlsReachesThem) {
  AudioPage page;
  GUID configured{};
  page.m_pDevice = &configured;
  int details = 0;
  // Adds 1 for unit 0 and 100 for others, so a total of 1 proves both a single call and the right
  // unit.
  page.m_showDetails = [&](int unit) { details += unit == 0 ? 1 : 100; };
  COptiPropSheet sheet;
  sheet.AddPage(&page);
  CString buffer;
  ui_test::RunSheet(sheet, [&] {
    // BM_CLICK would go straight to the button. Injected mouse input at the control's centre has
    // to find its window by position, which is what this test is about.
    const auto click = [](HWND control) {
      RECT r;
      GetWindowRect(control, &r);
      const POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      lumira::user::InjectMouseButton(lumira::user::MouseButton::Left, true, p);
      lumira::user::InjectMouseButton(lumira::user::MouseButton::Left, false, p);
      MSG msg;
      // The script itself runs inside a message handler, so the injected clicks must be dispatched
      // here; otherwise the edit would be read before the button had reacted.
      while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
    };
    click(::GetDlgItem(page.m_hWnd, D::kMasterDetails));
    click(::GetDlgItem(page.m_hWnd, D::kBufferPlus));
    buffer = ItemText(page, D::kBufferEdit);
    ui_test::PressSheetButton(sheet, IDOK);
  });
  EXPECT_EQ(details, 1) << "Details of the first unit, once";
  // The buffer starts at 705,600 bytes, shown as 4000, and one press adds 2000.
  EXPECT_EQ(buffer, CString("6000")) << "\"+\" took the click";
}

}  // namespace
