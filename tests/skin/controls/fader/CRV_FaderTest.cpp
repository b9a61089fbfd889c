// The fader's value reaching its renderer.
#include <gtest/gtest.h>

#include "skin/controls/fader/CRV_Fader.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "skin/render/CRV_FaderGUIBase.h"
#include "platform/display/Display.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/user/User.h"
#include "skin/controls/fader/CRV_FaderListener.h"
#include "tests/skin/controls/button/RecordingParent.h"

namespace {

TEST(CRV_Fader, ANewValueMovesTheThumbAndMarksThePicture) {
  CRV_Fader fader;
  fader.SetSize(CRVSize<int>{200, 20});
  fader.SetOptions(RVF_HORIZONTAL);
  CRV_FaderGUIBase renderer;
  renderer.SetThumbSize(CRVSize<int>{10, 10});
  // The track has to be computed before the value changes, since the thumb position is derived
  // from it.
  renderer.ComputeTrack(&fader);
  fader.CRV_ControlBase::RegisterListener(static_cast<CRVPropertyChangedListener*>(&renderer));
  fader.Value.Set(33);
  // The numbers fit a thumb centre that travels 190 px, the 200 px length less the 10 px thumb,
  // starting at 5: 5 + 190 * 33 / 100 = 67.7, cut to 67. With the maximum at 50, the value 25 is
  // half way: 5 + 95 = 100.
  EXPECT_EQ(renderer.GetThumbPosition(), 67);
  EXPECT_FALSE(renderer.IsValid());
  fader.Maximum.Set(50);
  fader.Value.Set(25);
  EXPECT_EQ(renderer.GetThumbPosition(), 100);
  // The renderer is declared after the fader and destroyed before it, so it has to leave the
  // listener list first.
  fader.CRV_ControlBase::UnregisterListener(static_cast<CRVPropertyChangedListener*>(&renderer));
}

}  // namespace

// ---- the slider as a window -----------------------------------------------------------


namespace {

using Scrolls = std::vector<std::pair<int, int>>;

// Gives each test a real slider window under a recording parent, with a test clock that moves only
// when Tick advances it.
class CRV_FaderWindowTest : public ::testing::Test {
 protected:
  CRV_FaderWindowTest() : clock_(1000) { platform::Clock::Install(&clock_); }
  ~CRV_FaderWindowTest() override { platform::Clock::Install(nullptr); }
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(parent_.Make());
  }
  void TearDown() override {
    parent_.DestroyWindow();
    lumira::display::StopDisplay();
  }
  // A created slider at (10, 10) of the given size, set up with its range
  // 0..maximum.
  void Make(CRV_Fader& fader, int w, int h, unsigned int flags, long maximum = 100, long defaultValue = 50,
            long value = 50) {
    tagsRVFInit init;
    init.options = RVF_OPT_CREATE | RVF_OPT_INIT;
    init.style = WS_CHILD | WS_VISIBLE;
    init.rect = RECT{10, 10, 10 + w, 10 + h};
    init.flags = flags;
    init.maximum = maximum;
    init.defaultValue = defaultValue;
    init.value = value;
    ASSERT_TRUE(fader.Init(&init, &parent_, 30));
    // A fixed thumb size keeps the click positions in the tests independent of any skin.
    fader.SetThumbSize(20, 20);
  }
  void Tick(int ms) {
    clock_.AdvanceMilliseconds(static_cast<uint64_t>(ms));
    RecordingParent::Pump();
  }
  // Masking to 16 bits lets a negative coordinate fit into its word: -150 becomes 0xFF6A, which
  // reads as -150 again when taken as a signed word.
  static LPARAM At(int x, int y) { return MAKELPARAM(x & 0xFFFF, y & 0xFFFF); }

  platform::TestClock clock_;
  RecordingParent parent_;
};

TEST_F(CRV_FaderWindowTest, AVerticalTrackReportsItsEndsAndRunsMaximumAtTheTop) {
  CRV_Fader fader;
  Make(fader, 20, 100, RVF_SMART_CONTROL);
  fader.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(10, 50));
  fader.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(10, 60));
  fader.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(10, 200));
  EXPECT_EQ(fader.GetPos(), 0) << "pushed past the bottom";
  fader.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(10, -150));
  EXPECT_EQ(fader.GetPos(), 100) << "pushed past the top";
  fader.SendMessage(WM_LBUTTONUP, 0, At(10, -150));
  RecordingParent::Pump();
  // Moving 10 px down from the middle lowers the value from 50 to 40. Beyond an end the report
  // changes its code: 6 comes with the minimum and 7 with the maximum, although the maximum lies
  // at the top. The release reports the final position once more.
  EXPECT_EQ(parent_.scrolls, (Scrolls{{SB_THUMBTRACK, 40}, {6, 0}, {7, 100}, {SB_THUMBPOSITION, 100}}));
  EXPECT_EQ(std::count(parent_.log.begin(), parent_.log.end(), "msg 9019"), 2) << "press and release";
}

