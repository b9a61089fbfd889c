/*
 * Runs the burn-kind dialog and the multi-choice dialog through real button clicks and checks the
 * disc arithmetic shown beside the kinds. A test sets onShown, and DoModal runs that script once
 * the window is up. The script copies what it needs into locals before the click that closes the
 * dialog, and the assertions follow after DoModal has returned. The chosen kind comes back through
 * the caller's int, separately from DoModal's result.
 */
#include "burn/dialogs/CBurnModeDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "burn/dialogs/CBurnMultiChoiceDlg.h"
#include "burn/kinds/BurnKind.h"
#include "burn/kinds/TAryOfBurnArrays.h"
#include "burn/manager/BurnDiscCount.h"
#include "files/arrays/CBurnFilesArray.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "platform/files/PathConversion.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

// The space left belongs to the last disc. 681574401 bytes are one more than a CD holds, so two
// discs are needed and 2 * 681574400 - 681574401 = 681574399 bytes stay free. Zero bytes take no
// disc and therefore leave no space either.
TEST(BurnDiscCount, RoundsUpAndNothingTakesNoDisc) {
  struct Row {
    const char* what;
    ULONGLONG bytes;
    ULONGLONG capacity;
    ULONGLONG discs;
    ULONGLONG left;
  };
  const Row rows[] = {
      {"nothing", 0, kBurnCdCapacity, 0, 0},
      {"one byte", 1, kBurnCdCapacity, 1, kBurnCdCapacity - 1},
      {"a CD exactly", 681574400, kBurnCdCapacity, 1, 0},
      {"a CD and a byte", 681574401, kBurnCdCapacity, 2, kBurnCdCapacity - 1},
      {"a DVD exactly", 4939212390, kBurnDvdCapacity, 1, 0},
      {"100 MiB on DVD", 104857600, kBurnDvdCapacity, 1, kBurnDvdCapacity - 104857600},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(BurnDiscCount(row.bytes, row.capacity), row.discs) << row.what;
    EXPECT_EQ(BurnDiscSpaceLeft(row.bytes, row.capacity), row.left) << row.what;
  }
  // rfind with position 0 can match at the start alone, so this is a prefix test and the wording
  // after the count may change freely.
  EXPECT_EQ(std::string(CBurnModeDlg::DiscsText(BURN_DATA_CD, 681574401, 0).GetString()).rfind("2 CD(s)", 0), 0u);
  EXPECT_EQ(std::string(CBurnModeDlg::DiscsText(BURN_DATA_DVD, 4939212390, 0).GetString()).rfind("1 DVD(s)", 0), 0u);
  // A kind without a disc count yields a single space, not an empty text, even though there are 5
  // bytes to burn.
  EXPECT_STREQ(CBurnModeDlg::DiscsText(BURN_TV_JPEG, 5, 0).GetString(), " ");
}

TEST(CBurnModeDlg, TheFocusedKindTellsItsCountAndItsButtonChoosesIt) {
  lumira::test::TempDir dir;
  const std::string file = dir.write("a.jpg", std::string(3000, 'x'));
  CFileInfoArray records;
  CFileInfo* record = new CFileInfo;
  record->SetPath(platform::ToDrivePath(file).c_str());
  records.Add(record);
  CBurnFilesArray set(records);
  TAryOfBurnArrays sets{&set};

  int kind = -1;
  ui_test::ScriptedBox<CBurnModeDlg> dialog(&kind, &sets, CBurnModeDlg::kTemplateId, nullptr);
  CString discs, description;
  // The texts must be read before the click: SendMessage returns after the button has been
  // handled, and that click chooses a kind and ends the dialog.
  dialog.onShown = [&](CBurnModeDlg& self) {
    // The data disc has the focus from the start.
    self.GetDlgItemText(CBurnModeDlg::kDiscsText, discs);
    self.GetDlgItemText(CBurnModeDlg::kDescriptionText, description);
    ::SendMessage(self.GetDlgItem(CBurnModeDlg::kDataDvd)->m_hWnd, BM_CLICK, 0, 0);
  };
  // Checked before DoModal, so constructing the dialog is enough to put BURN_NONE into the
  // caller's variable.
  EXPECT_EQ(kind, BURN_NONE);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(kind, BURN_DATA_DVD);
  EXPECT_EQ(std::string(discs.GetString()).rfind("1 DVD(s) ... ", 0), 0u) << discs.GetString();
  EXPECT_NE(std::string(description.GetString()).find("CD/DVD drive"), std::string::npos);
}

