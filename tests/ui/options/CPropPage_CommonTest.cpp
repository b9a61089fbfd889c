/*
 * Checks the layout and the multi-user question of the general page, and the backup switch of the
 * database page. The general page's question is answered by an override, so no message box
 * interrupts the script. Window states are copied to locals inside the script, because the
 * controls are gone once the sheet has returned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests/ui/options/SheetDriver.h"
#include "ui/options/COptiPropSheet.h"
#include "ui/options/CPropPage_Common.h"
#include "ui/options/CPropPage_Database.h"

namespace {

using G = CPropPage_Common;

// Replaces the page's message box: it returns a preset answer and records which buttons were asked
// for.
struct GeneralPage : G {
  int answer = IDNO;
  std::vector<UINT> asked;

 protected:
  int Ask(const CString&, UINT flags, int) override {
    // Only the button set is kept; icon and default button bits in the flags would otherwise break
    // the comparison with MB_YESNO or MB_OK.
    asked.push_back(flags & MB_TYPEMASK);
    return answer;
  }
};

// The boxes the page hides leave no empty row between those it shows: one
// follows the other at the same pitch, from the page's top.
TEST(CPropPage_Common, TheShownBoxesFollowEachOtherWithoutAGap) {
  GeneralPage page;
  COptiPropSheet sheet;
  sheet.AddPage(&page);
  std::vector<int> tops;
  ui_test::RunSheet(sheet, [&] {
    for (HWND c = ::GetWindow(page.GetSafeHwnd(), GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
      // The low four bits of a button's style hold its type, so this keeps visible automatic check
      // boxes and skips group boxes, radios and other children.
      if (!::IsWindowVisible(c) || (::GetWindowLongPtr(c, GWL_STYLE) & 0x0F) != BS_AUTOCHECKBOX) continue;
      RECT r{};
      ::GetWindowRect(c, &r);
      tops.push_back(r.top);
    }
    ui_test::PressSheetButton(sheet, IDCANCEL);
  });
  // Sibling order is the z-order, which need not run from top to bottom.
  std::sort(tops.begin(), tops.end());
  // Stops the test before tops[1] is read from too short a list, and keeps the gap check from
  // passing with hardly any boxes.
  ASSERT_GE(tops.size(), 6u);
  // Dialog units round to a pixel more or less from row to row.
  const int pitch = tops[1] - tops[0];
  // Each distance is compared with the first one: with a pitch of 20 pixels, 19 to 21 pass, while
  // a hidden row left empty would give about 40.
  for (size_t i = 2; i < tops.size(); ++i) EXPECT_LE(std::abs(tops[i] - tops[i - 1] - pitch), 1) << "box " << i;
}

// Switching multi-user support off needs a Yes; switching it on only tells.
TEST(CPropPage_Common, MultiUserOffNeedsAYes) {
  const struct {
    const char* what;
    int start;
    int answer;
    int result;
    UINT buttons;
  } rows[] = {
      {"off, answered No, stays on", 1, IDNO, 1, MB_YESNO},
      {"off, answered Yes, goes off", 1, IDYES, 0, MB_YESNO},
      {"on is only told", 0, IDNO, 1, MB_OK},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    GeneralPage page;
    page.m_multiUser = row.start;
    page.answer = row.answer;
    COptiPropSheet sheet;
    sheet.AddPage(&page);
    int shown = -1;
    ui_test::RunSheet(sheet, [&] {
      // The click toggles the automatic check box by itself, so after a No the page has to set the
      // tick again; shown reads the box before OK to see that.
      ui_test::PressButton(page, G::kMultiUserCheck);
      shown = page.IsDlgButtonChecked(G::kMultiUserCheck) == BST_CHECKED ? 1 : 0;
      ui_test::PressSheetButton(sheet, IDOK);
    });
    EXPECT_EQ(shown, row.result);
    EXPECT_EQ(page.m_multiUser, row.result);
    // A list of exactly one entry: a second question, for instance one caused by restoring the
    // tick, would fail here.
    EXPECT_EQ(page.asked, std::vector<UINT>{row.buttons});
  }
}

TEST(CPropPage_Database, TheFolderFollowsTheBackupSwitch) {
  CPropPage_Database page;
  page.m_keepBackups = 1;
  page.m_backupFolder = "C:\\backups";
  COptiPropSheet sheet;
  sheet.AddPage(&page);
  BOOL before = FALSE, after = TRUE;
  ui_test::RunSheet(sheet, [&] {
    before = page.GetDlgItem(CPropPage_Database::kBackupFolderEdit)->IsWindowEnabled();
    // Backups start switched on, so the click turns them off; the edit is disabled but its text
    // must still survive OK.
    ui_test::PressButton(page, CPropPage_Database::kKeepBackupsCheck);
    after = page.GetDlgItem(CPropPage_Database::kBackupFolderEdit)->IsWindowEnabled();
    ui_test::PressSheetButton(sheet, IDOK);
  });
  EXPECT_TRUE(before);
  EXPECT_FALSE(after);
  EXPECT_EQ(page.m_keepBackups, 0);
  EXPECT_EQ(page.m_backupFolder, CString("C:\\backups")) << "the folder setting stays";
}

}  // namespace
