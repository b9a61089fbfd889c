// The start-up backup reminder: its rule, its once-per-run preparation and
// what each choice does to later reminders.
#include "burn/backup/CBackupRemindDlg.h"

#include <gtest/gtest.h>

#include <string>

#include "burn/backup/CBackupWizard.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

// Sets firstRemind to 0, so a reminder built on these settings does not run the wizard first; the
// last test sets it to 1 for that. lastBackup stays as constructed, and a test that calls Prepare
// fills it in.
BackupSettings Settings(int interval, int sizeLimit, int noRemind) {
  BackupSettings settings;
  settings.regTimeInterval = interval;
  settings.sizeLimit = sizeLimit;
  settings.noRemind = noRemind;
  settings.firstRemind = 0;
  return settings;
}

// SendMessage returns only after the dialog has handled the click, so the next statement already
// sees its effect. The id must belong to an existing control.
void ClickRemindButton(CWnd& dialog, int id) { ::SendMessage(dialog.GetDlgItem(id)->m_hWnd, BM_CLICK, 0, 0); }

TEST(BackupReminder, DueByDaysOrMegabytesUnlessPostponedOrOff) {
  struct Case {
    const char* what;
    BackupSettings settings;
    int days, megabytes;
    bool due;
  };
  // The day rule includes its limit (day 30 of 30 is due), while the size rule needs more than its
  // limit (600 of 600 is not due, 601 is). A limit of 0 switches its rule off. noRemind is a day
  // number that blocks both rules until it is reached: on day 44 of 45 even 5000 MB stays quiet.
  const Case cases[] = {
      {"31 days and 10 MB", Settings(30, 600, 0), 31, 10, true},
      {"29 days and 601 MB", Settings(30, 600, 0), 29, 601, true},
      {"29 days and exactly the limit", Settings(30, 600, 0), 29, 600, false},
      {"the first start: day 0 inside the 14 quiet days", Settings(30, 600, 14), 0, 5000, false},
      {"postponed to day 45, asked on day 44", Settings(2, 600, 45), 44, 5000, false},
      {"postponed to day 45, asked on day 45", Settings(2, 600, 45), 45, 0, true},
      {"never: both rules off", Settings(0, 0, 0), 400, 100000, false},
      {"the day rule alone", Settings(30, 0, 0), 30, 100000, true},
      {"the size rule alone", Settings(0, 600, 0), 400, 601, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CBackupRemindDlg::IsReminderDue(c.settings, c.days, c.megabytes), c.due) << c.what;
}

TEST(BackupReminder, OnlyTheFirstPreparationOfARunCounts) {
  // The prepared mark is shared by all reminders in the process, so it is cleared before and
  // after; otherwise the result would depend on which tests ran earlier.
  CBackupRemindDlg::ForgetPrepared();
  BackupSettings settings = Settings(30, 600, 0);
  settings.lastBackup.wYear = 2000, settings.lastBackup.wMonth = 1, settings.lastBackup.wDay = 1;
  CBackupRemindDlg first(settings);
  // No database is open here: the megabytes read 0 and the days decide.
  EXPECT_TRUE(first.Prepare());
  // 9000 days after 1 January 2000 falls in August 2024, so the bound holds for any later clock.
  EXPECT_GT(first.GetDays(), 9000);
  EXPECT_EQ(first.GetMegabytes(), 0);
  EXPECT_NE(std::string(first.GetInformation().GetString()).find(std::to_string(first.GetDays()) + " days"),
            std::string::npos);
  CBackupRemindDlg second(settings);
  // The settings are the same ones that were due a moment ago; only the earlier preparation makes
  // this one fail.
  EXPECT_FALSE(second.Prepare());
  EXPECT_FALSE(second.ShowIfDue(nullptr)) << "a reminder that was not prepared is never shown";
  CBackupRemindDlg::ForgetPrepared();
}

TEST(BackupReminder, UnderADayTheTextNamesTheMegabytes) {
  BackupSettings settings = Settings(30, 600, 0);
  CBackupRemindDlg reminder(settings);
  // Sets the figures directly, without Prepare, so neither the clock nor a database affects the
  // text.
  reminder.SetFigures(0, 742);
  EXPECT_NE(std::string(reminder.GetInformation().GetString()).find("more than 742 MB"), std::string::npos);
}

TEST(BackupReminder, EachChoiceMovesOrEndsLaterReminders) {
  struct Case {
    const char* what;
    int button;
    int interval;  // "RegTimeInterval" before
    INT_PTR result;
    int noRemind, intervalAfter, sizeAfter;
  };
  // noRemind starts at 9 so that "unchanged" and "reset to 0" can be told apart. The postponing
  // choice stores today's day plus the interval, with at least 5 days: 40 + 5 = 45 for an interval
  // of 2, and 40 + 30 = 70 for 30.
  const Case cases[] = {
      {"back up now changes nothing", CBackupRemindDlg::kBackupNow, 30, IDOK, 9, 30, 600},
      {"next start", CBackupRemindDlg::kNextStart, 30, IDCANCEL, 0, 30, 600},
      {"in n days: day 40 with an interval of 2 waits 5 days", CBackupRemindDlg::kInterval, 2, IDCANCEL, 45, 2, 600},
      {"in n days: the interval when it is longer", CBackupRemindDlg::kInterval, 30, IDCANCEL, 70, 30, 600},
      {"no more reminders", CBackupRemindDlg::kNever, 30, IDCANCEL, 9, 0, 0},
  };
  for (const Case& c : cases) {
    BackupSettings settings = Settings(c.interval, 600, 9);
    ui_test::ScriptedBox<CBackupRemindDlg> reminder(settings);
    reminder.SetFigures(40, 10);
    // Kept outside the handler because the caption has to be read while the dialog is open and is
    // checked after it has closed.
    std::string intervalText;
    reminder.onShown = [&](CBackupRemindDlg& self) {
      CString text;
      self.GetDlgItemText(CBackupRemindDlg::kInterval, text);
      intervalText = text.GetString();
      // The first click only picks the choice; IDOK then closes the dialog, and the choice decides
      // whether DoModal returns IDOK or IDCANCEL.
      ClickRemindButton(self, c.button);
      ClickRemindButton(self, IDOK);
    };
    EXPECT_EQ(reminder.DoModal(), c.result) << c.what;
    EXPECT_EQ(settings.noRemind, c.noRemind) << c.what;
    EXPECT_EQ(settings.regTimeInterval, c.intervalAfter) << c.what;
    EXPECT_EQ(settings.sizeLimit, c.sizeAfter) << c.what;
    EXPECT_EQ(intervalText, "Remind me in " + std::to_string(c.interval > 5 ? c.interval : 5) + " days") << c.what;
  }
}

// The first due reminder runs the real wizard first; the test answers it.
class FirstReminder : public ui_test::ScriptedBox<CBackupRemindDlg> {
 public:
  FirstReminder(BackupSettings& settings, bool switchOff) : ScriptedBox(settings), m_settings(settings), m_off(switchOff) {}
  bool shown = false;

 protected:
  // Runs the wizard on the same settings object the reminder holds, so what the wizard stores is
  // what the reminder reads next.
  INT_PTR RunWizard(CWnd* parent) override {
    ui_test::ScriptedBox<CBackupWizard> wizard(m_settings, parent);
    wizard.onShown = [this](CBackupWizard& self) {
      ::SendMessage(self.m_page1.GetDlgItem(m_off ? CBackupWizardPg1::kNo : CBackupWizardPg1::kYes)->m_hWnd, BM_CLICK,
                    0, 0);
      ClickRemindButton(self, IDOK);
    };
    return wizard.DoModal();
  }

 private:
  BackupSettings& m_settings;
  bool m_off;
};

TEST(BackupReminder, TheFirstDueReminderAsksForTheSettingsFirst) {
  for (bool off : {true, false}) {
    // Needed on each pass, since the second Prepare in one run would otherwise return false.
    CBackupRemindDlg::ForgetPrepared();
    BackupSettings settings = Settings(30, 600, 0);
    settings.firstRemind = 1;
    settings.lastBackup.wYear = 2000, settings.lastBackup.wMonth = 1, settings.lastBackup.wDay = 1;
    FirstReminder reminder(settings, off);
    reminder.onShown = [&](CBackupRemindDlg& self) {
      reminder.shown = true;
      ClickRemindButton(self, CBackupRemindDlg::kNextStart);
      ClickRemindButton(self, IDOK);
    };
    ASSERT_TRUE(reminder.Prepare());
    // False on both passes for different reasons: with "No" the reminder never opens, with "Yes"
    // it opens and is put off to the next start. The shown flag tells the two apart.
    EXPECT_FALSE(reminder.ShowIfDue(nullptr));
    // Cleared whichever answer the wizard got, so the settings are asked for only once.
    EXPECT_EQ(settings.firstRemind, 0) << off;
    EXPECT_EQ(reminder.shown, !off) << "\"No\" in the wizard suppresses the reminder itself";
    EXPECT_EQ(settings.RemindingOff(), off);
  }
  CBackupRemindDlg::ForgetPrepared();
}

}  // namespace
