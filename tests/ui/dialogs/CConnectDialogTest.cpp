/*
 * Opens the connection question in its real modal loop, reads its texts while it is shown, and
 * ends it once with each button and once with the Enter key.
 */
#include "ui/dialogs/CConnectDialog.h"

#include <gtest/gtest.h>

#include "platform/user/User.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

using ScriptedConnect = ui_test::ScriptedBox<CConnectDialog>;

TEST(CConnectDialog, ShowsTheUpdaterTextAndEndsWithTheButtonClicked) {
  for (int button : {IDOK, IDCANCEL}) {
    ScriptedConnect dialog(nullptr);
    EXPECT_EQ(dialog.GetHelpName(), CString("CheckInternetConnection"));
    CString caption, text, okTitle;
    dialog.onShown = [&](CConnectDialog& self) {
      self.GetWindowText(caption);
      self.GetDlgItemText(CConnectDialog::kUpdaterTextId, text);
      self.GetDlgItemText(IDOK, okTitle);
      ::SendMessage(self.GetDlgItem(button)->m_hWnd, BM_CLICK, 0, 0);
    };
    EXPECT_EQ(dialog.DoModal(), button);
    EXPECT_EQ(caption, CString("Internet connection"));
    // Position 0 means that the text begins with this sentence; whatever follows it is left open.
    EXPECT_EQ(text.Find("Tavik Software Updater can look for online function updates."), 0);
    EXPECT_EQ(okTitle, CString("Start inspection"));
  }
}

TEST(CConnectDialog, EnterStartsTheInspection) {
  ScriptedConnect dialog(nullptr);
  // The key is posted to the focused window so that it passes through the modal loop, where a
  // dialog turns Enter into its default button. A sent message would go straight to the control.
  dialog.onShown = [](CConnectDialog& self) {
    ::PostMessage(::GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
    (void)self;
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

}  // namespace
