// The colour frame renderers: background, frame, etched line, frame image
// and caption.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/user/UserTypes.h"
#include "skin/render/CRV_ColorFrameExtended.h"
#include "skin/render/IRVColorFrameWindow.h"
#include "tests/skin/render/DrawingTestSupport.h"

namespace {

using skin_render_test::Pixels;

// Being both a control and an IRVColorFrameWindow is what gets it drawn; the plain TestControl
// further down is left alone. Tests set the style fields before painting.
class TestFrame : public skin_render_test::TestControl, public IRVColorFrameWindow {
 public:
  TestFrame(int w, int h, unsigned int flags, const char* caption = "")
      : TestControl(w, h, ""), caption_(caption) {
    SetOptions(flags);
  }
  std::string GetCaptionText() const override { return caption_; }
  unsigned long GetWindowStyle() const override { return style; }
  unsigned long GetExtendedWindowStyle() const override { return exStyle; }
  unsigned long style = 0;
  unsigned long exStyle = 0;

 private:
  std::string caption_;
};

// Draws over a grey picture and returns the pixels as 0xRRGGBB.
std::vector<uint32_t> Paint(CRV_ColorFrameGUIBase& renderer, TestFrame& frame) {
  CRVControlRC rc;
  skin_render_test::SizeContext(rc, frame);
  // The grey goes in before BeginDraw, so a pixel the renderer leaves alone still reads 0x808080.
  skin_render_test::FillContext(rc, 0x808080);
  rc.BeginDraw(nullptr);
  renderer.DrawNormal(&rc, &frame);
  rc.EndDraw();
  std::vector<uint32_t> pixels = Pixels(rc);
  // Drops the alpha byte, so expectations compare colour only.
  for (uint32_t& p : pixels) p &= 0xFFFFFF;
  return pixels;
}

TEST(CRV_ColorFrameGUIBase, SolidSimpleFrameIsWhiteInsideABlackBorder) {
  CRV_ColorFrameGUIBase renderer;
  TestFrame frame(5, 4, RVCOLF_FLG_SOLID | RVCOLF_FLG_SIMPLE);
  const std::vector<uint32_t> pixels = Paint(renderer, frame);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) {
      const bool edge = x == 0 || y == 0 || x == 4 || y == 3;
      EXPECT_EQ(pixels[y * 5 + x], edge ? 0x000000u : 0xFFFFFFu) << x << "," << y;
    }
  // Writes at 14 and -1 must not disturb entry 13, which still reads opaque black.
  renderer.SetColor(14, RGBAColor<short>{1, 2, 3, 255});
  renderer.SetColor(-1, RGBAColor<short>{1, 2, 3, 255});
  EXPECT_EQ(renderer.GetColor(13), (RGBAColor<short>{0, 0, 0, 255}));
  skin_render_test::TestControl notAFrame(5, 4, "");
  CRVControlRC rc;
  skin_render_test::SizeContext(rc, notAFrame);
  skin_render_test::FillContext(rc, 0x808080);
  renderer.DrawNormal(&rc, &notAFrame);
  EXPECT_EQ(Pixels(rc)[0] & 0xFFFFFF, 0x808080u) << "only a colour frame is drawn";
}

TEST(CRV_ColorFrameGUIBase, EtchedLinesRunAlongTheLongerSide) {
  // A negative darkX skips the dark check. Pixels are found at y * w + x: for 2 x 100 the dark one
  // is 50 * 2 + 0 = 100 and the light one 101.
  const struct {
    int w, h;
    unsigned long exStyle;
    int darkX, darkY, lightX, lightY;
  } cases[] = {
      {100, 2, 0, 50, 0, 50, 1},                 // horizontal
      {2, 100, 0, 0, 50, 1, 50},                 // vertical
      {10, 10, 0, 0, 5, 1, 5},                   // square: vertical
      {100, 2, WS_EX_STATICEDGE, -1, -1, 50, 0},  // moved up and left: the dark line is outside
  };
  for (const auto& c : cases) {
    CRV_ColorFrameGUIBase renderer;
    TestFrame frame(c.w, c.h, RVCOLF_FLG_AS_LINE);
    frame.exStyle = c.exStyle;
    const std::vector<uint32_t> pixels = Paint(renderer, frame);
    if (c.darkX >= 0) {
      EXPECT_EQ(pixels[c.darkY * c.w + c.darkX], 0x010101u) << c.w << "x" << c.h;
    }
    EXPECT_EQ(pixels[c.lightY * c.w + c.lightX], 0xFFFFFFu) << c.w << "x" << c.h;
  }
}

