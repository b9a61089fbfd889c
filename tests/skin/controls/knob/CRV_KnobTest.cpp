// The knob: clicks, drags, the wheel, double-clicks and what it reports.
#include "skin/controls/knob/CRV_Knob.h"

#include <gtest/gtest.h>

#include "platform/display/Display.h"
#include "skin/controls/defaults/ToolkitDefaults.h"
#include "skin/render/CRV_KnobGUIExtended.h"
#include "tests/skin/controls/support/RecordingWindow.h"

namespace {

using skin_controls_test::RecordingWindow;

// Packs a position in the knob's client area as mouse messages carry it, x in the low word and y
// in the high word.
LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

// Gives each test its own headless display and a dialog window that records the messages it
// receives. The knobs are locals of the tests, so they are destroyed before TearDown takes the
// dialog away.
class CRV_KnobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(dialog_.Make(300, 300));
  }
  void TearDown() override {
    dialog_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // A 100 x 100 knob at (10, 10) reporting to the dialog.
  void Make(CRV_Knob& knob, unsigned int flags, int value, int defaultValue = 50) {
    tagsRVKInit init;
    init.options = RVK_OPT_CREATE | RVK_OPT_INIT;
    init.style = WS_CHILD | WS_VISIBLE;
    init.rect = RECT{10, 10, 110, 110};
    init.flags = flags;
    init.maximum = 100;
    init.value = value;
    init.defaultValue = defaultValue;
    // A failing ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(knob.Init(&dialog_, 12, &init));
    // Delivers what creating the knob left in the queue and then forgets it, so Values() later
    // holds only what the test itself caused.
    RecordingWindow::Pump();
    dialog_.received.clear();
  }
  // Collects the reported values and checks on the way that each report carries 12, the control id
  // that Make gives.
  std::vector<LPARAM> Values() const {
    std::vector<LPARAM> out;
    for (const auto& r : dialog_.Of(CRV_Knob::kValueMessage)) {
      EXPECT_EQ(r.wParam, 12u) << "the control id";
      out.push_back(r.lParam);
    }
    return out;
  }
  RecordingWindow dialog_;
};

TEST_F(CRV_KnobTest, TheWheelStepsAndWrapsAFullCircleKnob) {
  // A delta of 120 moves the value by 10. On the full circle the result wraps by 100, so 95 + 10 =
  // 105 becomes 5 and 3 - 10 = -7 becomes 93; otherwise it is held within 0 to 100. The WORD cast
  // puts -120 into the low word as 65416, which the knob has to read back as signed.
  const struct {
    unsigned int flags;
    int value;
    WPARAM delta;
    int expected;
    const char* what;
  } cases[] = {
      {RVK_360DEGREES, 95, 120, 5, "105 wraps to 5"},
      {RVK_360DEGREES, 3, static_cast<WORD>(-120), 93, "-7 wraps to 93"},
      {0, 95, 120, 100, "a 300-degree knob stops at its maximum"},
      {0, 5, static_cast<WORD>(-120), 0, "and at 0"},
      {0, 40, 0, 40, "no delta, no step"},
  };
  for (const auto& c : cases) {
    CRV_Knob knob;
    Make(knob, c.flags, c.value);
    // The message is answered with 1 even when the delta is 0 and nothing moves.
    EXPECT_EQ(knob.SendMessage(CRV_Knob::kWheelMessage, c.delta), 1);
    EXPECT_EQ(knob.GetPos(), c.expected) << c.what;
    if (c.delta != 0) {
      EXPECT_EQ(Values(), (std::vector<LPARAM>{c.expected})) << c.what;
    } else {
      EXPECT_TRUE(Values().empty()) << c.what;
    }
  }
}

