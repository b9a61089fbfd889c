/*
 * Drives CProgressMessageDlg through windows made from its layouts and checks that each call
 * reaches the right control. The constructor picks the layout, Create makes the window, and text,
 * position and cancel calls then change controls that the tests read back by id. Cancelling and
 * closing are separate steps: a cancel request sets a flag, and CloseIfCancelled acts on it later.
 * The last tests cover PumpMessages, which handles waiting messages while the owner is disabled,
 * and the free functions that fill the encoder fields.
 */
#include "ui/progress/CProgressMessageDlg.h"

#include <gtest/gtest.h>

#include "platform/user/User.h"
#include "tests/ui/progress/ProgressTestSupport.h"
#include "ui/progress/ProgressIds.h"

namespace {

namespace ids = progress_ids;
using progress_test::BarLevel;
using progress_test::LineText;

// gtest builds a new fixture for each test, so display_ exists before the dialogs in a test body
// and goes after them.
class ProgressDialogTest : public ::testing::Test {
 protected:
  progress_test::HeadlessDisplay display_;
};

TEST_F(ProgressDialogTest, EachLayoutHasItsControlsAndFile) {
  struct Case {
    UINT id;
    const char* file;
    int present;
    int absent;
  } cases[] = {
      {ids::kSearch, "Dialogs\\Progress1Bar2TxtSearch.ini", ids::kTotalProgress, ids::kSingleProgress},
      {ids::kSimplest, "Dialogs\\ProgressMessageSimplestDlg.ini", ids::kText1, ids::kCancel},
      {ids::kConvert, "Dialogs\\ProgressMessageConvertDlg.ini", ids::kEncoderSpeed, ids::kPicture},
      {ids::kSimple, "Dialogs\\ProgressMessageSimpleDlg.ini", ids::kText2, ids::kTotalProgress},
      {ids::kMessage, "Dialogs\\ProgressMessage.ini", ids::kTotalProgress, ids::kText2},
      {ids::kTwoBars, "Dialogs\\ProgressMessage2Bars.ini", ids::kClose, ids::kText2},
      {ids::kOneBarTwoTexts, "Dialogs\\Progress1Bar2Txt.ini", ids::kText2, ids::kClose},
      {ids::kTwoBarsPicture, "Dialogs\\Progress2BarVqrl.ini", ids::kPicture, ids::kTimeUsed},
      {ids::kPortable, "Dialogs\\ProgressMessagePortable.ini", ids::kText2, ids::kCancel},
      {ids::kTwoBarsTwoTexts, "Dialogs\\Progress2Bar2Txt.ini", ids::kSingleProgress, ids::kPicture},
  };
  for (const Case& c : cases) {
    CProgressMessageDlg dialog(c.id, nullptr);
    // The file name is known from the constructor's id alone, before there is a window.
    EXPECT_STREQ(dialog.GetIniFileName(), c.file) << c.id;
    ASSERT_TRUE(dialog.Create(c.id, nullptr)) << c.id;
    EXPECT_EQ(dialog.GetDialogId(), c.id);
    // Goes from id to name and back; a control whose name was not registered would not return its
    // own id.
    EXPECT_EQ(dialog.GetControlId(dialog.GetControlName(c.present)), c.present) << c.id << " registers its names";
    EXPECT_NE(dialog.GetDlgItem(c.present), nullptr) << c.id;
    // A layout swapped for a fuller one could still pass the check for the present control, so one
    // that must be missing is looked up too.
    EXPECT_EQ(dialog.GetDlgItem(c.absent), nullptr) << c.id;
  }
  EXPECT_EQ(CProgressMessageDlg::LayoutFileOf(4711), nullptr);
  // The constructor accepts an id without a layout. The failure comes from Create, so its result
  // has to be tested.
  CProgressMessageDlg unknown(4711, nullptr);
  EXPECT_FALSE(unknown.Create(4711, nullptr)) << "no template for an id without layout";
}

// SetPos moves kSingleProgress and SetSubPos moves kTotalProgress. kOneBarTwoTexts is the
// exception: it has no single bar, so SetPos(50) puts its total bar at 50. kMessage has no single
// bar either, yet there SetPos leaves the total bar at 0.
TEST_F(ProgressDialogTest, PositionsGoToTheLayoutsBars) {
  struct Case {
    UINT layout;
    bool sub;
    float single;  // -1: the layout has no such bar
    float total;
  } cases[] = {
      {ids::kOneBarTwoTexts, false, -1.0f, 50.0f},  // its only bar is the second one
      {ids::kTwoBars, false, 50.0f, 0.0f},
      {ids::kTwoBars, true, 0.0f, 50.0f},
      {ids::kMessage, false, -1.0f, 0.0f},  // nothing to move
  };
  for (const Case& c : cases) {
    CProgressMessageDlg dialog(c.layout, nullptr);
    ASSERT_TRUE(dialog.Create(c.layout, nullptr));
    if (c.sub)
      dialog.SetSubPos(50);
    else
      dialog.SetPos(50);
    EXPECT_EQ(BarLevel(dialog, ids::kSingleProgress), c.single) << c.layout << (c.sub ? " sub" : "");
    EXPECT_EQ(BarLevel(dialog, ids::kTotalProgress), c.total) << c.layout << (c.sub ? " sub" : "");
  }
}

TEST_F(ProgressDialogTest, TextLinesAndStringIds) {
  CProgressMessageDlg dialog(ids::kOneBarTwoTexts, nullptr);
  // A call without a window is harmless but lost, so texts have to be set after Create.
  dialog.SetText("before the window");
  ASSERT_TRUE(dialog.Create(ids::kOneBarTwoTexts, nullptr));
  EXPECT_EQ(LineText(dialog, ids::kText1), "") << "nothing is kept for a window that did not exist";

  dialog.SetText("Copying");
  dialog.SetSubText("a.jpg");
  // The two lines treat an id that does not load differently: the first keeps its old text, the
  // second is emptied.
  dialog.SetTextById(0);
  EXPECT_EQ(LineText(dialog, ids::kText1), "Copying") << "id 0 leaves the first line";
  dialog.SetSubTextById(0);
  EXPECT_EQ(LineText(dialog, ids::kText2), "") << "an id that does not load clears the second line";
  dialog.SetTextString("again");
  EXPECT_EQ(LineText(dialog, ids::kText1), "again");
}

// The button, the message and Escape must all end in the same state: flag set, Cancel disabled,
// window still open. The window stays until CloseIfCancelled, so the code doing the work can stop
// at a point of its own choosing.
TEST_F(ProgressDialogTest, CancelMarksButDoesNotClose) {
  struct Case {
    const char* how;
    void (*cancel)(CProgressMessageDlg&);
  } cases[] = {
      {"button", [](CProgressMessageDlg& d) { d.SendMessage(WM_COMMAND, MAKEWPARAM(ids::kCancel, BN_CLICKED), 0); }},
      {"message 1030", [](CProgressMessageDlg& d) { d.SendMessage(ids::kCancelMessage, 0, 0); }},
      {"escape", [](CProgressMessageDlg& d) { d.SendMessage(WM_COMMAND, IDCANCEL, 0); }},
  };
  for (const Case& c : cases) {
    CProgressMessageDlg dialog(ids::kMessage, nullptr);
    ASSERT_TRUE(dialog.Create(ids::kMessage, nullptr));
    // Before any cancel request this call must do nothing, so a work loop can call it on each
    // round.
    dialog.CloseIfCancelled();
    ASSERT_TRUE(dialog.GetSafeHwnd()) << c.how << ": not cancelled yet";
    c.cancel(dialog);
    EXPECT_TRUE(dialog.IsCancelled()) << c.how;
    ASSERT_TRUE(dialog.GetSafeHwnd()) << c.how << ": still open";
    EXPECT_FALSE(dialog.GetDlgItem(ids::kCancel)->IsWindowEnabled()) << c.how;
    dialog.CloseIfCancelled();
    EXPECT_FALSE(dialog.GetSafeHwnd()) << c.how;
    ASSERT_TRUE(dialog.Create(ids::kMessage, nullptr)) << c.how << ": made again";
    EXPECT_FALSE(dialog.IsCancelled()) << c.how << ": a new window starts uncancelled";
  }
}

TEST_F(ProgressDialogTest, CloseButtonAndCancelVisibility) {
  CProgressMessageDlg dialog(ids::kTwoBars, nullptr);
  ASSERT_TRUE(dialog.Create(ids::kTwoBars, nullptr));
  dialog.ShowCancel(SW_HIDE);
  // Reads the button's own WS_VISIBLE bit, since IsWindowVisible would also depend on whether its
  // parent is shown.
  EXPECT_FALSE(dialog.GetDlgItem(ids::kCancel)->GetStyle() & WS_VISIBLE);
  dialog.ShowCancel(SW_SHOW);
  EXPECT_TRUE(dialog.GetDlgItem(ids::kCancel)->GetStyle() & WS_VISIBLE);
  dialog.EnableCancel(FALSE);
  EXPECT_FALSE(dialog.GetDlgItem(ids::kCancel)->IsWindowEnabled());
  // SendMessage returns after the command is handled, so the window must already be gone on the
  // next line.
  dialog.SendMessage(WM_COMMAND, MAKEWPARAM(ids::kClose, BN_CLICKED), 0);
  EXPECT_FALSE(dialog.GetSafeHwnd()) << "Close closes";
  dialog.SetPos(10);  // no window: nothing happens
  dialog.EnableCancel(TRUE);
}

// A window that records whether it could take input each time it is asked.
class Owner : public CWnd {
 public:
  static constexpr UINT kProbe = WM_APP + 5;
  std::vector<bool> enabledWhenProbed;
  // Runs when the probe is taken from the queue, so the entry shows the owner's state at that
  // moment and not when it was posted.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kProbe) {
      enabledWhenProbed.push_back(IsWindowEnabled() != FALSE);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(ProgressDialogTest, PumpingDisablesTheOwnerOnlyWhilePumping) {
  Owner owner;
  ASSERT_TRUE(owner.CreateEx(0, "Static", "owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
  CProgressMessageDlg dialog(ids::kMessage, &owner);
  ASSERT_TRUE(dialog.Create(ids::kMessage, &owner));
  // Posted and not sent: a sent message would be handled here, before PumpMessages has disabled
  // the owner. Disabling a window blocks mouse and keyboard input but not posted messages, so the
  // probe still arrives.
  owner.PostMessage(Owner::kProbe, 0, 0);
  dialog.PumpMessages();
  ASSERT_EQ(owner.enabledWhenProbed.size(), 1u);
  EXPECT_FALSE(owner.enabledWhenProbed[0]) << "disabled while pumping";
  EXPECT_TRUE(owner.IsWindowEnabled()) << "enabled again afterwards";

  // PumpMessages has to put back the state it met. Enabling the owner regardless would undo a
  // disable made by other code.
  owner.EnableWindow(FALSE);  // somebody else's doing
  dialog.PumpMessages();
  EXPECT_FALSE(owner.IsWindowEnabled()) << "left as it was found";
  owner.EnableWindow(TRUE);
  // The dialog goes first, because destroying an owner also destroys the windows that belong to
  // it.
  dialog.Close();
  owner.DestroyWindow();
}

TEST_F(ProgressDialogTest, QuitMetWhilePumpingReachesTheOuterLoop) {
  CProgressMessageDlg dialog(ids::kMessage, nullptr);
  ASSERT_TRUE(dialog.Create(ids::kMessage, nullptr));
  ::PostQuitMessage(3);
  // Pumping may meet the WM_QUIT but must not swallow it, or the program's main loop would never
  // end. The loop below therefore has to find it still waiting.
  dialog.PumpMessages();
  MSG message{};
  bool quit = false;
  while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
    if (message.message == WM_QUIT) quit = true;
  EXPECT_TRUE(quit);
}

TEST_F(ProgressDialogTest, EncoderFields) {
  CProgressMessageDlg dialog(ids::kConvert, nullptr);
  ASSERT_TRUE(dialog.Create(ids::kConvert, nullptr));
  SetEncoderSpeedText(&dialog, "4.0x");
  SetRemainingTimeText(&dialog, "0:42");
  // A null text counts as empty and clears the field.
  SetUsedTimeText(&dialog, nullptr);
  EXPECT_EQ(LineText(dialog, ids::kEncoderSpeed), "4.0x");
  EXPECT_EQ(LineText(dialog, ids::kTimeRemain), "0:42");
  EXPECT_EQ(LineText(dialog, ids::kTimeUsed), "");
  // Swaps the buttons: once encoding is done there is nothing to cancel, so Cancel is hidden and
  // Close shown.
  ShowEncoderFinished(&dialog);
  EXPECT_FALSE(dialog.GetDlgItem(ids::kCancel)->GetStyle() & WS_VISIBLE);
  EXPECT_TRUE(dialog.GetDlgItem(ids::kClose)->GetStyle() & WS_VISIBLE);

  CProgressMessageDlg plain(ids::kMessage, nullptr);
  ASSERT_TRUE(plain.Create(ids::kMessage, nullptr));
  SetEncoderSpeedText(&plain, "ignored");  // no such field
  // These calls pass by returning: neither a null dialog nor a layout without the encoder fields
  // may crash them.
  SetEncoderSpeedText(nullptr, "ignored");
  ShowEncoderFinished(nullptr);
}

}  // namespace
