/*
 * Checks a horizontal track bar by what it tells its parent when keys, drags and clicks move the
 * thumb, and when it paints. The fixture builds a bar with the range 0 to 10 and a page of 3, and
 * its handler stores scroll codes with positions in told_ and custom-draw stages in drawn_. Tests
 * inject input, pump the queue and compare the whole recorded sequence, so an extra or misplaced
 * notification fails as well.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "UserTestSupport.h"
#include "platform/user/CommonControls.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"

namespace {

using lumira::test::MakeWindow;
using lumira::test::TheRecorder;
using lumira::user::InjectMouseButton;
using lumira::user::InjectMouseMove;
using lumira::user::MouseButton;

class TrackBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TheRecorder() = lumira::test::Recorder{};
    parent_ = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 300, 100);
    bar_ = CreateWindowEx(0, TRACKBAR_CLASS, "", WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS, 0, 0, 220, 30, parent_,
                          reinterpret_cast<HMENU>(4), nullptr, nullptr);
    // The low word is the minimum and the high word the maximum. With TBS_AUTOTICKS each position
    // gets a tick, which makes 11 for 0 to 10.
    SendMessage(bar_, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
    SendMessage(bar_, TBM_SETPAGESIZE, 0, 3);
    TheRecorder().handler = [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
      if (window != parent_) return false;
      if (message == WM_HSCROLL) {
        EXPECT_EQ(reinterpret_cast<HWND>(lParam), bar_);
        // The position is read back from the bar during the notification, since the high word of
        // wParam carries it only for the thumb codes.
        told_.push_back({LOWORD(wParam), static_cast<int>(SendMessage(bar_, TBM_GETPOS, 0, 0))});
      }
      if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == NM_CUSTOMDRAW) {
        const auto* draw = reinterpret_cast<const NMCUSTOMDRAW*>(lParam);
        drawn_.push_back({draw->dwDrawStage, draw->dwItemSpec});
        // Answering the first stage with CDRF_NOTIFYITEMDRAW is what makes the bar ask about its
        // parts; otherwise drawn_ would hold the CDDS_PREPAINT entry alone.
        result = draw->dwDrawStage == CDDS_PREPAINT ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
        return true;
      }
      return false;
    };
  }
  void TearDown() override {
    DestroyWindow(parent_);
    lumira::test::Pump();
  }
  HWND parent_ = nullptr;
  HWND bar_ = nullptr;
  std::vector<std::pair<int, int>> told_;  // code, position then
  std::vector<std::pair<DWORD, DWORD_PTR>> drawn_;
};

TEST_F(TrackBarTest, KeysMoveTheThumbAndEndTheTrack) {
  // Injected keys go to the window with the focus, so the bar must have it before the loop.
  SetFocus(bar_);
  SendMessage(bar_, TBM_SETPOS, TRUE, 5);
  // Each case starts where the one before ended: 5, 6, 5, 8, then 8 + 3 = 11 held at 10, then 0
  // and 10 again. The order of the rows therefore matters.
  struct Case {
    int key;
    int code;
    int pos;
  } cases[] = {
      {VK_RIGHT, TB_LINEDOWN, 6}, {VK_LEFT, TB_LINEUP, 5}, {VK_NEXT, TB_PAGEDOWN, 8},
      {VK_NEXT, TB_PAGEDOWN, 10},  // kept at the maximum
      {VK_HOME, TB_TOP, 0},       {VK_END, TB_BOTTOM, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    told_.clear();
    lumira::user::InjectKey(c.key, true);
    lumira::user::InjectKey(c.key, false);
    lumira::test::Pump();
    // The key going down gives the movement code and the key coming up gives TB_ENDTRACK, both
    // with the new position.
    EXPECT_EQ(told_, (std::vector<std::pair<int, int>>{{c.code, c.pos}, {TB_ENDTRACK, c.pos}}));
  }
  SendMessage(bar_, TBM_SETPOS, TRUE, 50);
  EXPECT_EQ(SendMessage(bar_, TBM_GETPOS, 0, 0), 10) << "set positions stay inside the range";
  EXPECT_EQ(SendMessage(bar_, TBM_GETNUMTICS, 0, 0), 11);
}

TEST_F(TrackBarTest, DraggingTheThumbTracksThenSetsThePosition) {
  RECT thumb{}, channel{};
  SendMessage(bar_, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  SendMessage(bar_, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
  // Parent and bar both stand at 0, 0 without a frame, so the bar's client coordinates can be
  // injected as screen coordinates unchanged.
  const int y = (thumb.top + thumb.bottom) / 2;
  const int startX = (thumb.left + thumb.right) / 2;
  // With a range of 0 to 10, position 7 lies seven tenths along the channel.
  const int sevenX = channel.left + (channel.right - channel.left) * 7 / 10;
  InjectMouseButton(MouseButton::Left, true, POINT{startX, y});
  lumira::test::Pump();
  InjectMouseMove(POINT{sevenX, y});
  lumira::test::Pump();
  InjectMouseButton(MouseButton::Left, false, POINT{sevenX, y});
  lumira::test::Pump();
  EXPECT_EQ(told_, (std::vector<std::pair<int, int>>{{TB_THUMBTRACK, 7}, {TB_THUMBPOSITION, 7}, {TB_ENDTRACK, 7}}));

  told_.clear();
  // The thumb stands at 7 after the drag, so one page of 3 towards the right end gives 10.
  InjectMouseButton(MouseButton::Left, true, POINT{channel.right - 2, y});
  InjectMouseButton(MouseButton::Left, false, POINT{channel.right - 2, y});
  lumira::test::Pump();
  EXPECT_EQ(told_, (std::vector<std::pair<int, int>>{{TB_PAGEDOWN, 10}, {TB_ENDTRACK, 10}}))
      << "a click on the channel moves a page towards it";
}

TEST_F(TrackBarTest, ParentIsAskedAboutEachPart) {
  // Entries from earlier paints are dropped, so that a single full paint is compared.
  drawn_.clear();
  InvalidateRect(bar_, nullptr, TRUE);
  // UpdateWindow paints before it returns, so no pump is needed before drawn_ is checked.
  UpdateWindow(bar_);
  EXPECT_EQ(drawn_, (std::vector<std::pair<DWORD, DWORD_PTR>>{{CDDS_PREPAINT, 0},
                                                              {CDDS_ITEMPREPAINT, TBCD_TICS},
                                                              {CDDS_ITEMPREPAINT, TBCD_CHANNEL},
                                                              {CDDS_ITEMPREPAINT, TBCD_THUMB}}));
}

}  // namespace
