/*
 * Tests the bars that stand over a parent window during a burn, on three levels: the loader for
 * their texts, the functions that work on a bar's handle, and the wrapper classes. MsgBarCreate
 * disables the parent and MsgBarDestroy gives it back the state it had, so the two calls belong
 * together. ProgressBar and ProgressMessage own such a bar and end it with the object or through
 * Release. The texts come from numbered strings that the fixture supplies.
 */
#include "burn/msgbar/MsgBar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "burn/msgbar/EngineMessages.h"
#include "platform/base/ResourceStrings.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/user/User.h"
#include "tests/support/TempDir.h"

namespace {

class MsgBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    // Read before it is replaced: the old path leads to the dialog templates below and is put back
    // in TearDown.
    previousStrings_ = ResourceStrings::Instance().GetPath();
    ResourceStrings::Instance().SetPath(dir_.write("strings.txt",
                                                   "7001\tWriting track %1 of %2\n"
                                                   "7002\t, %9 left%3\n"
                                                   "7010\tPreparing\n"));
    // The bars' templates stay the program's own beside the test's strings.
    std::filesystem::create_directory_symlink(std::filesystem::path(previousStrings_).parent_path() / "dialogs",
                                              dir_.path() / "dialogs");
    // The window that the bars are centred over and that they disable.
    parent_ = CreateWindowEx(0, "Static", "parent", WS_POPUP | WS_VISIBLE, 100, 100, 600, 400, nullptr, nullptr,
                             nullptr, nullptr);
  }
  void TearDown() override {
    // The window is destroyed while the display it lives on is still running.
    DestroyWindow(parent_);
    ResourceStrings::Instance().SetPath(previousStrings_);
    lumira::display::StopDisplay();
  }
  // The buffer starts zeroed, so a control without text reads as an empty string.
  static std::string ItemText(HWND window, int id) {
    char text[256] = {};
    GetDlgItemText(window, id, text, sizeof text);
    return text;
  }

  lumira::test::TempDir dir_;
  std::string previousStrings_;
  HWND parent_ = nullptr;
};

TEST_F(MsgBarTest, EngineMessagesFillPlaceholders) {
  // Placeholders count from 1 here: %1 is "3" and %2 is "12". String 7002 asks for %9 and %3,
  // beyond the two given, and both vanish, which leaves two blanks in ",  left".
  const LPCSTR arguments[] = {"3", "12"};
  struct Case {
    const char* what;
    // Includes the terminator: 8 bytes hold the seven letters of "Writing" and the zero.
    int size;
    // How many strings with consecutive numbers, from 7001 on, are joined into one text.
    int count;
    const char* expected;
  } cases[] = {
      {"one string", 64, 1, "Writing track 3 of 12"},
      {"two strings, missing arguments empty", 64, 2, "Writing track 3 of 12,  left"},
      {"cut to the buffer", 8, 1, "Writing"},
  };
  for (const Case& c : cases) {
    char buffer[64];
    LoadEngineMessage(buffer, c.size, 7001, c.count, arguments, 2);
    EXPECT_STREQ(buffer, c.expected) << c.what;
  }
  // A string that does not exist empties the buffer, so old content is not taken for a message.
  char buffer[8] = "x";
  EXPECT_EQ(LoadEngineMessage(buffer, sizeof buffer, 9999, 1, nullptr, 0), 0);
  EXPECT_STREQ(buffer, "") << "nothing loads";
  EXPECT_EQ(LoadEngineMessage(nullptr, 10, 7001, 1, nullptr, 0), 0);
}

TEST_F(MsgBarTest, BarDisablesItsParentWhileItStands) {
  // Both kinds run over the same parent, so the second round starts from what the first one left
  // behind.
  for (BOOL withProgress : {TRUE, FALSE}) {
    HMSGBAR bar = MsgBarCreate(parent_, withProgress);
    ASSERT_NE(bar, nullptr);
    HWND window = MsgBarGetWindow(bar);
    ASSERT_TRUE(IsWindow(window));
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(IsWindowEnabled(parent_));
    // Only the bar with progress has a second text line. MsgBarSetSubText is still called for both
    // kinds below, so the plain bar has to put up with it.
    EXPECT_EQ(GetDlgItem(window, kMsgBarSubText) != nullptr, withProgress != FALSE);
    RECT outer, own;
    GetWindowRect(parent_, &outer);
    GetWindowRect(window, &own);
    // One pixel of difference is allowed, because halving an odd sum drops the half.
    EXPECT_NEAR((own.left + own.right) / 2, (outer.left + outer.right) / 2, 1) << "centred";

    MsgBarSetText(bar, "Burning, please wait while the disc is written and then checked again");
    MsgBarSetSubText(bar, "Track 1");
    EXPECT_EQ(ItemText(window, kMsgBarText).substr(0, 7), "Burning");
    // Only the plain bar keeps a copy of its text, cut to kMsgBarTextChars. The sentence set above
    // must be at least that long for this check to hold.
    EXPECT_EQ(std::string(MsgBarGetKeptText(bar)).size(), withProgress ? 0u : kMsgBarTextChars);
    if (withProgress) {
      EXPECT_EQ(ItemText(window, kMsgBarSubText), "Track 1");
    }

    MsgBarDestroy(bar);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(IsWindowEnabled(parent_));
    EXPECT_EQ(MsgBarGetWindow(bar), nullptr) << "a stale handle is refused";
    // Destroying the same handle twice must do no harm; the lookup above already answers null for
    // it.
    MsgBarDestroy(bar);
  }
  // The bar has to remember how it found the parent. Enabling it in every case would wake a window
  // that was disabled for another reason.
  EnableWindow(parent_, FALSE);
  HMSGBAR bar = MsgBarCreate(parent_, FALSE);
  MsgBarDestroy(bar);
  EXPECT_FALSE(IsWindowEnabled(parent_)) << "left disabled as it was found";
}

TEST_F(MsgBarTest, WrappersAttachToTheBar) {
  CWnd holder;
  // holder only borrows the fixture's window. The Detach further down hands it back before holder
  // ends, since TearDown destroys it.
  holder.Attach(parent_);
  {
    // The block around this object ends it, and the check behind the block expects the parent to
    // be enabled by the destructor alone.
    ProgressBar bar(&holder);
    ASSERT_TRUE(bar.GetSafeHwnd());
    EXPECT_EQ(bar.GetSafeHwnd(), MsgBarGetWindow(bar.GetBar()));
    bar.SetText(7001, {"2", "5"});
    bar.SetSubText(7010);
    EXPECT_EQ(ItemText(bar.GetSafeHwnd(), kMsgBarText), "Writing track 2 of 5");
    EXPECT_EQ(ItemText(bar.GetSafeHwnd(), kMsgBarSubText), "Preparing");
    bar.OpenAnimation();  // no clip in the resources: nothing plays
    bar.PlayAnimation();
    bar.StopAnimation();
    EXPECT_FALSE(holder.IsWindowEnabled());
  }
  EXPECT_TRUE(holder.IsWindowEnabled()) << "released with the object";

  ProgressMessage message(&holder);
  HWND first = message.GetSafeHwnd();
  ASSERT_TRUE(first);
  // Release ends the window while the object lives on with a null handle.
  message.Release();
  EXPECT_FALSE(message.GetSafeHwnd());
  EXPECT_FALSE(IsWindow(first));
  holder.Detach();

  // With no parent window no bar is made, and SetText on such an object must still be possible.
  CWnd empty;
  ProgressMessage none(&empty);
  EXPECT_FALSE(none.GetSafeHwnd()) << "no window to stand over";
  none.SetText(7010);
}

}  // namespace
