/*
 * Drives the photo page through a modal sheet to check its range limits and the link between the
 * soft fade box and the fade duration field. A refused value leaves the sheet open, so those
 * scripts cancel afterwards and the result of the modal run tells the two outcomes apart.
 */
#include <gtest/gtest.h>

#include "platform/user/InputInjection.h"
#include "tests/ui/options/SheetDriver.h"
#include "ui/options/COptiPropSheet.h"
#include "ui/options/CPropPagePhoto.h"

namespace {

using PhotoDlg = CPropPagePhoto;

// Starts with values inside the tested ranges, so that only the field a row overwrites can cause a
// refusal.
struct PhotoPage : PhotoDlg {
  PhotoPage() {
    m_duration = 7;
    m_softFade = 1;
    m_fadeDuration = 500;
    m_jpegQuality = 90;
  }
};

// Presses Enter for the range message of a failing value.
void AnswerTheMessageBox() {
  // The key goes into the input queue before the box exists. Pressing OK does not return until the
  // modal message box is closed, so an Enter injected after it would come too late.
  lumira::user::InjectKey(VK_RETURN, true);
  lumira::user::InjectKey(VK_RETURN, false);
}

TEST(CPropPagePhoto, ValuesOutsideTheirRangesKeepTheSheetOpen) {
  const struct {
    const char* what;
    int edit;
    const char* text;
    // The limits themselves pass: 50 for the quality, 3600 for the duration and 60000 for the
    // fade; one step beyond is refused.
    bool accepted;
  } rows[] = {
      {"JPEG quality 49", PhotoDlg::kJpegQualityEdit, "49", false},
      {"JPEG quality 101", PhotoDlg::kJpegQualityEdit, "101", false},
      {"JPEG quality 50", PhotoDlg::kJpegQualityEdit, "50", true},
      {"an hour between pictures", PhotoDlg::kDurationEdit, "3600", true},
      {"more than an hour", PhotoDlg::kDurationEdit, "3601", false},
      {"a fade of a minute", PhotoDlg::kFadeDurationEdit, "60000", true},
      {"a longer fade", PhotoDlg::kFadeDurationEdit, "60001", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    PhotoPage page;
    COptiPropSheet sheet;
    sheet.AddPage(&page);
    const INT_PTR result = ui_test::RunSheet(sheet, [&] {
      page.SetDlgItemText(row.edit, row.text);
      if (!row.accepted) AnswerTheMessageBox();
      ui_test::PressSheetButton(sheet, IDOK);
      // A refused value keeps the sheet open for the user to correct.
      if (!row.accepted) ui_test::PressSheetButton(sheet, IDCANCEL);
    });
    EXPECT_EQ(result, row.accepted ? IDOK : IDCANCEL);
  }
}

TEST(CPropPagePhoto, TheFadeDurationFollowsSoftFade) {
  PhotoPage page;
  COptiPropSheet sheet;
  sheet.AddPage(&page);
  BOOL enabledAtStart = FALSE, enabledAfter = TRUE;
  ui_test::RunSheet(sheet, [&] {
    enabledAtStart = page.GetDlgItem(PhotoDlg::kFadeDurationEdit)->IsWindowEnabled();
    // Soft fade starts at 1, so this one click turns it off and must disable the field at once,
    // before OK.
    ui_test::PressButton(page, PhotoDlg::kSoftFadeCheck);
    enabledAfter = page.GetDlgItem(PhotoDlg::kFadeDurationEdit)->IsWindowEnabled();
    ui_test::PressSheetButton(sheet, IDOK);
  });
  EXPECT_TRUE(enabledAtStart);
  EXPECT_FALSE(enabledAfter);
  EXPECT_EQ(page.m_softFade, 0);
  EXPECT_EQ(page.m_fadeDuration, 500) << "the routine stores 0 for a fade that is off";
}

}  // namespace
