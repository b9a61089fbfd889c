/*
 * Tests the up-down control: stepping while a button is held, the parent's veto, ranges that stop
 * or wrap, and the link to a buddy edit. The fixture puts the control on a test clock, so a held
 * button repeats only as the test moves time on. Record() installs a handler that logs each
 * proposed step in deltas_ and each reported position in told_. Tests call it after setting the
 * control up and again to change the veto.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UserTestSupport.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/user/CommonControls.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"

namespace {

using lumira::test::MakeWindow;
using lumira::test::TheRecorder;
using lumira::user::InjectMouseButton;
using lumira::user::MouseButton;

class UpDownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TheRecorder() = lumira::test::Recorder{};
    platform::Clock::Install(&clock_);
    parent_ = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
  }
  void TearDown() override {
    DestroyWindow(parent_);
    lumira::test::Pump();
    // clock_ is a member of the fixture, so it must be uninstalled before the fixture is
    // destroyed.
    platform::Clock::Install(nullptr);
  }
  // By default the control covers 100 to 116 by 10 to 40, so a press at 108, 15 falls in its upper
  // half.
  HWND UpDown(DWORD style, int x = 100, int width = 16) {
    return CreateWindowEx(0, UPDOWN_CLASS, "", WS_CHILD | WS_VISIBLE | style, x, 10, width, 30, parent_,
                          reinterpret_cast<HMENU>(7), nullptr, nullptr);
  }
  // The deltas the parent was asked about, and the positions it was told.
  void Record(LRESULT veto = 0) {
    // The logs start empty at each call, so a test can record a second phase on its own.
    deltas_.clear();
    told_.clear();
    TheRecorder().handler = [this, veto](HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
      if (window != parent_) return false;
      if (message == WM_NOTIFY) {
        const auto* notice = reinterpret_cast<const NMUPDOWN*>(lParam);
        EXPECT_EQ(notice->hdr.code, UDN_DELTAPOS);
        deltas_.push_back(notice->iDelta);
        // Zero lets the step happen; anything else refuses it, after the delta has been logged.
        result = veto;
        return true;
      }
      // The cast to SHORT keeps the sign of a negative position. The high word has 16 bits, so
      // larger positions have to be read with UDM_GETPOS32.
      if (message == WM_VSCROLL) told_.push_back({LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam))});
      return false;
    };
  }
  platform::TestClock clock_{1000};
  HWND parent_ = nullptr;
  std::vector<int> deltas_;
  std::vector<std::pair<int, int>> told_;
};

TEST_F(UpDownTest, HeldButtonAcceleratesOnTheClock) {
  HWND spin = UpDown(0);
  SendMessage(spin, UDM_SETRANGE32, 0, 100);
  // Each entry is a number of seconds held and the step used from then on.
  UDACCEL accel[] = {{1, 5}, {2, 10}};
  EXPECT_TRUE(SendMessage(spin, UDM_SETACCEL, 2, reinterpret_cast<LPARAM>(accel)));
  Record();
  InjectMouseButton(MouseButton::Left, true, POINT{108, 15});  // the upper, up button
  lumira::test::Pump();
  // The press itself steps by 5. The clock then jumps to two seconds, where the second entry
  // applies, and the pump gives one step of 10, so the position is 15.
  clock_.AdvanceMilliseconds(2000);
  lumira::test::Pump();
  InjectMouseButton(MouseButton::Left, false, POINT{108, 15});
  lumira::test::Pump();
  EXPECT_EQ(deltas_, (std::vector<int>{5, 10}));
  EXPECT_EQ(SendMessage(spin, UDM_GETPOS32, 0, 0), 15);
  // Each accepted step reports its new position, and the release adds SB_ENDSCROLL with the final
  // one.
  EXPECT_EQ(told_, (std::vector<std::pair<int, int>>{{SB_THUMBPOSITION, 5}, {SB_THUMBPOSITION, 15}, {SB_ENDSCROLL, 15}}));
}

TEST_F(UpDownTest, ParentCanRefuseAStepAndRangesBoundOrWrap) {
  HWND spin = UpDown(0);
  // The low word is the maximum and the high word the minimum, so the default runs from 100 down
  // to 0.
  EXPECT_EQ(SendMessage(spin, UDM_GETRANGE, 0, 0), MAKELONG(0, 100)) << "the documented default range";
  // Same word order: maximum 10, minimum 0. UDM_SETRANGE32 takes the minimum in wParam and the
  // maximum in lParam instead.
  SendMessage(spin, UDM_SETRANGE, 0, MAKELPARAM(10, 0));
  Record(TRUE);
  InjectMouseButton(MouseButton::Left, true, POINT{108, 15});
  InjectMouseButton(MouseButton::Left, false, POINT{108, 15});
  lumira::test::Pump();
  EXPECT_EQ(deltas_, std::vector<int>{1});
  EXPECT_EQ(SendMessage(spin, UDM_GETPOS32, 0, 0), 0) << "refused";

  struct Case {
    DWORD style;
    int start;
    int key;
    int after;
  } cases[] = {
      {0, 10, VK_UP, 10},        // stops at the top
      {UDS_WRAP, 10, VK_UP, 0},  // wraps to the bottom
      {UDS_WRAP, 0, VK_DOWN, 10},
      {0, 3, VK_DOWN, 2},
  };
  // Recording anew with no veto matters here, as the earlier handler would refuse the key steps
  // too.
  Record();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    HWND one = UpDown(c.style, 150);
    SendMessage(one, UDM_SETRANGE32, 0, 10);
    SendMessage(one, UDM_SETPOS32, 0, c.start);
    // The key is sent straight to the control, so it needs no focus.
    SendMessage(one, WM_KEYDOWN, static_cast<WPARAM>(c.key), 0);
    EXPECT_EQ(SendMessage(one, UDM_GETPOS32, 0, 0), c.after);
    DestroyWindow(one);
  }
  // Setting a position returns the one before, which is still 0 because the only step was refused.
  EXPECT_EQ(SendMessage(spin, UDM_SETPOS32, 0, 50), 0);
  EXPECT_EQ(SendMessage(spin, UDM_GETPOS32, 0, 0), 10) << "set positions stay inside the range";
}

TEST_F(UpDownTest, BuddyShowsThePositionAndGivesUpItsEdge) {
  // The edit has to exist first: UDS_AUTOBUDDY picks the window before the control in z-order when
  // the control is created.
  HWND edit = CreateWindowEx(0, "Edit", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 100, 20, parent_,
                             reinterpret_cast<HMENU>(8), nullptr, nullptr);
  HWND spin = UpDown(UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(spin, UDM_GETBUDDY, 0, 0)), edit);
  RECT editRect, spinRect;
  GetWindowRect(edit, &editRect);
  GetWindowRect(spin, &spinRect);
  EXPECT_EQ(editRect.right, spinRect.left) << "the spin sits at the buddy's right edge";
  // The edit ran from 10 to 110. The pair still ends there, so the control's width is taken out of
  // the edit and the x passed at creation does not count.
  EXPECT_EQ(spinRect.right, 110);
  SendMessage(spin, UDM_SETRANGE32, 0, 100000);
  SendMessage(spin, UDM_SETPOS32, 0, 12345);
  char text[32];
  GetWindowText(edit, text, sizeof text);
  // Thousands are separated unless UDS_NOTHOUSANDS is given.
  EXPECT_STREQ(text, "12,345");
  SetWindowText(edit, "42");
  // The position is taken from the buddy's text when asked for, so an edit made behind the
  // control's back is seen.
  EXPECT_EQ(SendMessage(spin, UDM_GETPOS32, 0, 0), 42) << "what the user typed counts";
}

}  // namespace
