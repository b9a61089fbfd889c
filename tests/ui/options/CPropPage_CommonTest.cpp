#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/options/SheetDriver.h"
#include "ui/options/COptiPropSheet.h"
#include "ui/options/CPropPage_Common.h"
#include "ui/options/CPropPage_Database.h"

namespace {

using G = CPropPage_Common;

struct GeneralPage : G {
  int answer = IDNO;
  std::vector<UINT> asked;

 protected:
  int Ask(const CString&, UINT flags, int) override {
    asked.push_back(flags & MB_TYPEMASK);
    return answer;
  }
};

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
      ui_test::PressButton(page, G::kMultiUserCheck);
      shown = page.IsDlgButtonChecked(G::kMultiUserCheck) == BST_CHECKED ? 1 : 0;
      ui_test::PressSheetButton(sheet, IDOK);
    });
    EXPECT_EQ(shown, row.result);
    EXPECT_EQ(page.m_multiUser, row.result);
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
