// The monitor size dialog: values outside 80-2048 keep it open with the
// range message, values inside close it, and the spins stop at the ends.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"
#include "tests/ui/dialogs/ScriptedDialog.h"
#include "video/monitor/CVideoMonitorSizeDlg.h"

namespace {

using D = CVideoMonitorSizeDlg;

// SendMessage returns only after the dialog has handled the click, so the caller can look at the
// outcome on the next line. The id must be that of an existing control, because the result of
// GetDlgItem is used directly.
void Press(CWnd& dialog, int id) { ::SendMessage(dialog.GetDlgItem(id)->m_hWnd, BM_CLICK, 0, 0); }

// Enter for the message box a refused value shows.
void AnswerTheMessageBox() {
  lumira::user::InjectKey(VK_RETURN, true);
  lumira::user::InjectKey(VK_RETURN, false);
}

TEST(CVideoMonitorSizeDlg, OkTakesOnlySizesFrom80To2048) {
  const struct {
    const char* what;
    const char* width;
    const char* height;
    bool accepted;
  } cases[] = {
      {"79 is too narrow", "79", "600", false},     {"2049 is too high", "640", "2049", false},
      {"80 and 2048 are the ends", "80", "2048", true}, {"2048 wide, 80 high", "2048", "80", true},
      {"no number at all", "", "480", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui_test::ScriptedBox<D> dialog(nullptr);
    // Both fields start from a valid size, so a refusal can only come from the texts typed in
    // below.
    dialog.SizeWidth = 640;
    dialog.SizeHeight = 480;
    bool stayedOpen = false;
    dialog.onShown = [&](D& self) {
      self.SetDlgItemText(D::kWidthEdit, c.width);
      self.SetDlgItemText(D::kHeightEdit, c.height);
      // The keys must be queued before OK is pressed: the message box runs its own message loop
      // inside Press, which would not return until something answers the box.
      if (!c.accepted) AnswerTheMessageBox();
      Press(self, IDOK);
      // An accepted dialog may still exist at this point, as EndDialog hides it and leaves the
      // destruction to the end of the modal loop; therefore being visible is checked as well.
      stayedOpen = ::IsWindow(self.m_hWnd) && ::IsWindowVisible(self.m_hWnd);
      // A refused dialog has to be ended by hand, or DoModal would not return. This is also why
      // refused rows give IDCANCEL.
      if (stayedOpen) self.EndDialog(IDCANCEL);
    };
    const INT_PTR result = dialog.DoModal();
    EXPECT_EQ(result == IDOK, c.accepted);
    EXPECT_EQ(stayedOpen, !c.accepted);
    if (c.accepted) {
      EXPECT_EQ(dialog.SizeWidth, atoi(c.width));
      EXPECT_EQ(dialog.SizeHeight, atoi(c.height));
    }
  }
}

TEST(CVideoMonitorSizeDlg, SpinsStopAtTheEndsAndStartAtTheSize) {
  ui_test::ScriptedBox<D> dialog(nullptr);
  dialog.SizeWidth = 720;
  dialog.SizeHeight = 576;
  // The values are kept outside the callback because the controls no longer exist once DoModal has
  // returned.
  int low = 0, high = 0;
  LRESULT width = 0, height = 0;
  HWND buddy = nullptr, widthEdit = nullptr;
  dialog.onShown = [&](D& self) {
    // This message writes the two ends through the pointers, the lower through the first parameter
    // and the upper through the second.
    self.SendDlgItemMessage(D::kWidthSpin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
                            reinterpret_cast<LPARAM>(&high));
    width = self.SendDlgItemMessage(D::kWidthSpin, UDM_GETPOS32, 0, 0);
    height = self.SendDlgItemMessage(D::kHeightSpin, UDM_GETPOS32, 0, 0);
    buddy = reinterpret_cast<HWND>(self.SendDlgItemMessage(D::kWidthSpin, UDM_GETBUDDY, 0, 0));
    widthEdit = self.GetDlgItem(D::kWidthEdit)->m_hWnd;
    // OK without any typing must hand back the size the dialog was opened with, 720 x 576.
    Press(self, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(low, D::kMinimum);
  EXPECT_EQ(high, D::kMaximum);
  EXPECT_EQ(static_cast<int>(width), 720);
  EXPECT_EQ(static_cast<int>(height), 576);
  EXPECT_EQ(buddy, widthEdit);
  EXPECT_EQ(dialog.SizeWidth, 720);
  EXPECT_EQ(dialog.SizeHeight, 576);
}

}  // namespace
