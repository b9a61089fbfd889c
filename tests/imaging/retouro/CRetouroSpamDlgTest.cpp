/*
 * Runs the notice dialog without a user and checks its texts, its check box and its result. Each
 * row fills in the texts, and a callback set before DoModal then reads the controls and clicks the
 * check box and the closing button. DoModal's result and dontShowAgain are compared after the
 * dialog has ended.
 */
#include <gtest/gtest.h>

#include <string>

#include "imaging/retouro/CRetouroSpamDlg.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

using D = CRetouroSpamDlg;

std::string Text(CWnd& dialog, int id) {
  char text[256] = {};
  ::GetDlgItemText(dialog.m_hWnd, id, text, sizeof text);
  return text;
}

// The caller's texts are what the notice shows, and the check box's last
// state is what the caller reads back, whichever button ends it.
TEST(CRetouroSpamDlg, ShowsTheCallersTextsAndKeepsTheChoice) {
  const struct {
    const char* what;
    int clicks;  // on the check box
    int button;
    int dontShow;
  } cases[] = {
      {"left alone, OK", 0, IDOK, 0},
      {"ticked, OK", 1, IDOK, 1},
      {"ticked and cleared, Cancel", 2, IDCANCEL, 0},
      {"ticked, Cancel", 1, IDCANCEL, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui_test::ScriptedBox<D> dialog(nullptr);
    dialog.title = "Repair photos";
    dialog.title2 = "with Retouro";
    dialog.body = "Scratches and dust";
    dialog.body2 = "are gone in a moment.";
    dialog.okText = "Try it";
    dialog.cancelText = "Later";
    std::string shown;
    // The callback must end with a click on a closing button, since DoModal below is waiting for
    // the dialog to end.
    dialog.onShown = [&](D& self) {
      for (int id : {D::kTitleId, D::kTitle2Id, D::kBodyId, D::kBody2Id, IDOK, IDCANCEL}) shown += Text(self, id) + "|";
      // Every click toggles the box, so two clicks bring it back to 0.
      for (int i = 0; i < c.clicks; ++i) ::SendMessage(self.GetDlgItem(D::kDontShowId)->m_hWnd, BM_CLICK, 0, 0);
      ::SendMessage(self.GetDlgItem(c.button)->m_hWnd, BM_CLICK, 0, 0);
    };
    EXPECT_EQ(dialog.DoModal(), c.button);
    EXPECT_EQ(shown, "Repair photos|with Retouro|Scratches and dust|are gone in a moment.|Try it|Later|");
    EXPECT_EQ(dialog.dontShowAgain, c.dontShow);
  }
}

}  // namespace
