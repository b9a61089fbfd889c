// The level meter renderer: scales, change bands, bars and peak colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/render/CRV_PeakMeterCtrlGUIBase.h"
#include "skin/render/IRVPeakMeterValues.h"
#include "tests/gfx/imagefile/ImageMagickTool.h"
#include "tests/skin/render/DrawingTestSupport.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

// The part of a meter that its renderer reads.
class TestMeter : public skin_render_test::TestControl, public IRVPeakMeterValues {
 public:
  TestMeter(int w, int h, unsigned int flags) : TestControl(w, h, "") { SetOptions(flags); }
  float GetFullScale() const override { return maximum; }
  // The logarithmic scale runs from this fixed floor of -50 up to the ceiling field, so a test
  // moves only its upper end.
  float GetScaleLow() const override { return -50; }
  float GetScaleHigh() const override { return ceiling; }
  int GetHighLevel() const override { return high; }
  int GetLowLevel() const override { return low; }
  int GetChannelCount() const override { return channels; }
  const tagsRVPMBAR* GetBars() const override { return levels; }

  // The getters above hand out these fields, so a test changes the meter by plain assignment
  // before it calls the renderer.
  float maximum = 1.0f;
  float ceiling = 0;
  int high = -10;
  int low = -70;
  short channels = 1;
  tagsRVPMBAR levels[kMaxBars]{};
};

