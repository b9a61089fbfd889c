// The fader renderer: track geometry, thumb hits, images and the small bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/render/CRV_FaderGUIBase.h"
#include "skin/render/IRVFaderValues.h"
#include "tests/gfx/imagefile/ImageMagickTool.h"
#include "tests/skin/render/DrawingTestSupport.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// Checks how a fader renderer turns values into positions, tests hits on the thumb, prepares its
// images and draws. A test control supplies the size, option flags and state, and also the value
// and range the renderer asks for. Tests set those numbers directly and then compute the track or
// draw, which places the thumb, before they read positions or pixels. Image tests trace marked
// source rows, and the small bar is compared with a picture drawn separately.
class TestFader : public skin_render_test::TestControl, public IRVFaderValues {
 public:
  TestFader(int w, int h, unsigned int flags) : TestControl(w, h, "") {
    SetOptions(flags);
    // Sets the enabled bit and the initialised bit, because without them the indicator and the
    // thumb are not drawn.
    SetState(1 | CRV_FaderGUIBase::STATE_INITIALISED);
  }
  int GetFaderValue() const override { return value; }
  int GetFaderDefaultValue() const override { return defaultValue; }
  int GetFaderMinimum() const override { return minimum; }
  int GetFaderMaximum() const override { return maximum; }
  // These faders have no such state, and null says so.
  const tagsRVFVorbelState* GetVorbelState() const override { return nullptr; }
  int value = 0, defaultValue = 0, minimum = 0, maximum = 100;
};

TEST(CRV_FaderGUIBase, TrackAndValuePositions) {
  // The track is inset by half a thumb: 10 pixels give 5 to 195 on a length of 200, and 11 give 5
  // to 194. Value 33 maps to 5 + 190 * 0.33 = 67.7, cut to 67. Vertical faders run the other way,
  // with the minimum at the track end. A small control ignores the thumb and uses the full 0 to
  // 200, so 30 gives 60.
  const struct {
    unsigned int flags;
    CRVSize<int> thumb;
    int minimum, maximum, value;
    long start, end, position;
  } cases[] = {
      {RVF_HORIZONTAL, {10, 10}, 0, 100, 50, 5, 195, 100},
      {RVF_HORIZONTAL, {10, 10}, 0, 100, 33, 5, 195, 67},
      {0, {10, 11}, 0, 100, 0, 5, 194, 194},
      {0, {10, 11}, 0, 100, 100, 5, 194, 5},
      {RVF_HORIZONTAL, {10, 10}, 40, 40, 7, 5, 195, 195},  // an empty range maps to the track end
      {RVF_HORIZONTAL | RVF_SMALLCONTROL, {10, 10}, 0, 100, 30, 0, 200, 60},
  };
  for (const auto& c : cases) {
    CRV_FaderGUIBase renderer;
    renderer.SetThumbSize(c.thumb);
    TestFader fader(200, 200, c.flags);
    fader.minimum = c.minimum;
    fader.maximum = c.maximum;
    // Must run before the position is asked for, since that result depends on the track's start
    // and end.
    renderer.ComputeTrack(&fader);
    EXPECT_EQ(renderer.GetTrackStart(), c.start) << c.flags;
    EXPECT_EQ(renderer.GetTrackEnd(), c.end) << c.flags;
    EXPECT_EQ(renderer.ValueToPosition(c.value, &fader), c.position) << c.flags << " value " << c.value;
  }
  CRV_FaderGUIBase renderer;
  renderer.SetThumbSize(CRVSize<int>{10, 10});
  TestFader fader(200, 20, RVF_HORIZONTAL);
  fader.value = 50;
  CRVControlRC rc;
  skin_render_test::SizeContext(rc, fader);
  renderer.DrawNormal(&rc, &fader);
  // Value 50 centres the thumb at 100, so a width of 10 puts its left edge at 95.
  EXPECT_EQ(renderer.GetThumbRect().left, 95);
  EXPECT_TRUE(renderer.IsValid());
  renderer.SetTextColor(RGBAColor<short>{1, 2, 3, 4});
  EXPECT_TRUE(renderer.IsValid()) << "the text colour only stores";
  renderer.SetThumbPosition(10);
  // Moving the thumb changes what has to be drawn, so the renderer is no longer valid.
  EXPECT_FALSE(renderer.IsValid());
}

