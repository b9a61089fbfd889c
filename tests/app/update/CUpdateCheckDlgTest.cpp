// The live update question: its texts, the interval it stores whatever the
// answer, and the check box the caller reads.
#include <gtest/gtest.h>

#include "app/core/CKestruneApp.h"
#include "app/update/CUpdateCheckDlg.h"
#include "platform/mfc/CComboBox.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

using ScriptedUpdateCheck = ui_test::ScriptedBox<CUpdateCheckDlg>;

TEST(CUpdateCheckDlg, StoresTheIntervalWhateverTheAnswer) {
  lumira::test::TempDir common;
  setenv("LUMIRA_COMMON_DIR", common.path().c_str(), 1);
  {
    CKestruneApp app;
    const struct {
      const char* what;
      int position;  // -1 keeps the preset
      bool tick;
      int button;
      int interval;
    } cases[] = {
        {"Yes with the preset", -1, false, IDOK, 30},
        {"No with 2 days still stores 2", 0, false, IDCANCEL, 2},
        {"Yes with 14 days and never again", 2, true, IDOK, 14},
        {"Escape with 7 days", 1, false, -1, 7},
    };
    for (const auto& c : cases) {
      ScriptedUpdateCheck dialog(app, nullptr);
      EXPECT_EQ(dialog.GetHelpName(), CString("UpdateCheck"));
      CString caption, question, preset;
      dialog.onShown = [&](CUpdateCheckDlg& self) {
        self.GetWindowText(caption);
        self.GetDlgItemText(CUpdateCheckDlg::kQuestionTextId, question);
        CComboBox* list = &self.GetIntervalList();
        list->GetLBText(list->GetCurSel(), preset);
        if (c.position >= 0) list->SetCurSel(c.position);
        if (c.tick) ::SendMessage(self.GetDlgItem(CUpdateCheckDlg::kNeverCheckId)->m_hWnd, BM_CLICK, 0, 0);
        if (c.button < 0)
          self.PostMessage(WM_COMMAND, IDCANCEL, 0);
        else
          ::SendMessage(self.GetDlgItem(c.button)->m_hWnd, BM_CLICK, 0, 0);
      };
      EXPECT_EQ(dialog.DoModal(), c.button < 0 ? IDCANCEL : c.button) << c.what;
      EXPECT_EQ(caption, CString("Live update...")) << c.what;
      EXPECT_EQ(preset, CString("30 days")) << c.what;
      EXPECT_NE(question.Find("the most current version of the Lumira."), -1) << c.what << ": " << question;
      EXPECT_EQ(app.GetSettingInt("Update", "UpdateInterval", 0), c.interval) << c.what;
      EXPECT_EQ(dialog.GetNeverCheck(), c.tick ? 1 : 0) << c.what;
    }
  }
  unsetenv("LUMIRA_COMMON_DIR");
}

TEST(CUpdateCheckDlg, NoReminderWithoutAVersionFile) {
  lumira::test::TempDir common;
  setenv("LUMIRA_COMMON_DIR", common.path().c_str(), 1);
  {
    CKestruneApp app;
    // Never checked: the reminder would be due.
    EXPECT_FALSE(RunUpdateReminder(app, nullptr, false)) << "no dialog, nothing to check";
  }
  unsetenv("LUMIRA_COMMON_DIR");
}

}  // namespace
