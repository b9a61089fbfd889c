// The progress bar holds its position inside its range, answers the old
// values as the messages define, and fills its share of the frame.
#include <gtest/gtest.h>

#include "UserTestSupport.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"

namespace {

using lumira::test::MakeWindow;

// Each test gets a fresh bar inside its own parent window. TearDown destroys the parent, which
// takes the child bar with it, and then pumps, so nothing queued here reaches the next test.
class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::test::TheRecorder() = lumira::test::Recorder{};
    parent_ = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 200, 50);
    // 102 pixels wide: the sunken edge leaves 100 to fill.
    bar_ = CreateWindowEx(0, PROGRESS_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 102, 12, parent_,
                          reinterpret_cast<HMENU>(3000), nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(parent_);
    lumira::test::Pump();
  }
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessage(bar_, message, wParam, lParam); }
  // How many of the 100 inner pixels of the middle row carry `colour`.
  int PixelsOf(int colour) {
    // Paints at once if part of the bar is waiting to be painted. Without it the pixels read below
    // could be those from before the last change.
    UpdateWindow(bar_);
    HDC hdc = GetDC(bar_);
    int count = 0;
    // Columns 0 and 101 belong to the edge and are left out. Row 6 is the middle of the 12-pixel
    // height.
    for (int x = 1; x <= 100; ++x)
      if (GetPixel(hdc, x, 6) == GetSysColor(colour)) ++count;
    ReleaseDC(bar_, hdc);
    return count;
  }
  HWND parent_ = nullptr;
  HWND bar_ = nullptr;
};

TEST_F(ProgressTest, PositionStaysInsideTheRangeAndEachMessageAnswersTheOldValue) {
  ASSERT_NE(bar_, nullptr);
  // The rows form one sequence on the same bar, so each starts from the state the row above left
  // and their order matters. For example, 650 added to 100 gives 750, and taking 2000 from that
  // stops at 0. In the last row 200 + 30 passes the end, and the bar ends at 40, one step above
  // the low end of 10.
  const struct {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT answer;
    int positionAfter;
  } steps[] = {
      {"a new bar reads 0 of 0..100", PBM_GETPOS, 0, 0, 0, 0},
      {"the high end of the first range", PBM_GETRANGE, FALSE, 0, 100, 0},
      {"set answers the old position", PBM_SETPOS, 40, 0, 0, 40},
      {"beyond the end stops at the end", PBM_SETPOS, 250, 0, 40, 100},
      {"a 32-bit range answers the old one in halves", PBM_SETRANGE32, 0, 1000, MAKELONG(0, 100), 100},
      {"the low end of the new range", PBM_GETRANGE, TRUE, 0, 0, 100},
      {"delta moves from where it stands", PBM_DELTAPOS, 650, 0, 100, 750},
      {"below the start stops at the start", PBM_DELTAPOS, static_cast<WPARAM>(-2000), 0, 750, 0},
      {"the step answers the old step", PBM_SETSTEP, 300, 0, 10, 0},
      {"a step moves by the step", PBM_STEPIT, 0, 0, 0, 300},
      {"a 16-bit range narrows and pulls the position in", PBM_SETRANGE, 0, MAKELPARAM(10, 200), MAKELONG(0, 1000),
       200},
      {"a smaller step", PBM_SETSTEP, 30, 0, 300, 200},
      {"stepping past the end starts from the beginning", PBM_STEPIT, 0, 0, 200, 40},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(Send(step.message, step.wParam, step.lParam), step.answer) << step.what;
    EXPECT_EQ(Send(PBM_GETPOS), step.positionAfter) << step.what;
  }
  // Without a structure PBM_GETRANGE answers with the one end that wParam picks; given a PBRANGE
  // it also fills in both ends.
  PBRANGE range{};
  Send(PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
  EXPECT_EQ(range.iLow, 10);
  EXPECT_EQ(range.iHigh, 200);
}

TEST_F(ProgressTest, TheBarFillsItsShareAndTurnsGreyWhenDisabled) {
  Send(PBM_SETRANGE32, 0, 1000);
  // The fill is the position's share of 100 pixels: 750 of 1000 gives 75. Disabling changes the
  // colour and not the length, so the full 100 move from one count to the other.
  const struct {
    int position;
    bool enabled;
    int highlighted, grey;
  } rows[] = {
      {0, true, 0, 0},
      {750, true, 75, 0},
      {1000, true, 100, 0},
      {1000, false, 0, 100},
  };
  for (const auto& row : rows) {
    Send(PBM_SETPOS, row.position);
    EnableWindow(bar_, row.enabled ? TRUE : FALSE);
    // Makes sure there is something to paint even where the position stays the same, as between
    // the two rows at 1000.
    InvalidateRect(bar_, nullptr, FALSE);
    EXPECT_EQ(PixelsOf(COLOR_HIGHLIGHT), row.highlighted) << row.position << (row.enabled ? "" : " disabled");
    EXPECT_EQ(PixelsOf(COLOR_GRAYTEXT), row.grey) << row.position << (row.enabled ? "" : " disabled");
  }
}

}  // namespace