TEST(CRV_FaderGUIBase, ThinThumbsAreEasierToHit) {
  // A thumb 6 pixels wide starts at 97 but is already hit at 94, three pixels before its edge. At
  // 7 pixels the extra margin is gone: 96 hits and 95 does not.
  const struct {
    int width;
    int x;
    bool hit;
  } cases[] = {{6, 94, true}, {6, 102, true}, {6, 93, false}, {7, 96, true}, {7, 95, false}, {7, 103, false}};
  for (const auto& c : cases) {
    CRV_FaderGUIBase renderer;
    renderer.SetThumbSize(CRVSize<int>{c.width, 10});
    TestFader fader(200, 20, RVF_HORIZONTAL);
    fader.value = 50;
    CRVControlRC rc;
    skin_render_test::SizeContext(rc, fader);
    // Drawing places the thumb for value 50, and the hit test then works with that position.
    renderer.DrawNormal(&rc, &fader);
    EXPECT_EQ(renderer.HitTestThumb(POINT{c.x, 10}, &fader), c.hit) << c.width << " at " << c.x;
  }
  CRV_FaderGUIBase renderer;
  renderer.SetThumbSize(CRVSize<int>{10, 10});
  renderer.SetThumbPosition(100);
  TestFader fader(200, 20, RVF_HORIZONTAL);
  // The step is both input and output: its size is kept, and its sign is set to the direction from
  // the thumb to the point.
  int step = 5;
  EXPECT_TRUE(renderer.CheckPageDirection(POINT{150, 5}, step, &fader));
  EXPECT_EQ(step, 5);
  EXPECT_TRUE(renderer.CheckPageDirection(POINT{50, 5}, step, &fader));
  EXPECT_EQ(step, -5);
  // The point lies on the thumb itself, so there is no direction to page in.
  EXPECT_FALSE(renderer.CheckPageDirection(POINT{102, 5}, step, &fader));
}

TEST(CRV_FaderGUIBase, GadgetThumbLengthInPercent) {
  // The percentage is limited to 0 to 100 and applied to the length of 200, so 25 gives 50 pixels.
  // At 0 percent the thumb still keeps 10 pixels and can be grabbed.
  const struct {
    float percent, stored;
    int width;
  } cases[] = {{150, 100, 200}, {-5, 0, 10}, {25, 25, 50}};
  for (const auto& c : cases) {
    CRV_FaderGUIBase renderer;
    TestFader fader(200, 20, RVF_HORIZONTAL | RVF_GADGETFADER);
    renderer.ApplyThumbSizePercent(c.percent, &fader);
    EXPECT_EQ(renderer.GetThumbSizePercent(), c.stored);
    EXPECT_EQ(renderer.GetThumbSize().cx, c.width) << c.percent;
    EXPECT_EQ(renderer.GetThumbSize().cy, 20);
  }
}

TEST(CRV_FaderGUIBase, ImagesFromSourcePartsAndGeneration) {
  CRV_FaderGUIBase renderer;
  TestFader fader(50, 100, RVF_GENERIC_GRAPHICS);
  CRV_DIB source;
  ASSERT_TRUE(source.Create(20, 12, 24, 0));
  // Writes each row's number into its first byte, so a generated image shows which source row
  // every line came from.
  for (int y = 0; y < 12; ++y) source.GetRow(y)[0] = static_cast<BYTE>(y);
  // The second rectangle is one pixel wider than the source and must be refused.
  const RECT thumbPart{0, 0, 8, 6}, beyond{0, 0, 21, 6}, whole{0, 0, 20, 12};
  EXPECT_TRUE(renderer.SetDibFromSource(CRV_FaderGUIBase::THUMB, &source, &thumbPart, &fader));
  EXPECT_EQ(renderer.GetThumbSize(), (CRVSize<int>{8, 6}));
  SmartPointer<CRV_DIB> thumb = renderer.GetDib(CRV_FaderGUIBase::THUMB);
  EXPECT_FALSE(renderer.SetDibFromSource(CRV_FaderGUIBase::THUMB, &source, &beyond, &fader));
  // A refused part leaves the earlier thumb image in place.
  EXPECT_EQ(renderer.GetDib(CRV_FaderGUIBase::THUMB).Get(), thumb.Get());

  auto options = renderer.GetBackgroundGeneric();
  options->type = RVF_GENERIC_VERTICAL;
  options->borders = RECT{0, 3, 0, 4};
  ASSERT_TRUE(renderer.SetDibFromSource(CRV_FaderGUIBase::BACKGROUND, &source, &whole, &fader));
  SmartPointer<CRV_DIB> background = renderer.GetDib(CRV_FaderGUIBase::BACKGROUND);
  // Vertical generation stretches only the height to the control's 100 pixels. The width stays at
  // the source's 20, although the control is 50 wide.
  ASSERT_EQ(background->GetWidth(), 20);
  ASSERT_EQ(background->GetHeight(), 100);
  for (int y = 0; y < 100; ++y) {
    // The top three rows are copied as they are, the rows from 3 to 95 repeat source row 3, and
    // the last four come from the bottom border: y 96 gives 12 - 4 = 8 and y 99 gives 11.
    const int expected = y < 3 ? y : y >= 96 ? 12 - (100 - y) : 3;
    EXPECT_EQ(background->GetRow(y)[0], expected) << y;
  }

  // Without a range the default marker has no place: the old image stays.
  options->type = RVF_GENERIC_VDEFAULT;
  fader.minimum = fader.maximum = 10;
  EXPECT_FALSE(renderer.SetDibFromSource(CRV_FaderGUIBase::BACKGROUND, &source, &whole, &fader));
  EXPECT_EQ(renderer.GetDib(CRV_FaderGUIBase::BACKGROUND).Get(), background.Get());
  EXPECT_FALSE(background->IsEmpty());
  // A type outside the known ones is refused.
  options->type = 9;
  EXPECT_FALSE(renderer.SetDibFromSource(CRV_FaderGUIBase::BACKGROUND, &source, &whole, &fader));
}

