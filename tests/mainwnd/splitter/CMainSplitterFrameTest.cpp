// The main splitter frame's sizes from the skin and the user settings, and
// the messages its windows pass up to the frame's parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ini/CRVIniFile.h"
#include "mainwnd/splitter/CMainSplitterFrame.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/CWnd.h"
#include "tests/support/TempDir.h"
#include "ui/splitter/CRvSplitterView.h"

namespace {

using lumira::test::TempDir;

// Checks how a splitter frame takes its minimum sizes and colour from a skin file and its stored
// sizes from a user file, and how it sends messages upward. The fixture opens a parent window on a
// headless display, and each test creates the frame inside it before loading a layout or sending
// messages. The parent records five kinds of message and answers them with 40, so a result of 40
// shows that a message got that far.
class Parent : public CWnd {
 public:
  std::vector<UINT> received;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KEYDOWN || message == WM_COMMAND || message == 1246 || message == 1361 || message == WM_CHAR) {
      received.push_back(message);
      return 40;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class MainSplitterFrame : public ::testing::Test {
 protected:
  // The display must run before the parent window is created, and the skin must be on disk before
  // a test calls LoadLayout.
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(
        parent_.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 400, nullptr, nullptr));
    skin_.write("Surface.ini", "[MAINSPLITTERFRAME]\nCenterColor=10,20,30\nMinLeft=300\nMinRight=120\n");
    folder_ = platform::ToDrivePath(skin_.path().string()).c_str();
    folder_ += "\\";
    ASSERT_TRUE(user_.CRVIniFileOpen(platform::ToDrivePath(skin_.file("user.ini")).c_str()));
  }
  // Runs in reverse order of SetUp. The handle is checked because some tests have already
  // destroyed the frame.
  void TearDown() override {
    if (frame_.GetSafeHwnd()) frame_.DestroyWindow();
    parent_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  int Pane(int index) {
    int current = 0, minimum = 0;
    frame_.GetSplitter().GetPaneInfo(index, current, minimum);
    return current;
  }

  TempDir skin_;
  CString folder_;
  CRVIniFile user_;
  Parent parent_;
  CMainSplitterFrame frame_{"MAINSPLITTERFRAME"};
};

TEST_F(MainSplitterFrame, StoredSizesBelowTheMinimumsOpenAtTheMinimums) {
  struct Case {
    const char* left;
    const char* right;
    int first;
    const char* what;
  } cases[] = {
      {nullptr, nullptr, 300, "no stored sizes: the minimums"},
      {"100", "500", 300, "a CurLeft below MinLeft opens at MinLeft"},
      {"700", "500", 700, "a stored size above the minimum stands"},
  };
  // In the last case 700 and 500 exceed the width of 1000, and the left size is the one that
  // stands.
  for (const Case& c : cases) {
    user_.WriteString("MAINSPLITTERFRAME", "CurLeft", c.left);
    user_.WriteString("MAINSPLITTERFRAME", "CurRight", c.right);
    ASSERT_TRUE(frame_.Create(&parent_, RECT{0, 0, 1000, 300}, 0, 4, 1));
    EXPECT_EQ(frame_.LoadLayout(folder_, user_), 1);
    EXPECT_EQ(Pane(0), c.first) << c.what;
    EXPECT_EQ(frame_.GetCenterColor(), RGB(10, 20, 30));
    EXPECT_EQ(frame_.GetSplitter().GetFillColor(), RGB(10, 20, 30));
    // The next round calls Create on the same object, so its window has to go first.
    frame_.DestroyWindow();
  }
}

TEST_F(MainSplitterFrame, PaneSizesAreKeptPerUser) {
  ASSERT_TRUE(frame_.Create(&parent_, RECT{0, 0, 1000, 300}, 0, 4, 1));
  frame_.LoadLayout(folder_, user_);
  frame_.SetPaneSize(0, 550);
  EXPECT_EQ(frame_.SaveLayout(user_), 1);
  EXPECT_EQ(user_.GetInt("MAINSPLITTERFRAME", "CurLeft", 0), 550);
  // The right pane gets what is left: 1000 - 550 - 4 = 446, where 4 is the number given to Create.
  EXPECT_EQ(user_.GetInt("MAINSPLITTERFRAME", "CurRight", 0), 446);
  frame_.SetCollapsed(true);
  frame_.SaveLayout(user_);
  EXPECT_EQ(user_.GetInt("MAINSPLITTERFRAME", "CurLeft", 0), 550) << "a collapsed splitter keeps the sizes it had";
}

TEST_F(MainSplitterFrame, KeysCommandsAndDropsGoToTheParent) {
  ASSERT_TRUE(frame_.Create(&parent_, RECT{0, 0, 1000, 300}, 0, 4, 1));
  CForwardMessagesToParent forward(&frame_);
  struct Case {
    UINT message;
    bool handled;
    LRESULT result;
  } cases[] = {
      {WM_KEYDOWN, true, 40}, {WM_CHAR, true, 40},  {WM_COMMAND, true, 40}, {1246, true, 40},
      {1361, true, 40},       {WM_PAINT, false, 0}, {1300, false, 0},
  };
  for (const Case& c : cases) {
    // Starts at 0 so that an answer from an earlier round cannot pass for this one.
    LRESULT result = 0;
    EXPECT_EQ(forward.HandleUnhandled(nullptr, result, c.message, 0, 0), c.handled) << c.message;
    EXPECT_EQ(result, c.result) << c.message;
  }
  LRESULT result = 0;
  ASSERT_TRUE(forward.HandleUnhandled(nullptr, result, WM_GETDLGCODE, 0, 0));
  EXPECT_EQ(result, DLGC_WANTALLKEYS) << "without a message record";
  MSG record{};
  record.message = WM_KEYDOWN;
  // Parent does not answer WM_GETDLGCODE itself, so the 40 shows that the record's WM_KEYDOWN was
  // sent to it. DLGC_WANTALLKEYS is 4, a bit that 40 lacks, so 44 proves both parts.
  ASSERT_TRUE(forward.HandleUnhandled(nullptr, result, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&record)));
  EXPECT_EQ(result, 40 | DLGC_WANTALLKEYS) << "the parent's answer for the record, with all keys";
  frame_.DestroyWindow();
  EXPECT_FALSE(forward.HandleUnhandled(nullptr, result, WM_KEYDOWN, 0, 0)) << "no parent, not handled";
}

TEST_F(MainSplitterFrame, AListKeyReachesTheDialogThroughThePanes) {
  ASSERT_TRUE(frame_.Create(&parent_, RECT{0, 0, 1000, 300}, 0, 4, 1));
  frame_.LoadLayout(folder_, user_);
  // Drops whatever arrived during creation and layout, since the comparison below expects exactly
  // one message.
  parent_.received.clear();
  EXPECT_EQ(frame_.GetSplitter().GetPane(0)->SendMessage(WM_KEYDOWN, VK_TAB), 40);
  EXPECT_EQ(parent_.received, std::vector<UINT>{WM_KEYDOWN});
}

}  // namespace
