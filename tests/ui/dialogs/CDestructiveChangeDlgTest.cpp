// The save-optimisations question: the text shown, and each button's answer
// while the dialog itself always ends with IDOK.
#include <gtest/gtest.h>

#include "platform/user/User.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "ui/dialogs/CDestructiveChangeDlg.h"

namespace {

using ScriptedChange = ui_test::ScriptedBox<CDestructiveChangeDlg>;

// The choice travels only through GetAnswer. DoModal gives IDOK even for Cancel, so a caller that
// looked at its result alone would take a cancelled question for a confirmed one.
TEST(CDestructiveChangeDlg, EachButtonGivesItsAnswerAndEndsWithOk) {
  const struct {
    const char* what;
    int button;  // 0: the Escape key
    int answer;
  } cases[] = {
      {"Yes", IDYES, CDestructiveChangeDlg::kYes},
      {"No", IDNO, CDestructiveChangeDlg::kNo},
      {"Create copy", CDestructiveChangeDlg::kSaveAsId, CDestructiveChangeDlg::kCreateCopy},
      {"Cancel", IDCANCEL, CDestructiveChangeDlg::kCancel},
      {"Escape", 0, CDestructiveChangeDlg::kCancel},
  };
  for (const auto& c : cases) {
    ScriptedChange dialog(nullptr);
    EXPECT_EQ(dialog.GetHelpName(), CString("DestructiveChange"));
    EXPECT_STREQ(dialog.GetIniFileName(), "Dialogs\\DestructiveChange.ini");
    // The message is set before the window exists and has to be in the status control by the time
    // onShown runs.
    dialog.SetMessageText("Should the optimizations to a.jpg be saved?");
    CString shown, caption;
    dialog.onShown = [&](CDestructiveChangeDlg& self) {
      self.GetWindowText(caption);
      self.GetDlgItemText(CDestructiveChangeDlg::kStatusTextId, shown);
      // Escape has no button to click, so its case posts the IDCANCEL command that a dialog makes
      // of that key.
      if (c.button)
        ::SendMessage(self.GetDlgItem(c.button)->m_hWnd, BM_CLICK, 0, 0);
      else
        self.PostMessage(WM_COMMAND, IDCANCEL, 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK) << c.what;
    // The answer is read from the object after its window has gone, so it has to outlive the modal
    // loop.
    EXPECT_EQ(dialog.GetAnswer(), c.answer) << c.what;
    EXPECT_EQ(caption, CString("Save image optimizations")) << c.what;
    EXPECT_EQ(shown, CString("Should the optimizations to a.jpg be saved?")) << c.what;
  }
}

}  // namespace
