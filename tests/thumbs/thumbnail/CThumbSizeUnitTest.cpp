// The thumbnail size: whole columns across the list, the slider mapping,
// the animation towards a new size, and where the picture controls put a
// thumbnail.
#include <gtest/gtest.h>

#include "platform/kernel/Clock.h"
#include "thumbs/thumbnail/CThumbSizeUnit.h"
#include "thumbs/thumbnail/CThumbnailStatic.h"

namespace {

class FakeList : public IThumbSizeList {
 public:
  FakeList(int width, int viewType) : m_width(width), m_viewType(viewType) {}
  BOOL GetThumbViewWidth(int* width) override {
    *width = m_width;
    // A width of zero makes the call fail, which lets a test play a list that has no width to
    // offer.
    return m_width > 0;
  }
  int GetThumbViewType() override { return m_viewType; }

 private:
  int m_width, m_viewType;
};

class CountingListener : public IThumbSizeListener {
 public:
  void OnThumbSizeChanged(CThumbSizeUnit*) override { ++calls; }
  int calls = 0;
};

// Time that moves only when the test says so.
class StepClock : public platform::Clock {
 public:
  uint64_t MonotonicNanoseconds() const override { return now; }
  // Only the monotonic time matters to these tests, so the file time stays fixed.
  uint64_t FileTimeTicks() const override { return 0; }
  uint64_t now = 1'000'000'000'000;
};

TEST(CThumbSizeUnitTest, FitsWholeColumnsIntoTheListWidth) {
  struct Case {
    int thumbsize, width, current;
  };
  // The expected sizes are the width divided by the columns, rounded down, less 8: 1000 / 9 is
  // 111, giving 103. The result may exceed the wish, as 103 does 100, but 392 and 325 lie above
  // the upper limit of 310, and there one more column is used.
  const Case cases[] = {
      {100, 1000, 103},  // 9 columns
      {300, 1200, 292},  // 3 columns would give 392: 4 columns
      {200, 150, 142},   // narrower than one column: still one
      {310, 2000, 277},  // 6 columns give 325: 7
  };
  for (const Case& c : cases) {
    CThumbSizeUnit unit;
    FakeList list(c.width, 2);
    unit.SetSize(c.thumbsize, nullptr);
    EXPECT_EQ(unit.FitToListWidth(&list, FALSE, FALSE), 0);
    EXPECT_EQ(unit.GetCurrentSize(), c.current) << c.thumbsize << " in " << c.width;
  }
}

TEST(CThumbSizeUnitTest, ClampsSizesAndMapsTheSlider) {
  CThumbSizeUnit unit;
  unit.SetSize(20, nullptr);
  EXPECT_EQ(unit.GetThumbsize(), 30);
  unit.SetSize(400, nullptr);
  EXPECT_EQ(unit.GetThumbsize(), 310);
  unit.SetFromSliderPos(0.5f);
  // The middle of the slider gives 100, although the middle between 30 and 310 is 170, so the
  // mapping is not linear.
  EXPECT_EQ(unit.GetThumbsize(), 100);
  EXPECT_DOUBLE_EQ(unit.SizeToSliderPos(100), 0.5);
  EXPECT_DOUBLE_EQ(unit.GetDefaultSliderPos(), 0.5);
  // The list reports no width, so the step falls back to a fixed tenth of the slider.
  FakeList none(0, 2);
  EXPECT_DOUBLE_EQ(unit.GetSliderStep(&none), 0.1);
  FakeList list(1000, 2);
  EXPECT_GT(unit.GetSliderStep(&list), 0.0);
}

TEST(CThumbSizeUnitTest, NotifiesFitsAndAnimatesTowardsTheSize) {
  StepClock clock;
  platform::Clock::Install(&clock);
  {
    // The inner block ends the unit's life while the test clock is still installed.
    CThumbSizeUnit unit;
    CountingListener listener;
    unit.AddListener(&listener);
    unit.SetSize(100, nullptr);
    FakeList strip(1000, CThumbSizeUnit::kStripViewType);
    EXPECT_EQ(unit.FitToListWidth(&strip, TRUE, FALSE), 4);  // strip view: no notification
    EXPECT_EQ(listener.calls, 0);
    FakeList list(1000, 2);
    unit.FitToListWidth(&list, TRUE, FALSE);
    EXPECT_EQ(listener.calls, 1);
    // The fitted size is shown at once, without any call of Animate.
    EXPECT_DOUBLE_EQ(unit.GetShownSize(), 103.0);
    // From 100 to 200 in one step of 50 ms: about 63.2 pixels.
    unit.SetSize(100, nullptr);
    unit.FitToListWidth(nullptr, TRUE, FALSE);
    unit.SetSize(200, nullptr);
    // No time has passed yet, so this call just gives the animation its starting time; the next
    // one then measures exactly 50 ms.
    unit.Animate();
    clock.now += 50'000'000;
    // The distance shrinks exponentially: after 50 ms, 1 - 1/e of the 100 pixels is covered, which
    // is 63.2.
    EXPECT_NEAR(unit.Animate(), 163.2, 0.1);
    EXPECT_FALSE(unit.IsAnimationDone());
    // The limit of 2000 steps, 20 seconds on the test clock, keeps an animation that does not end
    // from hanging the test.
    for (int i = 0; i < 2000 && !unit.IsAnimationDone(); ++i) {
      clock.now += 10'000'000;
      unit.Animate();
    }
    EXPECT_TRUE(unit.IsAnimationDone());
    // The listener is destroyed before the unit, so the unit must drop its pointer first.
    unit.RemoveListener(&listener);
  }
  platform::Clock::Install(nullptr);
}

TEST(CThumbSizeUnitTest, PictureControlsCentreOrShrinkThePicture) {
  struct Case {
    int W, H, w, h;
    RECT drawn;
  };
  // A picture that fits keeps its size: 40 by 30 gets margins of 30 and 35. A larger one shrinks
  // with its proportions: 400 by 300 becomes 100 by 75, and the margin of 12.5 is rounded down,
  // giving 12 to 87.
  const Case cases[] = {
      {100, 100, 40, 30, {30, 35, 70, 65}},   {100, 100, 400, 300, {0, 12, 100, 87}},
      {100, 100, 300, 400, {12, 0, 87, 100}}, {100, 100, 200, 200, {0, 0, 100, 100}},
      {100, 50, 0, 0, {0, 0, 100, 50}},  // no size: the whole control
  };
  for (const Case& c : cases) {
    const RECT r = CThumbnailStatic::PictureRect(c.W, c.H, c.w, c.h);
    EXPECT_EQ(r.left, c.drawn.left) << c.w << "x" << c.h;
    EXPECT_EQ(r.top, c.drawn.top) << c.w << "x" << c.h;
    EXPECT_EQ(r.right, c.drawn.right) << c.w << "x" << c.h;
    EXPECT_EQ(r.bottom, c.drawn.bottom) << c.w << "x" << c.h;
  }
}

}  // namespace