// Every kind the program makes has a button that is offered and chooses
// it; only the video disc, which needs a program the program lacks, is not.
TEST(CBurnModeDlg, EachKindThatCanBeMadeIsOffered) {
  const struct {
    int button;
    int kind;
    bool offered;
  } rows[] = {
      {CBurnModeDlg::kAudioCd, BURN_AUDIO_CD, true},   {CBurnModeDlg::kDataDvd, BURN_DATA_DVD, true},
      {CBurnModeDlg::kTvJpeg, BURN_TV_JPEG, true},     {CBurnModeDlg::kSlideshow, BURN_SLIDESHOW_DISC, true},
      {CBurnModeDlg::kWmvHd, BURN_WMVHD, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.button);
    int kind = -1;
    bool offered = false;
    // The null set list is deliberate: the dialog has to open and offer its kinds with no files to
    // count.
    ui_test::ScriptedBox<CBurnModeDlg> dialog(&kind, nullptr, CBurnModeDlg::kTemplateId, nullptr);
    dialog.onShown = [&](CBurnModeDlg& self) {
      CWnd* button = self.GetDlgItem(row.button);
      // A button that is absent, hidden or disabled counts as not offered. The null test comes
      // first because the other two read the button's handle.
      offered = button && ::IsWindowVisible(button->m_hWnd) && ::IsWindowEnabled(button->m_hWnd);
      // Clicked after the focus the dialog gave the data disc at its start.
      if (offered)
        ::PostMessage(button->m_hWnd, BM_CLICK, 0, 0);
      else
        ::SendMessage(self.GetDlgItem(IDCANCEL)->m_hWnd, BM_CLICK, 0, 0);
    };
    EXPECT_EQ(dialog.DoModal(), row.offered ? IDOK : IDCANCEL);
    EXPECT_EQ(offered, row.offered);
    // When the script had to cancel, the kind is left unchecked, as it can hold whatever was
    // focused before.
    if (row.offered) EXPECT_EQ(kind, row.kind);
  }
}

TEST(CBurnModeDlg, QuitAfterAKindWasShownIsCancel) {
  int kind = -1;
  ui_test::ScriptedBox<CBurnModeDlg> dialog(&kind, nullptr, CBurnModeDlg::kTemplateId, nullptr);
  dialog.onShown = [](CBurnModeDlg& self) {
    // Imitates the notification a button sends on getting the focus. That alone writes the kind to
    // the caller, with no click.
    self.SendMessage(WM_COMMAND, MAKEWPARAM(CBurnModeDlg::kDataDvd, BN_SETFOCUS), 0);
    ::SendMessage(self.GetDlgItem(IDCANCEL)->m_hWnd, BM_CLICK, 0, 0);
  };
  // A caller has to look at DoModal's result before using the kind, since a cancelled dialog can
  // leave a valid one behind.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(kind, BURN_DATA_DVD) << "the kind shown last stays with the caller";
}

TEST(CBurnMultiChoiceDlg, EachButtonGivesItsAnswerAndTheAlbumHasTheFocus) {
  struct Row {
    int button;
    INT_PTR answer;
  } const rows[] = {
      {CBurnMultiChoiceDlg::kSelectAlbum, CBurnMultiChoiceDlg::kSelectAlbum},
      {IDOK, IDOK},
      {IDCANCEL, IDCANCEL},
  };
  for (const Row& row : rows) {
    ui_test::ScriptedBox<CBurnMultiChoiceDlg> dialog(nullptr);
    bool albumFocused = false;
    dialog.onShown = [&](CBurnMultiChoiceDlg& self) {
      // Read before the click, which may move the focus and ends the dialog.
      albumFocused = ::GetFocus() == self.GetDlgItem(CBurnMultiChoiceDlg::kSelectAlbum)->m_hWnd;
      ::SendMessage(self.GetDlgItem(row.button)->m_hWnd, BM_CLICK, 0, 0);
    };
    EXPECT_EQ(dialog.DoModal(), row.answer) << row.button;
    EXPECT_TRUE(albumFocused) << row.button;
  }
}

}  // namespace
