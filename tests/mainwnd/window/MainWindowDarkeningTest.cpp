// The main window darkens behind a dialog only while the modal dialog in
// front asks for it; lightening again always passes.

#include <gtest/gtest.h>

#include "tests/mainwnd/window/MainWindowFixture.h"
#include "tests/ui/dialogs/ScriptedDialog.h"

namespace {

using MainWindowDarkening = mainwnd_test::MainWindow;

TEST_F(MainWindowDarkening, OnlyAModalDialogAskingForItDarkensTheWindow) {
  Open();
  window_->ShowWindow(SW_SHOW);
  ASSERT_TRUE(window_->GetDecorationWindow()) << "the skin gives the window its darkening";

  window_->EnableWindow(FALSE);
  EXPECT_FALSE(window_->IsShown()) << "disabled with no modal dialog in front";
  window_->EnableWindow(TRUE);

  // Starts true, so the check after DoModal fails if onRun never ran, instead of passing by
  // default.
  bool shownBehindDialog = true;
  ui_test::ScriptedDialog dialog(false, window_.get());
  dialog.onRun = [&](ui_test::ScriptedDialog& self) {
    shownBehindDialog = window_->IsShown();
    // Posted only after the state is recorded; IDOK travels as the message's wParam and comes back
    // as DoModal's result.
    self.PostMessage(ui_test::kEnd, IDOK, 0);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(dialog.WantsMainWindowDarkened());
  EXPECT_FALSE(shownBehindDialog) << "the dialog in front does not ask for it";

  // The qualified call bypasses virtual dispatch and darkens the window with no dialog to ask for
  // it, so the disable and enable pair below has something to lighten.
  window_->CRV_DarkenWndProvider::Show(true);
  ASSERT_TRUE(window_->IsShown());
  window_->EnableWindow(FALSE);
  window_->EnableWindow(TRUE);
  EXPECT_FALSE(window_->IsShown()) << "lightening passes without a dialog";
}

}  // namespace
