/*
 * Drives a tooltip control with relayed mouse messages and a hand-advanced clock, and checks when
 * it asks its parent for text, when it shows and when it hides. The fixture installs the test
 * clock, builds a parent, a child and the tip, and hooks the shared recorder so that notifications
 * to the parent land in codes_ and asked_. A test adds a tool, relays a move, advances the clock
 * by the tip's delay and pumps, then reads the result through Shown().
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "UserTestSupport.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/user/CommonControls.h"
#include "platform/user/User.h"

namespace {

using lumira::test::MakeWindow;
using lumira::test::TheRecorder;

class ToolTipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh recorder also drops the previous test's handler, whose captured fixture no longer
    // exists.
    TheRecorder() = lumira::test::Recorder{};
    platform::Clock::Install(&clock_);
    parent_ = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
    child_ = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, parent_, 44);
    tip_ = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, "", WS_POPUP, 0, 0, 0, 0, parent_, nullptr, nullptr, nullptr);
    TheRecorder().handler = [this](HWND window, UINT message, WPARAM, LPARAM lParam, LRESULT&) {
      if (window != parent_ || message != WM_NOTIFY) return false;
      // The tooltip structures begin with an NMHDR, so the code can be read first and the same
      // lParam cast to the larger type afterwards.
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      codes_.push_back(header->code);
      if (header->code == TTN_NEEDTEXT) {
        auto* ask = reinterpret_cast<NMTTDISPINFO*>(lParam);
        asked_.push_back(header->idFrom);
        // The text is copied into the control's own buffer, so answer_ must fit there with its
        // terminator.
        std::strcpy(ask->szText, answer_);
      }
      return true;
    };
  }
  void TearDown() override {
    DestroyWindow(parent_);
    lumira::test::Pump();
    // The clock comes out last, after the windows are gone and the queue is dry, because clock_
    // dies with the fixture.
    platform::Clock::Install(nullptr);
  }
  void Relay(HWND over, UINT message, int x, int y) {
    // The coordinates are relative to the client area of `over`. SendMessage returns only when the
    // tip has handled the event, so a MSG on the stack lives long enough.
    MSG m{over, message, 0, MAKELPARAM(x, y), 0, {0, 0}};
    SendMessage(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
    lumira::test::Pump();
  }
  std::string Shown() const {
    // A hidden tip reads as empty, whatever text it still holds.
    if (!IsWindowVisible(tip_)) return "";
    char text[64] = "";
    GetWindowText(tip_, text, sizeof text);
    return text;
  }
  platform::TestClock clock_{1000};
  HWND parent_ = nullptr;
  HWND child_ = nullptr;
  HWND tip_ = nullptr;
  std::vector<UINT_PTR> asked_;
  std::vector<UINT> codes_;
  // Read anew at each TTN_NEEDTEXT, so a test can change the answer between two showings.
  const char* answer_ = "Open the folder";
};

TEST_F(ToolTipTest, WindowToolIsAskedForItsTextAfterTheDelay) {
  TOOLINFO tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND;
  tool.hwnd = parent_;
  // With TTF_IDISHWND the tool is a whole window and uId is its handle, so no rectangle is filled
  // in.
  tool.uId = reinterpret_cast<UINT_PTR>(child_);
  tool.lpszText = LPSTR_TEXTCALLBACK;
  ASSERT_TRUE(SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&tool)));
  EXPECT_EQ(SendMessage(tip_, TTM_GETTOOLCOUNT, 0, 0), 1);
  // The delay is asked of the control, so the check on its last millisecond holds for any default:
  // with 500, nothing may happen at 499 and the question must come at 500.
  const auto delay = static_cast<int>(SendMessage(tip_, TTM_GETDELAYTIME, TTDT_INITIAL, 0));

  Relay(child_, WM_MOUSEMOVE, 5, 5);
  clock_.AdvanceMilliseconds(delay - 1);
  lumira::test::Pump();
  EXPECT_TRUE(asked_.empty()) << "not before the delay";
  clock_.AdvanceMilliseconds(1);
  lumira::test::Pump();
  EXPECT_EQ(asked_, std::vector<UINT_PTR>{reinterpret_cast<UINT_PTR>(child_)});
  EXPECT_EQ(Shown(), "Open the folder");
  Relay(child_, WM_MOUSEMOVE, 6, 5);
  EXPECT_EQ(asked_.size(), 1u) << "moving inside the tool keeps the tip";

  // The child covers 10 to 60 by 10 to 30 in the parent, so this point lies outside the tool.
  Relay(parent_, WM_MOUSEMOVE, 200, 150);
  EXPECT_EQ(Shown(), "") << "leaving the tool hides it";
  EXPECT_EQ(codes_.back(), TTN_POP);

  answer_ = "";
  Relay(child_, WM_MOUSEMOVE, 5, 5);
  clock_.AdvanceMilliseconds(delay);
  lumira::test::Pump();
  EXPECT_EQ(Shown(), "") << "an empty answer shows no tip";
}

TEST_F(ToolTipTest, AreaToolWithItsOwnTextHidesOnAPress) {
  TOOLINFO tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = parent_;
  // Without TTF_IDISHWND this is a plain number, and the rectangle in the client area of hwnd
  // decides where the tool is.
  tool.uId = 7;
  tool.rect = RECT{100, 100, 200, 150};
  tool.lpszText = const_cast<char*>("Fixed");
  ASSERT_TRUE(SendMessage(tip_, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&tool)));
  Relay(parent_, WM_MOUSEMOVE, 120, 120);
  // No delay was set, so the test counts on the initial delay being no longer than the
  // double-click time.
  clock_.AdvanceMilliseconds(GetDoubleClickTime());
  lumira::test::Pump();
  EXPECT_EQ(Shown(), "Fixed");
  EXPECT_TRUE(asked_.empty());
  Relay(parent_, WM_LBUTTONDOWN, 120, 120);
  EXPECT_EQ(Shown(), "");
  // The tool is found again by its hwnd and uId, so the same structure serves for adding and
  // deleting.
  SendMessage(tip_, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&tool));
  EXPECT_EQ(SendMessage(tip_, TTM_GETTOOLCOUNT, 0, 0), 0);
}

}  // namespace