TEST_F(CRV_KnobTest, AClickStepsByOneAndReportsTheValueBeforeIt) {
  CRV_Knob knob;
  Make(knob, 0, 40);
  // The knob is 100 pixels wide, so x = 80 lies in its right half and x = 20 in its left half.
  knob.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(80, 50));
  knob.SendMessage(WM_LBUTTONUP, 0, At(80, 50));
  // Lets a queued report arrive before the recorded messages are read.
  RecordingWindow::Pump();
  EXPECT_EQ(knob.GetPos(), 41) << "right half: one up";
  EXPECT_EQ(Values(), (std::vector<LPARAM>{40})) << "the press reports the value before the click";
  knob.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(20, 50));
  knob.SendMessage(WM_LBUTTONUP, 0, At(20, 50));
  EXPECT_EQ(knob.GetPos(), 40) << "left half: one down";
  EXPECT_FALSE(knob.GetState() & RVK_STATE_CAPTURED);
}

TEST_F(CRV_KnobTest, ADoubleClickInTheMiddleTogglesDefaultAndLastValue) {
  CRV_Knob knob;
  Make(knob, 0, 20);
  knob.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(80, 50));  // remembers 20 as the last value
  knob.SendMessage(WM_LBUTTONUP, 0, At(80, 50));
  // The click before this left the knob at 21. Setting 50 puts it on its default, and the
  // remembered last value has to stay 20.
  knob.SetPos(50, false);
  EXPECT_EQ(knob.GetLastValue(), 20);
  knob.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(50, 50));
  EXPECT_EQ(knob.GetPos(), 20) << "at the default a double-click goes back to the last value";
  knob.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(50, 50));
  EXPECT_EQ(knob.GetPos(), 50) << "and then to the default again";
  // The middle half of a 100-pixel knob runs from 25 to 75, so x = 90 is outside it and counts as
  // a click in the right half: 50 + 1 = 51.
  knob.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(90, 50));
  EXPECT_EQ(knob.GetPos(), 51) << "outside the middle half it is a click";
  knob.SendMessage(WM_LBUTTONUP, 0, At(90, 50));
}

TEST_F(CRV_KnobTest, DraggingWithoutRotationAddsRightAndUpMoves) {
  CRV_Knob knob;
  Make(knob, 0, 30);
  knob.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(40, 50));  // left half: 29
  // The move goes from (40, 50) to (50, 45), 10 pixels right and 5 up, and each pixel counts one:
  // 29 + 10 + 5 = 44.
  knob.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(50, 45));
  EXPECT_EQ(knob.GetPos(), 29 + 15);
  // 50 pixels left and 55 down would give 44 - 105 = -61, so the lower limit applies.
  knob.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(0, 100));
  EXPECT_EQ(knob.GetPos(), 0) << "clamped at 0";
  knob.SendMessage(WM_LBUTTONUP, 0, At(0, 100));
  // The message still claims a held left button, so the knob must go by its own record of the
  // release and not by that flag.
  knob.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(90, 10));
  EXPECT_EQ(knob.GetPos(), 0) << "no drag after the release";
}

TEST_F(CRV_KnobTest, ARotaryDragNeverJumpsAcrossTheGap) {
  CRV_Knob knob;
  Make(knob, RVK_MOUSEROTATE, 0);
  // Angles run clockwise from straight down, and the scale covers 30 to 330 degrees. The point
  // (30, 90) lies 20 left of and 40 below the centre, about 27 degrees, just before the start of
  // the scale.
  knob.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(30, 90));
  knob.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(30, 90));  // places the pointer on the knob
  RecordingWindow::Pump();                                  // the move that placing caused
  knob.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(30, 90));
  EXPECT_EQ(knob.GetPos(), 0) << "bottom left is the start";
  // About 333 degrees, just past the end of the scale. Taken by its angle alone it would mean 100,
  // but the value must not leap there from 0.
  knob.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(70, 90));
  EXPECT_EQ(knob.GetPos(), 0) << "bottom right lies across the gap";
  // Left of the centre is 90 degrees, which gives (90 - 30) * 100 / 300 = 20. In the same way the
  // top at 180 degrees gives 50 and the right at 270 degrees gives 80.
  knob.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(0, 50));
  EXPECT_EQ(knob.GetPos(), 20) << "left is 90 degrees past the start";
  knob.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(50, 0));
  EXPECT_EQ(knob.GetPos(), 50) << "the top is the middle";
  knob.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(100, 50));
  EXPECT_EQ(knob.GetPos(), 80) << "right is 90 degrees on";
  knob.SendMessage(WM_LBUTTONUP, 0, At(100, 50));
}