TEST_F(CRV_FaderWindowTest, SetValueWaitsForTheUserUnlessForced) {
  CRV_Fader fader;
  Make(fader, 200, 20, RVF_HORIZONTAL | RVF_SMART_CONTROL);
  fader.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(100, 10));
  ASSERT_TRUE(fader.IsDragging());
  // During a drag SetValue is ignored, so that a program update can't pull the thumb from under
  // the mouse. SetPos, with the same arguments, goes through.
  fader.SetValue(10, false, false);
  EXPECT_EQ(fader.GetPos(), 50);
  fader.SetPos(10, false, false);
  EXPECT_EQ(fader.GetPos(), 10);
  fader.SendMessage(WM_LBUTTONUP, 0, At(100, 10));
  fader.SetValue(500, false, false);
  EXPECT_EQ(fader.GetPos(), 100) << "clamped to the range";
}

TEST_F(CRV_FaderWindowTest, DoubleClickTogglesBetweenTheDefaultAndTheValueBefore) {
  CRV_Fader fader;
  Make(fader, 200, 20, RVF_HORIZONTAL | RVF_SMART_CONTROL, 100, 50, 20);
  // The first double click goes to the default 50 and remembers 20, the second returns to 20, and
  // the third starts over. The click positions follow the thumb, near 40 for the value 20 and at
  // 100 for 50.
  fader.SendMessage(WM_LBUTTONDBLCLK, 0, At(40, 10));
  EXPECT_EQ(fader.GetPos(), 50);
  fader.SendMessage(WM_LBUTTONDBLCLK, 0, At(100, 10));
  EXPECT_EQ(fader.GetPos(), 20);
  fader.SendMessage(WM_LBUTTONDBLCLK, 0, At(40, 10));
  EXPECT_EQ(fader.GetPos(), 50);
}

TEST_F(CRV_FaderWindowTest, TrackbarMessagesOnlyWhenAskedFor) {
  // Each row lists the complete state afterwards, so a message that should leave the range or the
  // value alone is checked for that too. In the range message the low word is the minimum and the
  // high word the maximum, both signed: 0xFFF6 is -10. A range of 10 to 5 is answered with 1 but
  // changes nothing.
  struct Case {
    const char* what;
    UINT message;
    LPARAM lParam;
    bool accept;
    LRESULT answer;
    long minimum, maximum, value;
  } const cases[] = {
      {"inverted range refused but answered", 0x406, MAKELPARAM(10, 5), true, 1, 0, 100, 50},
      {"new range", 0x406, MAKELPARAM(0xFFF6, 200), true, 1, -10, 200, 50},
      {"position", 0x405, 70, true, 1, 0, 100, 70},
      {"read position", 0x400, 0, true, 50, 0, 100, 50},
      {"page size", 0x415, 25, true, 1, 0, 100, 50},
      {"not a trackbar: default procedure", 0x405, 70, false, 0, 0, 100, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CRV_Fader fader;
    Make(fader, 200, 20, RVF_HORIZONTAL | (c.accept ? RVF_ACCEPT_TBMESSAGES : 0u));
    EXPECT_EQ(fader.SendMessage(c.message, 0, c.lParam), c.answer);
    EXPECT_EQ(fader.GetMinimum(), c.minimum);
    EXPECT_EQ(fader.GetMaximum(), c.maximum);
    EXPECT_EQ(fader.GetPos(), c.value);
  }
}

TEST_F(CRV_FaderWindowTest, AnInertSliderReachesItsTargetExactlyAndFallsSilent) {
  CRV_Fader fader;
  Make(fader, 200, 20, RVF_HORIZONTAL | RVF_SMART_CONTROL | RVF_INERT_FADER, 100, 0, 0);
  fader.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(0, 10));
  fader.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(200, 10));
  fader.SendMessage(WM_LBUTTONUP, 0, At(200, 10));
  EXPECT_EQ(fader.GetPos(), 10) << "one step at once on a horizontal track";
  int ticks = 0;
  // The limit of 200 only keeps a slider that never arrives from hanging the test. The stricter
  // demand follows below: under 100 ticks of 30 ms, so less than three seconds of test time.
  while (fader.GetPos() != 100 && ticks < 200) {
    Tick(30);
    ++ticks;
  }
  EXPECT_EQ(fader.GetPos(), 100);
  EXPECT_LT(ticks, 100);
  parent_.scrolls.clear();
  for (int i = 0; i < 10; ++i) Tick(30);
  EXPECT_TRUE(parent_.scrolls.empty()) << "no reports once resting";
  EXPECT_EQ(fader.GetPos(), 100);

  // A value set from outside is where it rests now.
  fader.SetValue(30, false, false);
  // If the old target of 100 were still in force, these ticks would carry the value away from 30.
  for (int i = 0; i < 10; ++i) Tick(30);
  EXPECT_EQ(fader.GetPos(), 30);
}

