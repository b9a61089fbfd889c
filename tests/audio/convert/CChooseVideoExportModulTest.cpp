// The two video export choices, run modally as a caller runs them: the
// first stores a click at once, the second on OK; both show what the
// settings hold when they open.
#include <gtest/gtest.h>

#include "audio/convert/CChooseVideoExportModul.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/support/ModalAnswers.h"

namespace {

using D1 = CChooseVideoExportModul;
using D2 = CChooseVideoExportModul2;
using lumira::test::ModalAnswers;

bool Checked(HWND dialog, int id) { return ::SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void Click(HWND dialog, int id) { ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

TEST(ChooseVideoExport, TheFirstDialogStoresAClickAtOnce) {
  // The choice is static and outlives a dialog and a test, so each test sets its own starting
  // value first.
  VideoExportChoice::SetExportType(VideoExportChoice::kReal);
  bool realShown = false;
  int checked = 0;
  ModalAnswers answers({[&](HWND dialog) {
    realShown = Checked(dialog, D1::kReal);
    Click(dialog, D1::kAvi);
    // Counting the checked buttons after the click proves that the old one, kReal, was cleared as
    // well as the new one set: the sum has to be exactly 1.
    for (int id : {D1::kWmv, D1::kRvv, D1::kAvi, D1::kReal, D1::kMov}) checked += Checked(dialog, id) ? 1 : 0;
    Click(dialog, IDCANCEL);
  }});
  D1 dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(realShown) << "the stored format is shown";
  EXPECT_EQ(checked, 1) << "only the clicked button";
  EXPECT_EQ(VideoExportChoice::GetExportType(), VideoExportChoice::kAvi) << "stored though cancelled";

  VideoExportChoice::SetExportType(9);
  // Starts at -1 and is set to 0 inside the answer, so a dialog that never opened cannot pass for
  // one with no button checked.
  int shown = -1;
  ModalAnswers none({[&](HWND dialog) {
    shown = 0;
    for (int id : {D1::kWmv, D1::kRvv, D1::kAvi, D1::kReal, D1::kMov}) shown += Checked(dialog, id) ? 1 : 0;
    Click(dialog, IDOK);
  }});
  D1 other(nullptr);
  other.DoModal();
  EXPECT_EQ(shown, 0) << "a value outside the formats checks none";
}

TEST(ChooseVideoExport, TheSecondDialogStoresFormatAndStyleOnOk) {
  // In the first row list entry 4 is stored as format 4. In the second, CB_SETCURSEL with -1
  // clears the selection, and OK then stores 0 in place of the 2 that was there. Style 0 belongs
  // to kRenderToVideo and style 1 to kHandToMovieShow.
  struct Row {
    const char* what;
    int storedType, storedStyle;
    int pick;       // the list entry chosen, -1 to clear the selection
    int styleButton;
    int type, style;  // stored after OK
  } rows[] = {
      {"QuickTime, rendered to a file", 0, 1, 4, D2::kRenderToVideo, 4, 0},
      {"no format selected stores 0", 2, 0, -1, D2::kHandToMovieShow, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    VideoExportChoice::SetExportType(row.storedType);
    VideoExportChoice::SetExportStyle(row.storedStyle);
    // CB_ERR is -1, so -2 tells an answer that never ran from a list without a selection.
    LRESULT shownType = -2;
    bool shownStyle = false, otherUnchecked = false;
    ModalAnswers answers({[&](HWND dialog) {
      // The format is read from the entry's item data and not from its position, so the check
      // holds whatever order the list has.
      const LRESULT at = ::SendDlgItemMessage(dialog, D2::kFormatCombo, CB_GETCURSEL, 0, 0);
      shownType = ::SendDlgItemMessage(dialog, D2::kFormatCombo, CB_GETITEMDATA, at, 0);
      shownStyle = Checked(dialog, row.storedStyle == 0 ? D2::kRenderToVideo : D2::kHandToMovieShow);
      ::SendDlgItemMessage(dialog, D2::kFormatCombo, CB_SETCURSEL, row.pick, 0);
      Click(dialog, row.styleButton);
      otherUnchecked = !Checked(dialog, row.styleButton == D2::kRenderToVideo ? D2::kHandToMovieShow : D2::kRenderToVideo);
      Click(dialog, IDOK);
    }});
    D2 dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shownType, row.storedType) << "the stored format is selected";
    EXPECT_TRUE(shownStyle) << "and the stored style checked";
    EXPECT_TRUE(otherUnchecked) << "one style at a time";
    EXPECT_EQ(VideoExportChoice::GetExportType(), row.type);
    EXPECT_EQ(VideoExportChoice::GetExportStyle(), row.style);
  }
}

TEST(ChooseVideoExport, CancelInTheSecondDialogStoresNothing) {
  // Both starting values differ from what is picked below, format 3 and style 0, so storing either
  // one on the way to Cancel would show.
  VideoExportChoice::SetExportType(1);
  VideoExportChoice::SetExportStyle(1);
  ModalAnswers answers({[&](HWND dialog) {
    ::SendDlgItemMessage(dialog, D2::kFormatCombo, CB_SETCURSEL, 3, 0);
    Click(dialog, D2::kRenderToVideo);
    Click(dialog, IDCANCEL);
  }});
  D2 dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(VideoExportChoice::GetExportType(), 1);
  EXPECT_EQ(VideoExportChoice::GetExportStyle(), 1);
}

}  // namespace
