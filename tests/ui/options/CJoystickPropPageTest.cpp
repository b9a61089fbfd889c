/*
 * Runs the joystick page inside a real modal sheet and checks both directions of its data
 * exchange. Each row stores a mode, lets the script read the radios and slider texts while the
 * window exists, and closes with OK. The page's members are compared after the sheet has returned.
 */
#include <gtest/gtest.h>

#include "platform/mfc/CSliderCtrl.h"
#include "tests/ui/options/SheetDriver.h"
#include "ui/options/COptiPropSheet.h"
#include "ui/options/CJoystickPropPage.h"

namespace {

using P = CJoystickPropPage;

TEST(CJoystickPropPage, ShowsTheStoredValuesAndSavesTheChoice) {
  const struct {
    const char* what;
    int stored;
    int checked;
    int click;  // 0: none
    // The mode OK writes back; a stored 5 comes back as 2, so merely opening and confirming the
    // page normalises an unknown mode.
    int saved;
  } rows[] = {
      {"no joystick", 0, P::kNoJoystick, 0, 0},
      {"standard", 1, P::kStandard, 0, 1},
      {"an unknown mode is the SideWinder's", 5, P::kSideWinder, 0, 2},
      {"a click chooses", 0, P::kNoJoystick, P::kStandard, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    P page;
    page.m_mode = row.stored;
    page.m_pollTime = 120;
    page.m_threshold = 45;
    COptiPropSheet sheet;
    sheet.AddPage(&page);
    int shown = 0;
    CString pollText, thresholdText;
    const INT_PTR result = ui_test::RunSheet(sheet, [&] {
      for (int id : {P::kNoJoystick, P::kStandard, P::kSideWinder})
        if (page.IsDlgButtonChecked(id) == BST_CHECKED) shown = id;
      pollText = ui_test::ItemText(page, P::kPollText);
      thresholdText = ui_test::ItemText(page, P::kThresholdText);
      // The radios were read before this click, so shown reflects the stored mode and m_mode the
      // new choice.
      if (row.click) ui_test::PressButton(page, row.click);
      ui_test::PressSheetButton(sheet, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shown, row.checked);
    EXPECT_EQ(page.m_mode, row.saved);
    EXPECT_EQ(pollText, CString("120 ms"));
    EXPECT_EQ(thresholdText, CString("45 %"));
    EXPECT_EQ(page.m_pollTime, 120) << "the slider's position comes back";
    EXPECT_EQ(page.m_threshold, 45);
  }
}

}  // namespace