TEST(CRV_PeakMeterCtrlGUIBase, LevelsBecomeLitLengthsOnEachScale) {
  // All rows use a meter 100 long. A linear 2.0 stops at 100 and -1.0 at 0; a head buffer of 10
  // leaves 90 pixels, so 1.1 gives 99. On the logarithmic scale 0.1 is -20 dB, and (-20 + 50) / 50
  // of 100 is 60. With RVP_DUXPEAK the marks count from the far end: high position 30 is pixel 70
  // and stands for level 100 - 10 = 90, low position 90 is pixel 10 and stands for 100 - 70 = 30.
  const struct {
    unsigned int flags;
    float maximum;
    int head, highPos, lowPos, low;
    float ceiling;
    float level;
    int expected;
  } cases[] = {
      {0, 1, 0, 0, 0, -70, 0, 0.5f, 50},
      {0, 1, 0, 0, 0, -70, 0, -1.0f, 0},
      {0, 1, 0, 0, 0, -70, 0, 2.0f, 100},
      {0, 1, 10, 0, 0, -70, 0, 1.0f, 90},
      {0, 1, 10, 0, 0, -70, 0, 1.1f, 99},  // the overshoot runs into the head buffer
      {RVP_LOGARITHMIC, 1, 0, 0, 0, -70, 0, 1.0f, 100},
      {RVP_LOGARITHMIC, 1, 0, 0, 0, -70, 0, 0.1f, 60},
      {RVP_LOGARITHMIC, 1, 0, 0, 0, -70, 0, 0.0f, 0},
      {RVP_LOGARITHMIC, 1, 0, 0, 0, -70, -50, 0.5f, 0},  // ceiling = floor
      {RVP_DUXPEAK, 100, 0, 30, 90, -70, 0, 30, 10},
      {RVP_DUXPEAK, 100, 0, 30, 90, -70, 0, 90, 70},
      {RVP_DUXPEAK, 100, 0, 30, 90, -70, 0, 100, 100},
      {RVP_DUXPEAK, 100, 0, 0, 0, -70, 0, 90, 70},       // default marks at 70 % and 10 %
      {RVP_DUXPEAK, 100, 0, 0, 0, -200, 0, 0, 0},        // low level below minus the maximum
      {RVP_DUXPEAK, 1, 0, 0, 0, -1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // A new renderer for each row keeps the head buffer and marks of one row out of the next.
    CRV_PeakMeterCtrlGUIBase renderer;
    TestMeter meter(100, 10, c.flags | RVP_HORIZONTAL);
    meter.maximum = c.maximum;
    meter.low = c.low;
    meter.ceiling = c.ceiling;
    // Invalidate gives the renderer the meter's length: the width of 100, not the height of 10,
    // because of RVP_HORIZONTAL. LevelToPixels scales to that length.
    renderer.Invalidate(&meter);
    EXPECT_EQ(renderer.GetMeterLength(), 100);
    renderer.SetHeadBuffer(c.head);
    renderer.SetHighPosition(c.highPos);
    renderer.SetLowPosition(c.lowPos);
    EXPECT_EQ(renderer.LevelToPixels(c.level, &meter), c.expected) << c.flags << " at " << c.level;
  }
  CRV_PeakMeterCtrlGUIBase renderer;
  // This control does not implement IRVPeakMeterValues, so there is no scale to convert with and
  // the result is 0, even for a level that a meter would light.
  skin_render_test::TestControl notAMeter(10, 10, "");
  EXPECT_EQ(renderer.LevelToPixels(0.5f, &notAMeter), 0);
}

TEST(CRV_PeakMeterCtrlGUIBase, PeakColourIsTheSmallestLevelAtOrAboveThePosition) {
  CRV_PeakMeterCtrlGUIBase renderer;
  // The marker's own colour is the fallback: position 90 lies above both added levels, 40 and 80,
  // and so gets this red.
  renderer.SetPeakMarker(RGBAColor<short>{255, 0, 0, 255}, 5, 1);
  const tagsRVPMPeakColor more[] = {{RGB(0, 255, 0), 40}, {RGB(255, 255, 0), 80}};
  renderer.AddPeakColors(more, 2);
  EXPECT_EQ(renderer.FindPeakColor(30), RGB(0, 255, 0));
  EXPECT_EQ(renderer.FindPeakColor(60), RGB(255, 255, 0));
  EXPECT_EQ(renderer.FindPeakColor(90), RGB(255, 0, 0));
}

TEST(CRV_PeakMeterCtrlGUIBase, ChangeBandsFollowTheBarsDirection) {
  const struct {
    unsigned int flags;
    // A change from 20 to 50 covers pixels 20 to 50 along the bar. Reversed, it is mirrored to 100
    // - 50 = 50 and 100 - 20 = 80. A plain vertical bar grows upwards, so it has the mirrored
    // range and RVP_REVERSE the direct one. RVP_DRAWPEAKMAX widens the band to the whole length.
    RECT expected;
  } cases[] = {
      {RVP_HORIZONTAL, {20, 4, 50, 10}},
      {RVP_HORIZONTAL | RVP_REVERSE, {50, 4, 80, 10}},
      {RVP_HORIZONTAL | RVP_DRAWPEAKMAX, {0, 4, 100, 10}},
      {0, {4, 50, 10, 80}},
      {RVP_REVERSE, {4, 20, 10, 50}},
  };
  for (const auto& c : cases) {
    CRV_PeakMeterCtrlGUIBase renderer;
    // Bar 0 is 6 thick and starts at 4, which gives the 4 to 10 across the bar in every expected
    // rectangle.
    renderer.SetBarGeometry(0, 6, 2, 4);
    TestMeter meter(100, 100, c.flags);
    // The rectangle goes in as the whole client area and comes back narrowed to the band, so it is
    // set anew for each row.
    RECT r{0, 0, 100, 100};
    renderer.GetChangeRect(0, 20, 50, &r, &meter);
    EXPECT_EQ(std::vector<LONG>({r.left, r.top, r.right, r.bottom}),
              std::vector<LONG>({c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}))
        << c.flags;
  }
}

TEST(CRV_PeakMeterCtrlGUIBase, ResizingKeepsTheLitProportions) {
  CRV_PeakMeterCtrlGUIBase renderer;
  TestMeter meter(100, 10, RVP_HORIZONTAL);
  meter.channels = 2;
  // The first call fixes the length of 100 that the lit lengths below refer to. The second finds
  // 200 and scales them by 200 / 100, so 30 becomes 60 and 45 becomes 90.
  renderer.Invalidate(&meter);
  renderer.SetLitLength(0, 30);
  renderer.SetLitLength(1, 45);
  // A length set for bar 14 is dropped and reads back as 0.
  renderer.SetLitLength(14, 5);
  EXPECT_EQ(renderer.GetLitLength(14), 0);
  meter.SetSize(CRVSize<int>{200, 10});
  renderer.Invalidate(&meter);
  EXPECT_EQ(renderer.GetLitLength(0), 60);
  EXPECT_EQ(renderer.GetLitLength(1), 90);
}

TEST(CRV_PeakMeterCtrlGUIBase, ReductionGrowsFromTheMiddleAndEveryDrawPaints) {
  CRV_PeakMeterCtrlGUIBase renderer;
  // The odd width gives one middle column, 50. A length of 80 lights 51 to 79 and a length of 20
  // lights 20 to 50, so the middle column belongs to the lower half.
  TestMeter meter(101, 4, RVP_HORIZONTAL | RVP_REDUCTION);
  renderer.SetBarGeometry(0, 4, 0, 0);
  renderer.Invalidate(&meter);
  CRVControlRC rc;
  const struct {
    int length, from, to;
  } cases[] = {{80, 51, 80}, {20, 20, 51}};
  for (const auto& c : cases) {
    renderer.SetLitLength(0, c.length);
    for (int pass = 0; pass < 2; ++pass) {
      skin_render_test::SizeContext(rc, meter);
      // The picture is wiped before each pass, so the second pass can succeed only if the bar is
      // really painted again and not taken from a cache.
      skin_render_test::FillContext(rc, 0);
      rc.BeginDraw(nullptr);
      renderer.DrawNormal(&rc, &meter);
      rc.EndDraw();
      EXPECT_FALSE(renderer.IsValid());
      const std::vector<uint32_t> pixels = skin_render_test::Pixels(rc);
      // Index 101 + x is row 1 of the picture, which is 101 pixels wide.
      for (int x = 0; x < 101; ++x)
        EXPECT_EQ((pixels[101 + x] & 0xFFFFFF) != 0, x >= c.from && x < c.to) << c.length << " at " << x;
    }
  }
}

TEST(CRV_PeakMeterCtrlGUIBase, ImagesAreCutOnlyFromPlacementsInsideTheSource) {
  CRV_PeakMeterCtrlGUIBase renderer;
  TestMeter meter(8, 8, 0);
  CRV_DIB source;
  ASSERT_TRUE(source.Create(8, 8, 24, 0));
  // One rectangle reaches a pixel past the 8 x 8 source, the other has its corners swapped. The
  // meter refuses both, whereas the button renderer's SetDibFromSource puts swapped corners in
  // order.
  const RECT outside{0, 0, 9, 8}, inverted{8, 8, 0, 0}, good{0, 0, 8, 8};
  EXPECT_FALSE(renderer.SetDibFromSource(0, &source, &outside, &meter));
  EXPECT_FALSE(renderer.SetDibFromSource(0, &source, &inverted, &meter));
  EXPECT_TRUE(renderer.SetDibFromSource(1, &source, &good, &meter));
  ASSERT_TRUE(renderer.GetMeterLedDib());
  // This second holder keeps the image alive, so the pointer comparison and the IsEmpty check
  // below stay meaningful even if the renderer lets go of it.
  SmartPointer<CRV_DIB> led = renderer.GetMeterLedDib();
  meter.SetOptions(RVP_GENERIC_GRAPHICS);  // generic type 0: generation fails
  // The result is still true although nothing was generated, so only the unchanged image shows the
  // failure.
  EXPECT_TRUE(renderer.SetDibFromSource(1, &source, &good, &meter));
  EXPECT_EQ(renderer.GetMeterLedDib().Get(), led.Get()) << "a failed generation keeps the image";
  EXPECT_FALSE(led->IsEmpty());
}

TEST(CRV_PeakMeterCtrlGUIBase, BlendedLitPartsMixWithWhatWasThere) {
  CRV_PeakMeterCtrlGUIBase renderer;
  TestMeter meter(10, 4, RVP_HORIZONTAL | RVP_USE_ALPHABLENDING);
  renderer.SetBarGeometry(0, 4, 0, 0);
  renderer.Invalidate(&meter);
  renderer.SetLitLength(0, 5);
  // The expected pixel value below rests on this default, so a changed default fails here first.
  EXPECT_EQ(renderer.GetAlpha(), 140);
  CRVControlRC rc;
  skin_render_test::SizeContext(rc, meter);
  skin_render_test::FillContext(rc, 0x00000000);
  rc.BeginDraw(nullptr);
  renderer.DrawNormal(&rc, &meter);
  rc.EndDraw();
  const std::vector<uint32_t> pixels = skin_render_test::Pixels(rc);
  // White over black at 140 / 255.
  EXPECT_NEAR(static_cast<int>(pixels[10 + 2] & 0xFF), 140, 1);
  // Column 7 lies past the lit length of 5, column 2 within it.
  EXPECT_EQ(pixels[10 + 7] & 0xFFFFFF, 0u) << "beyond the lit length nothing is drawn";
}

// A vertical meter at half its level equals a picture that ImageMagick
// draws with the same geometry and colours.
TEST(CRV_PeakMeterCtrlGUIBase, VerticalMeterAtHalfEqualsADrawnRectangle) {
  LUMIRA_REQUIRE_TOOL(gfx_test::HaveImageMagick(), "ImageMagick");
  CRV_PeakMeterCtrlGUIBase renderer;
  TestMeter meter(20, 100, RVP_DRAWSEPARATION);
  meter.channels = 2;
  renderer.SetBarGeometry(0, 6, 2, 3);
  // A start of -1 puts the bar after the one before it and its gap: 3 + 6 + 2 = 11.
  renderer.SetBarGeometry(1, 6, 2, -1);
  renderer.SetSeparationColor(RGBAColor<short>{0, 0, 255, 255});
  renderer.Invalidate(&meter);
  // On a length of 100, level 0.5 lights 50 pixels, rows 50 to 99, and 0.25 lights 25, rows 75 to
  // 99.
  renderer.SetLitLength(0, renderer.LevelToPixels(0.5f, &meter));
  renderer.SetLitLength(1, renderer.LevelToPixels(0.25f, &meter));
  CRVControlRC rc;
  skin_render_test::SizeContext(rc, meter);
  skin_render_test::FillContext(rc, 0);
  rc.BeginDraw(nullptr);
  renderer.DrawNormal(&rc, &meter);
  rc.EndDraw();
  lumira::test::TempDir dir;
  const std::string drawn = dir.file("meter.png"), expected = dir.file("expected.png");
  ASSERT_TRUE(::SaveBitmapToPng(rc.GetBitmapHandle(), drawn.c_str(), FALSE));
  // Bars at x 3-8 and 11-16, blue bands at 9-10 and 17-19; lit from the bottom.
  ASSERT_TRUE(gfx_test::Convert({"-size", "20x100", "xc:black", "-fill", "white", "-draw", "rectangle 3,50 8,99",
                                 "-draw", "rectangle 11,75 16,99", "-fill", "blue", "-draw", "rectangle 9,0 10,99",
                                 "-draw", "rectangle 17,0 19,99", expected}));
  // AE counts the pixels that differ, so 0 means equal pictures. compare writes the count to
  // stderr, hence the redirection, and null: discards the difference picture. The paths arrive as
  // $0 and $1, which spares quoting them inside the command.
  const std::string ae = lumira::test::RunProgram(
      {"/bin/sh", "-c", "compare -metric AE \"$0\" \"$1\" null: 2>&1", drawn, expected});
  EXPECT_EQ(ae, "0");
}

}  // namespace