TEST_F(CRV_KnobTest, TheExtendedDesignAndTheSettingsReachTheRenderer) {
  CRV_Knob knob;
  tagsRVKInit init;
  // The last three option bits belong to the knob colour, the needle reduction and the pivot
  // point, which are filled in below and then looked for in the renderer.
  init.options = RVK_OPT_CREATE | RVK_OPT_INIT | RVK_OPT_KNOBCOLOR | RVK_OPT_NEEDLEREDUCTION | RVK_OPT_PIVOTPOINT;
  init.style = WS_CHILD | WS_VISIBLE;
  init.rect = RECT{0, 0, 60, 40};
  init.flags = RVK_EXTENDEDDESIGN;
  init.pivot = POINT{12, 13};
  init.knobColor = RGB(10, 20, 30);
  init.needleReduction = 4;
  ASSERT_TRUE(knob.Init(&dialog_, 3, &init));
  ASSERT_NE(dynamic_cast<CRV_KnobGUIExtended*>(knob.GetRenderer()), nullptr);
  EXPECT_EQ(knob.GetRenderer()->GetPivotPoint().x, 12);
  EXPECT_EQ(knob.GetRenderer()->GetPenColor().blue, 30);
  // The setter answers the previous value, so the 4 proves that the reduction from the init
  // structure had arrived.
  EXPECT_EQ(knob.SetNeedleReduction(7), 4);
  EXPECT_FALSE(knob.Init(nullptr, 3, &init));
  EXPECT_FALSE(knob.Init(&dialog_, 3, nullptr));
}

TEST_F(CRV_KnobTest, RightClicksAndHoveringReportToTheNotifyWindow) {
  CRV_Knob knob;
  Make(knob, 0, 33);
  knob.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, At(5, 5));
  RecordingWindow::Pump();
  EXPECT_EQ(Values(), (std::vector<LPARAM>{33}));
  // The switch is a global shared by the tests in this process, so its old value is put back right
  // after the move.
  const BYTE tooltips = g_bTooltips;
  g_bTooltips = 1;
  knob.SendMessage(WM_MOUSEMOVE, 0, At(7, 9));
  g_bTooltips = tooltips;
  RecordingWindow::Pump();
  const auto hover = dialog_.Of(0x901A);
  ASSERT_EQ(hover.size(), 1u);
  EXPECT_EQ(hover[0].wParam, 12u);
  EXPECT_EQ(hover[0].lParam, (7 << 16) | 9) << "x in the high word, y in the low";
  // Without a receiver the wheel still adds its 10 to the 33 from Make.
  knob.SetNotifyWindow(nullptr);
  knob.SendMessage(CRV_Knob::kWheelMessage, 120);
  EXPECT_EQ(knob.GetPos(), 43) << "without a notify window the knob still turns";
}

TEST_F(CRV_KnobTest, ANewValueMarksTheRenderersPicture) {
  CRV_Knob knob;
  Make(knob, 0, 0);
  CRVControlRC rc;
  rc.SetSize(CRVSize<int>{100, 100});
  rc.BeginDraw(nullptr);
  // Draws once so that the renderer holds a valid picture; without it the checks below would prove
  // nothing.
  knob.GetRenderer()->DrawNormal(&rc, &knob);
  rc.EndDraw();
  ASSERT_TRUE(knob.GetRenderer()->IsValid());
  knob.Maximum.Set(200);
  EXPECT_TRUE(knob.GetRenderer()->IsValid()) << "a new maximum alone is not heard";
  knob.Value.Set(50);
  EXPECT_FALSE(knob.GetRenderer()->IsValid());
  // 30 + 50 * 300 / 200 = 105 degrees. With the old maximum of 100 it would be 180, so this also
  // shows that the new maximum was stored although it left the picture valid.
  EXPECT_FLOAT_EQ(CRV_KnobGUIBase::KnobAngle(&knob), 30 + 50 * 300.0f / 200);
}

}  // namespace