TEST(CRV_ColorFrameExtended, OffsetCaptionsAreMeasuredFromTheOppositeEdge) {
  // Row one: right is 200 - 50 = 150, left 150 - 60 = 90, bottom 2 + 16 = 18. Row two: left is 200
  // + 50 - 60 = 190, and the negative right acts as a width, 190 + 50 = 240. Row three: positive
  // right and bottom are insets, giving 198 and 99.
  const struct {
    CRVRect<int> offset;
    RECT expected;
  } cases[] = {
      {{-60, 2, 50, -16}, {90, 2, 150, 18}},
      {{-60, 2, -50, -16}, {190, 2, 240, 18}},
      {{4, 3, 2, 1}, {4, 3, 198, 99}},
  };
  for (const auto& c : cases) {
    const RECT r = CRV_ColorFrameExtended::OffsetCaptionRect(200, 100, c.offset);
    // RECT has no equality operator, so the edges are compared as vectors, which also print on
    // failure.
    EXPECT_EQ(std::vector<LONG>({r.left, r.top, r.right, r.bottom}),
              std::vector<LONG>({c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}));
  }
}

TEST(CRV_ColorFrameExtended, BackgroundAndCaption) {
  CRV_ColorFrameExtended renderer;
  renderer.SetColor(CRV_ColorFrameGUIBase::COLOR_BACKGROUND, RGBAColor<short>{0, 0, 200, 255});
  TestFrame frame(80, 30, RVCOLF_FLG_SOLID, "Title");
  EXPECT_EQ(Paint(renderer, frame)[0], 0x0000C8u) << "no frame image: the background colour";

  renderer.SetFont(skin_render_test::TestFont(-14, 700));
  renderer.SetTextColor(RGBAColor<short>{255, 255, 0, 255});
  // Each call paints afresh with the settings of that moment. Only pure yellow counts, so glyph
  // edges blended with the background are left out.
  auto yellow = [&] {
    int n = 0;
    for (uint32_t p : Paint(renderer, frame)) n += p == 0xFFFF00;
    return n;
  };
  EXPECT_EQ(yellow(), 0) << "no offset and caption height 0: no caption";
  renderer.SetCaptionHeight(20);
  EXPECT_GT(yellow(), 0);
  // The caption height of 20 still stands, so the flag alone must suppress the text.
  frame.SetOptions(RVCOLF_FLG_SOLID | RVCOLF_FLG_NOCAPTION);
  EXPECT_EQ(yellow(), 0);
}

TEST(CRV_ColorFrameExtended, FrameImagesAndTheirOptions) {
  CRV_ColorFrameExtended renderer;
  TestFrame frame(20, 10, RVCOLF_FLG_SOLID);
  CRV_DIB source;
  ASSERT_TRUE(source.Create(6, 4, 24, 0));
  source.Fill(RGB(10, 200, 30));
  // The second rectangle ends at column 7 of a source 6 wide, so it must be refused.
  const RECT part{0, 0, 3, 2}, outside{0, 0, 7, 4};
  EXPECT_EQ(renderer.SetDibFromSource(0, &source, &part, &frame), 1);
  // Kept to show by pointer identity that the two refused calls below leave the accepted image in
  // place.
  SmartPointer<CRV_DIB> first = renderer.FrameDib.Get();
  ASSERT_TRUE(first);
  EXPECT_EQ(renderer.SetDibFromSource(0, &source, &outside, &frame), 0);
  EXPECT_EQ(renderer.SetDibFromSource(1, &source, &part, &frame), 0);
  EXPECT_EQ(renderer.GetFrameDib().Get(), first.Get());
  // Index 110 is pixel (10, 5), well beyond the 3 x 2 part, so only a stretched image reaches it.
  EXPECT_EQ(Paint(renderer, frame)[5 * 20 + 10], 0x0AC81Eu) << "the frame image stretched";

  auto options = SmartPointer<tagsRVGUIGenericOptions>::Owning(new tagsRVGUIGenericOptions);
  options->ROP = 0;
  // Set completes the very object passed in: the empty source rectangle becomes the image's 3 x 2
  // and the zero ROP becomes SRCCOPY.
  renderer.GenericOptions.Set(options);
  EXPECT_EQ(options->source.right, 3);
  EXPECT_EQ(options->source.bottom, 2);
  EXPECT_EQ(options->ROP, static_cast<LONG>(SRCCOPY));

  CRV_ColorFrameGUIBase plain;
  // The same arguments returned 1 on the extended renderer; the base takes no frame image.
  EXPECT_EQ(plain.SetDibFromSource(0, &source, &part, &frame), 0);
  EXPECT_FALSE(plain.GetFont());
}

}  // namespace
