// The knob renderers: angle, needle, background and the extended sector.
#include <gtest/gtest.h>

#include <vector>

#include "skin/core/listeners/CRV_Sender.h"
#include "skin/render/CRV_KnobGUIExtended.h"
#include "skin/render/IRVKnobValues.h"
#include "tests/skin/render/DrawingTestSupport.h"

namespace {

using skin_render_test::Pixels;

// A control that also implements IRVKnobValues, so the renderer can read value, maximum and
// default from the control pointer it is given. The fields are public and plain: changing one
// tells the renderer nothing, so a test has to announce the change or invalidate by hand.
class TestKnob : public skin_render_test::TestControl, public IRVKnobValues {
 public:
  TestKnob(int w, int h, unsigned int flags) : TestControl(w, h, "") { SetOptions(flags); }
  int GetValue() const override { return value; }
  int GetMaximum() const override { return maximum; }
  int GetDefaultValue() const override { return defaultValue; }
  int value = 0;
  int maximum = 100;
  // Outside the range of 0 to 100, so a knob at value 0 does not count as being at its default
  // until a test asks for it.
  int defaultValue = -1;
};

TEST(CRV_KnobGUIBase, AnglesSpanTheirRangeAndClampTheValue) {
  // Without RVK_360DEGREES the angle runs from 30 to 330: 50 of 100 gives 30 + 0.5 * 300 = 180.
  // With the flag it runs from 0 to 360, so 25 of 100 gives 90. Values outside the range stop at
  // its ends, and a maximum of 0 gives the start angle instead of a division by zero.
  const struct {
    unsigned int flags;
    int value, maximum;
    float angle;
  } cases[] = {
      {0, 0, 100, 30},   {0, 50, 100, 180},  {0, 100, 100, 330},
      {0, -5, 100, 30},  {0, 150, 100, 330}, {0, 7, 0, 30},
      {RVK_360DEGREES, 25, 100, 90}, {RVK_360DEGREES, 7, 0, 0},
  };
  for (const auto& c : cases) {
    TestKnob knob(10, 10, c.flags);
    knob.value = c.value;
    knob.maximum = c.maximum;
    EXPECT_FLOAT_EQ(CRV_KnobGUIBase::KnobAngle(&knob), c.angle) << c.value << "/" << c.maximum;
  }
  // A control without IRVKnobValues has no value to turn into an angle and yields a plain 0, not
  // the 30 where a knob without flags starts.
  skin_render_test::TestControl plain(10, 10, "");
  EXPECT_EQ(CRV_KnobGUIBase::KnobAngle(&plain), 0);
  // Straight down at 0, left at 90 (angles run clockwise on screen).
  const POINT down = CRV_KnobGUIBase::NeedleEnd(CRVPoint<int>{20, 20}, 6, 0);
  EXPECT_EQ(down.x, 20);
  // The needle is 20 - 6 = 14 long here, so straight down ends at y = 20 + 14.
  EXPECT_EQ(down.y, 34);
  const POINT left = CRV_KnobGUIBase::NeedleEnd(CRVPoint<int>{20, 20}, 6, 90);
  EXPECT_EQ(left.x, 6);
  // The cosine comes out slightly negative, which puts y near 19.99995.
  EXPECT_EQ(left.y, 19) << "3.1416 / 180 turns a hair past 90 degrees, and the end is truncated";
}

TEST(CRV_KnobGUIBase, NeedleColourFollowsTheValueAndDisabledKnobsHaveNone) {
  CRV_KnobGUIBase renderer;
  TestKnob knob(40, 40, RVK_360DEGREES);
  CRVControlRC rc;
  skin_render_test::SizeContext(rc, knob);
  renderer.OnPropertyChanged(CRV_Sender(static_cast<CRV_ControlBase*>(&knob)), CRV_ControlBase::PROPERTY_SIZE);
  EXPECT_EQ(renderer.GetPivotPoint(), (CRVPoint<int>{20, 20})) << "a resize centres the pivot";
  // Draws the knob afresh and counts the pixels of one colour. The invalidation is needed because
  // the test changes defaultValue without a notification, and a picture kept from the last draw
  // would hide the change.
  auto count = [&](bool enabled, uint32_t colour) {
    renderer.Invalidate(&knob);
    rc.BeginDraw(nullptr);
    if (enabled)
      renderer.DrawNormal(&rc, &knob);
    else
      renderer.DrawDisabled(&rc, &knob);
    rc.EndDraw();
    int n = 0;
    // The top byte is masked off, so only the three colour channels are compared.
    for (uint32_t p : Pixels(rc)) n += (p & 0xFFFFFF) == colour;
    return n;
  };
  // Grey and white together make up all 1600 pixels, so the needle has no blended edge colours.
  EXPECT_EQ(count(true, 0x646464), 40 * 40 - count(true, 0xFFFFFF)) << "grey ground, white needle";
  EXPECT_GT(count(true, 0xFFFFFF), 0);
  knob.defaultValue = 0;
  EXPECT_GT(count(true, 0xA0A0A0), 0) << "at the default value the needle takes the default colour";
  EXPECT_EQ(count(false, 0x646464), 40 * 40) << "disabled: background only";
  // A new value must make the drawn picture invalid, or the needle would stay at its old angle.
  renderer.OnPropertyChanged(CRV_Sender(&knob), CRV_KnobGUIBase::PROPERTY_KNOB_VALUE);
  EXPECT_FALSE(renderer.IsValid());
}

TEST(CRV_KnobGUIBase, MagentaBackgroundDrawsTheKnobImageKeyed) {
  CRV_KnobGUIBase renderer;
  TestKnob knob(4, 1, RVK_TRANSPARENT);
  CRV_DIB source;
  ASSERT_TRUE(source.Create(4, 1, 24, 0));
  source.Fill(RGB(255, 0, 255));
  // Three bytes into a 24-bit row is pixel 1. The bytes are stored blue, green, red, so 1, 2, 3
  // reads back as 0x030201 below.
  BYTE* p = source.GetRow(0) + 3;
  p[0] = 1, p[1] = 2, p[2] = 3;
  const RECT all{0, 0, 4, 1}, beyond{0, 0, 5, 1};
  EXPECT_EQ(renderer.SetDibFromSource(0, &source, &all, &knob), 1);
  // One column more than the source has. The refusal also leaves the image set by the call before
  // in place.
  EXPECT_EQ(renderer.SetDibFromSource(0, &source, &beyond, &knob), 0);
  ASSERT_TRUE(renderer.GetKnobDib());
  renderer.SetBackgroundColor(RGBAColor<short>{255, 0, 255, 255});
  CRVControlRC rc;
  skin_render_test::SizeContext(rc, knob);
  // A known colour under the knob makes pixels that were skipped distinguishable from pixels that
  // were drawn.
  skin_render_test::FillContext(rc, 0x00112233);
  rc.BeginDraw(nullptr);
  renderer.DrawDisabled(&rc, &knob);
  rc.EndDraw();
  const std::vector<uint32_t> pixels = Pixels(rc);
  EXPECT_EQ(pixels[0] & 0xFFFFFF, 0x112233u) << "magenta leaves the context untouched";
  EXPECT_EQ(pixels[1] & 0xFFFFFF, 0x030201u);
}

TEST(CRV_KnobGUIExtended, CornersJoinTheSectorOnlyBeyondTheirAngles) {
  const POINT centre{10, 10}, end{3, 3};
  // Two points are there at any angle, and each corner joins once the angle has passed 45, 135,
  // 225 or 315; the exact angle does not count yet. At 136 two corners are passed, which makes 2 +
  // 2 = 4 points. A start point of {0, 0} counts as none.
  const struct {
    float angle;
    size_t corners;
  } cases[] = {{45, 0}, {45.5f, 1}, {135, 1}, {136, 2}, {225, 2}, {226, 3}, {315, 3}, {316, 4}};
  for (const auto& c : cases)
    EXPECT_EQ(CRV_KnobGUIExtended::SectorPolygon(centre, POINT{0, 0}, c.angle, 20, 20, end).size(), 2 + c.corners)
        << c.angle;
  EXPECT_EQ(CRV_KnobGUIExtended::SectorPolygon(centre, POINT{5, 20}, 10, 20, 20, end).size(), 3u)
      << "a start point joins the polygon";
}

TEST(CRV_KnobGUIExtended, SectorRevealsTheIndicatorUpToTheValue) {
  CRV_KnobGUIExtended renderer;
  TestKnob knob(40, 40, RVK_360DEGREES);
  CRV_DIB source;
  // Two 40 by 40 pictures side by side: the ground on the left, the indicator on the right.
  ASSERT_TRUE(source.Create(80, 40, 24, 0));
  const RECT background{0, 0, 40, 40}, indicator{40, 0, 80, 40};
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 80; ++x) {
      BYTE* p = source.GetRow(y) + x * 3;
      p[0] = x < 40 ? 0 : 255, p[1] = 0, p[2] = 0;  // black ground, blue indicator
    }
  EXPECT_EQ(renderer.SetDibFromSource(0, &source, &background, &knob), 1);
  EXPECT_EQ(renderer.SetDibFromSource(1, &source, &indicator, &knob), 1);
  EXPECT_EQ(renderer.SetDibFromSource(3, &source, &indicator, &knob), 0);
  renderer.SetIndicatorStartAngle(0);
  // Angle 0 is straight down, so the start point is the middle of the bottom edge of the 40 by 40
  // knob.
  EXPECT_EQ(renderer.GetIndicatorStartPoint().x, 20);
  EXPECT_EQ(renderer.GetIndicatorStartPoint().y, 40);
  knob.value = 50;  // half a turn: the left half from straight down to straight up
  CRVControlRC rc;
  skin_render_test::SizeContext(rc, knob);
  rc.BeginDraw(nullptr);
  renderer.DrawNormal(&rc, &knob);
  rc.EndDraw();
  const std::vector<uint32_t> pixels = Pixels(rc);
  // Row 20 times the width of 40, plus column 5: level with the pivot and well to its left.
  EXPECT_EQ(pixels[20 * 40 + 5] & 0xFFFFFF, 0x0000FFu) << "left of the pivot: revealed";
  EXPECT_EQ(pixels[20 * 40 + 35] & 0xFFFFFF, 0x000000u) << "right of the pivot: not yet";
  EXPECT_TRUE(renderer.IsValid());
}

}  // namespace
