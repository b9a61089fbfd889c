// The Video page with its full-screen object: the mode texts name the
// display, and both modes come back as they went in.
#include <gtest/gtest.h>

#include "tests/ui/options/SheetDriver.h"
#include "ui/options/COptiPropSheet.h"
#include "ui/options/CPropPage_Intel.h"
#include "video/exclusive/CDisplayModeChoice.h"

namespace {

using P = CPropPage_Intel;

TEST(VideoPage, TheFullScreenObjectNamesTheDisplayAndKeepsBothModes) {
  RegisterDisplayModeChoiceForOptions(true);
  P page;
  page.m_modes[0] = {800, 600, 16, 0, ""};
  page.m_modes[1] = {1024, 768, 32, 1, ""};
  COptiPropSheet sheet;
  sheet.AddPage(&page);
  CString resolution, monitor, slideshowResolution;
  auto choose = [&](int index) {
    page.SendDlgItemMessage(P::kFullscreenCombo, CB_SETCURSEL, index, 0);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(P::kFullscreenCombo, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(page.GetDlgItem(P::kFullscreenCombo)->m_hWnd));
  };
  const INT_PTR result = ui_test::RunSheet(sheet, [&] {
    choose(0);
    resolution = ui_test::ItemText(page, P::kResolutionText);
    monitor = ui_test::ItemText(page, P::kMonitorText);
    // The Slideshow mode: the object and the check box held the Video mode
    // until now.
    choose(1);
    slideshowResolution = ui_test::ItemText(page, P::kResolutionText);
    ui_test::PressSheetButton(sheet, IDOK);
  });
  RegisterDisplayModeChoiceForOptions(false);
  EXPECT_EQ(result, IDOK);
  EXPECT_STREQ(resolution, "800 x 600 x 16");
  EXPECT_STREQ(monitor, "- default -");
  EXPECT_STREQ(slideshowResolution, "1024 x 768 x 32");
  EXPECT_EQ(page.m_modes[0].width, 800);
  EXPECT_EQ(page.m_modes[0].bitsPerPixel, 16);
  EXPECT_EQ(page.m_modes[1].width, 1024) << "the Video mode did not spill into the Slideshow mode";
  EXPECT_EQ(page.m_modes[1].height, 768);
  EXPECT_EQ(page.m_modes[1].useWindowsResolution, 1) << "the Video mode's check stayed with it";
  EXPECT_STREQ(page.m_modes[1].device, "");
}

}  // namespace