TEST_F(CRV_FaderWindowTest, FineAdjustStaysOffWithoutARangeOrAWidth) {
  struct Case {
    const char* what;
    int width;
    long maximum;
    bool active;
  } const cases[] = {
      {"usable", 200, 100, true},
      {"empty range", 200, 0, false},
      {"three pixels wide", 3, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CRV_Fader fader;
    Make(fader, c.width, 20, RVF_HORIZONTAL | RVF_ZOOM_FADER, c.maximum, 0, c.maximum / 2);
    fader.UpdateZoomWindow(nullptr, nullptr);
    fader.UpdateWindow();  // lays the thumb out
    // The thumb rectangle is valid only after the layout above. Pressing 1 px inside its left edge
    // hits the thumb whatever its position.
    const CRVRect<int> thumb = fader.GetRenderer()->GetThumbRect();
    fader.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(thumb.left + 1, 10));
    SmartPointer<FaderZoomState> zoom = fader.GetZoomState();
    ASSERT_TRUE(zoom);
    EXPECT_EQ(zoom->active != 0, c.active);
    fader.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(thumb.left + 40, 10));
    Tick(40);
    // Speed and position must stay finite in the refused cases too, where an empty range or a tiny
    // width could end up as a divisor.
    EXPECT_TRUE(std::isfinite(zoom->speed));
    EXPECT_TRUE(std::isfinite(zoom->position));
    EXPECT_GE(fader.GetPos(), 0);
    EXPECT_LE(fader.GetPos(), c.maximum);
    fader.SendMessage(WM_LBUTTONUP, 0, At(thumb.left + 40, 10));
    EXPECT_EQ(zoom->active, 0);
  }
}

// Answers the query with a switch the test can flip, and records each reported step whether or not
// it was applied.
struct PageListener : CRV_FaderListener {
  bool allow = true;
  std::vector<int> steps;
  bool OnFaderQueryPageStep(const CRV_Sender&, int) override { return allow; }
  void OnFaderPageStep(const CRV_Sender&, int step) override { steps.push_back(step); }
};

TEST_F(CRV_FaderWindowTest, AClickBesideTheThumbStepsAPageUnlessAListenerVetoes) {
  CRV_Fader fader;
  Make(fader, 200, 20, RVF_HORIZONTAL);
  fader.UpdateWindow();
  PageListener listener;
  fader.CRV_FaderListenerAccu::RegisterListener(&listener, 0);
  // The thumb stands near the middle at 50, so a click at 180 lies to its right and adds a page of
  // 10, and one at 15 lies to its left and takes it off again.
  fader.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(180, 10));
  fader.SendMessage(WM_LBUTTONUP, 0, At(180, 10));
  EXPECT_EQ(fader.GetPos(), 60);
  fader.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(15, 10));
  fader.SendMessage(WM_LBUTTONUP, 0, At(15, 10));
  EXPECT_EQ(fader.GetPos(), 50);
  // After the veto the value stays at 50, yet the step is still reported, which gives the third
  // entry in the list.
  listener.allow = false;
  fader.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(180, 10));
  EXPECT_EQ(fader.GetPos(), 50);
  EXPECT_EQ(listener.steps, (std::vector<int>{10, -10, 10})) << "reported applied or not";
  // The listener still refuses page steps here, but the wheel message doesn't depend on its
  // answer: the negative low word takes 50 down to 40.
  EXPECT_EQ(fader.SendMessage(0x4E0, static_cast<WPARAM>(static_cast<WORD>(-120)), 0), 1);
  EXPECT_EQ(fader.GetPos(), 40) << "the wheel steps by 10 whatever the page";
  fader.CRV_FaderListenerAccu::UnregisterListener(&listener);
}

}  // namespace