TEST(CRV_FaderGUIBase, ThumbAndIndicatorWaitForTheirStates) {
  auto solid = [](int w, int h, COLORREF colour) {
    auto dib = SmartPointer<CRV_DIB>::Owning(new CRV_DIB);
    dib->Create(w, h, 24, 0);
    dib->Fill(colour);
    return dib;
  };
  // The two state bits act separately: the thumb needs the initialised bit and the indicator needs
  // the enabled bit, 1.
  const struct {
    unsigned int state;
    bool thumb, indicator;
  } cases[] = {{1 | CRV_FaderGUIBase::STATE_INITIALISED, true, true},
               {CRV_FaderGUIBase::STATE_INITIALISED, true, false},  // disabled: no indicator
               {1, false, true}};                                 // not initialised: no thumb
  for (const auto& c : cases) {
    CRV_FaderGUIBase renderer;
    renderer.SetThumbDib(solid(10, 10, RGB(255, 0, 0)));
    renderer.SetThumbSize(CRVSize<int>{10, 10});
    // The indicator image is as large as the control, so it can be seen beside the thumb as well
    // as beneath it.
    renderer.SetPositionIndicatorDib(solid(200, 10, RGB(0, 0, 255)));
    TestFader fader(200, 10, RVF_HORIZONTAL | RVF_POSITIONINDICATOR);
    fader.SetState(c.state);
    fader.value = 50;
    CRVControlRC rc;
    skin_render_test::SizeContext(rc, fader);
    skin_render_test::FillContext(rc, 0);
    rc.BeginDraw(nullptr);
    renderer.DrawNormal(&rc, &fader);
    rc.EndDraw();
    const std::vector<uint32_t> pixels = skin_render_test::Pixels(rc);
    // Pixel (100, 5) is the middle of the thumb at value 50. Pixel (20, 5), checked next, is far
    // left of the thumb and inside the indicator's filled part.
    EXPECT_EQ((pixels[5 * 200 + 100] & 0xFFFFFF) == 0xFF0000u, c.thumb) << c.state;
    EXPECT_EQ((pixels[5 * 200 + 20] & 0xFFFFFF) == 0x0000FFu, c.indicator) << c.state;
  }
}

// A small horizontal fader away from its default equals the same bar drawn
// by ImageMagick.
TEST(CRV_FaderGUIBase, SmallControlEqualsADrawnBar) {
  LUMIRA_REQUIRE_TOOL(gfx_test::HaveImageMagick(), "ImageMagick");
  CRV_FaderGUIBase renderer;
  TestFader fader(100, 10, RVF_HORIZONTAL | RVF_SMALLCONTROL);
  // On a bar 100 pixels wide the value 30 puts the dividing line at x 30. The default differs from
  // it, so the bar takes its colour for a changed value.
  fader.value = 30;
  fader.defaultValue = 50;
  CRVControlRC rc;
  skin_render_test::SizeContext(rc, fader);
  skin_render_test::FillContext(rc, 0);
  rc.BeginDraw(nullptr);
  renderer.DrawNormal(&rc, &fader);
  rc.EndDraw();
  lumira::test::TempDir dir;
  const std::string drawn = dir.file("fader.png"), expected = dir.file("expected.png");
  ASSERT_TRUE(::SaveBitmapToPng(rc.GetBitmapHandle(), drawn.c_str(), FALSE));
  // Later shapes cover earlier ones: first the filled part up to x 29, then the rest from 30, and
  // last the one-pixel frame and the divider at 30.
  ASSERT_TRUE(gfx_test::Convert({"-size", "100x10", "xc:black",
                                 "-fill", "rgb(13,13,128)", "-draw", "rectangle 0,1 29,8",
                                 "-fill", "rgb(190,190,190)", "-draw", "rectangle 30,1 99,8",
                                 "-fill", "rgb(50,50,50)", "-draw", "rectangle 0,0 98,0", "-draw", "rectangle 0,9 98,9",
                                 "-draw", "rectangle 0,0 0,9", "-draw", "rectangle 99,0 99,9",
                                 "-draw", "rectangle 30,0 30,9", expected}));
  // ImageMagick's compare writes the metric to standard error, so the shell redirects it to be
  // captured. The file names are passed as $0 and $1, which keeps them out of the script text, and
  // null: discards the difference picture.
  const std::string ae = lumira::test::RunProgram(
      {"/bin/sh", "-c", "compare -metric AE \"$0\" \"$1\" null: 2>&1", drawn, expected});
  EXPECT_EQ(ae, "0");
}

}  // namespace
