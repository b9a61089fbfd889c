// The backup settings wizard: where it starts, how its buttons follow the
// pages, and what OK stores.
#include "burn/backup/CBackupWizard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "burn/backup/BackupSettings.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

void ClickWizardButton(CWnd& dialog, int id) { ::SendMessage(dialog.GetDlgItem(id)->m_hWnd, BM_CLICK, 0, 0); }
// A missing control is reported as a test failure and read as disabled, so the null pointer is
// never followed.
bool Enabled(CWnd& dialog, int id) {
  CWnd* control = dialog.GetDlgItem(id);
  if (!control) ADD_FAILURE() << "no control " << id;
  return control && ::IsWindowEnabled(control->m_hWnd) != FALSE;
}
std::string Text(CWnd& dialog, int id) {
  CString text;
  dialog.GetDlgItemText(id, text);
  return text.GetString();
}

TEST(BackupWizard, SwitchedOffStartsAtNoWithTheUsualNumbersBehind) {
  BackupSettings settings;
  // An interval and a size limit that are both 0 mean that reminding is off.
  settings.regTimeInterval = 0, settings.sizeLimit = 0, settings.limits = 1;
  ui_test::ScriptedBox<CBackupWizard> wizard(settings, nullptr);
  // Each flag starts as the opposite of what is expected, so the test fails if the handler never
  // runs.
  bool noTicked = false, proceed = true, back = true;
  std::string days, megabytes, end;
  wizard.onShown = [&](CBackupWizard& self) {
    noTicked = self.m_page1.IsDlgButtonChecked(CBackupWizardPg1::kNo) == BST_CHECKED;
    proceed = Enabled(self, CBackupWizard::kNext);
    back = Enabled(self, CBackupWizard::kBack);
    end = Text(self, IDOK);
    // With "No" ticked the Next button is disabled, so "Yes" has to come first for the wizard to
    // reach page 2.
    ClickWizardButton(self.m_page1, CBackupWizardPg1::kYes);
    ClickWizardButton(self, CBackupWizard::kNext);
    // Page 2 offers 30 and 600 in place of the stored zeros, so switching reminding on again
    // starts from usable numbers.
    days = Text(self.m_page2, CBackupWizardPg2::kDays);
    megabytes = Text(self.m_page2, CBackupWizardPg2::kSize);
    // The wizard has no Cancel button: Escape and the close box cancel.
    self.SendMessage(WM_COMMAND, IDCANCEL, 0);
  };
  EXPECT_EQ(wizard.DoModal(), IDCANCEL);
  EXPECT_TRUE(noTicked);
  EXPECT_FALSE(proceed);
  EXPECT_FALSE(back);
  EXPECT_EQ(end, "End");
  EXPECT_EQ(days, "30");
  EXPECT_EQ(megabytes, "600");
  // "Yes" was ticked and page 2 was filled by now, so this shows that the pages work on their own
  // values until OK.
  EXPECT_TRUE(settings.RemindingOff()) << "Cancel stores nothing";
}

TEST(BackupWizard, OkStoresWhatThePagesSay) {
  struct Case {
    const char* what;
    std::function<void(CBackupWizard&)> act;
    int interval, sizeLimit, limits;
  };
  // A cleared box or "No" is stored as 0, and whatever a case leaves alone keeps its starting
  // value: the last case changes 14 days to 45 and the file choice from 2 to 1, but the size stays
  // 250.
  const Case cases[] = {
      {"No on page 1 switches reminding off and keeps the file choice",
       [](CBackupWizard& w) { ClickWizardButton(w.m_page1, CBackupWizardPg1::kNo); }, 0, 0, 2},
      {"clearing the size box keeps the days",
       [](CBackupWizard& w) {
         ClickWizardButton(w, CBackupWizard::kNext);
         ClickWizardButton(w.m_page2, CBackupWizardPg2::kSizeBox);
       },
       14, 0, 2},
      {"new days and only new files",
       [](CBackupWizard& w) {
         // Page 1 needs no click here: the settings have reminding on, so Next is enabled from the
         // start.
         ClickWizardButton(w, CBackupWizard::kNext);
         w.m_page2.SetDlgItemText(CBackupWizardPg2::kDays, "45");
         ClickWizardButton(w, CBackupWizard::kNext);
         ClickWizardButton(w.m_page3, CBackupWizardPg3::kNew);
       },
       45, 250, 1},
  };
  for (const Case& c : cases) {
    BackupSettings settings;
    // None of these equals the usual 30 and 600, so a value that was kept cannot be mistaken for a
    // default that was filled in.
    settings.regTimeInterval = 14, settings.sizeLimit = 250, settings.limits = 2;
    ui_test::ScriptedBox<CBackupWizard> wizard(settings, nullptr);
    wizard.onShown = [&](CBackupWizard& self) {
      // The case leaves the wizard on whichever page it reached, so OK is also tried from page 1
      // and page 2, not just from the last one.
      c.act(self);
      ClickWizardButton(self, IDOK);
    };
    EXPECT_EQ(wizard.DoModal(), IDOK) << c.what;
    EXPECT_EQ(settings.regTimeInterval, c.interval) << c.what;
    EXPECT_EQ(settings.sizeLimit, c.sizeLimit) << c.what;
    EXPECT_EQ(settings.limits, c.limits) << c.what;
  }
}

TEST(BackupWizard, TheButtonsFollowThePages) {
  BackupSettings settings;
  ui_test::ScriptedBox<CBackupWizard> wizard(settings, nullptr);
  struct Seen {
    int page;
    bool back, next;
    std::string ok;
  };
  std::vector<Seen> seen;
  wizard.onShown = [&](CBackupWizard& self) {
    // Records the state at the moment of the call; it has to run between the clicks, because the
    // buttons change with each page.
    auto look = [&] {
      seen.push_back({self.GetPageShown(), Enabled(self, CBackupWizard::kBack), Enabled(self, CBackupWizard::kNext),
                      Text(self, IDOK)});
    };
    look();
    ClickWizardButton(self, CBackupWizard::kNext);
    look();
    ClickWizardButton(self, CBackupWizard::kNext);
    look();
    ClickWizardButton(self, CBackupWizard::kBack);
    look();
    // The wizard has no Cancel button: Escape and the close box cancel.
    self.SendMessage(WM_COMMAND, IDCANCEL, 0);
  };
  wizard.DoModal();
  // Stops the test here when a look is missing, since the loop below reads four entries by index.
  ASSERT_EQ(seen.size(), 4u);
  // Pages count from 0. Back is disabled only on the first page and Next only on the last, where
  // the closing button reads "OK"; the fourth entry shows that stepping back turns it into "End"
  // again.
  const Seen expected[] = {{0, false, true, "End"}, {1, true, true, "End"}, {2, true, false, "OK"}, {1, true, true, "End"}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(seen[i].page, expected[i].page) << i;
    EXPECT_EQ(seen[i].back, expected[i].back) << i;
    EXPECT_EQ(seen[i].next, expected[i].next) << i;
    EXPECT_EQ(seen[i].ok, expected[i].ok) << i;
  }
}

}  // namespace
