/*
 * Draws text onto small flat frames and finds it again by colour, with tolerances instead of exact
 * glyph pixels. An installed test clock replaces waiting: tests move it between Render calls, and
 * scrolling and display time follow. Frames are stored bottom-up while text positions count from
 * the top, so measured rows are turned round before they are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

#include "effects/text/COnScreenText.h"
#include "effects/text/CScrollingTextGenerator.h"
#include "platform/kernel/TestClock.h"
#include "tests/effects/support/TestFrame.h"

namespace {

using lumira::test::TestFrame;
using platform::Clock;

// The box, in top-down frame coordinates, of the pixels that pass `test`.
RECT BoundsOf(const TestFrame& f, const std::function<bool(const BYTE*)>& test) {
  // Starts inside out, so the first hit sets all four sides. Without a hit, left stays above
  // right, which the ASSERT_LT calls rely on. Right and bottom are the last pixels hit, not one
  // past them.
  RECT r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int row = 0; row < f.height; ++row)
    for (int x = 0; x < f.width; ++x)
      if (test(f.Pixel(x, row))) {
        // Memory row 0 is the bottom line: of 300 rows, row 299 becomes y 0.
        const int y = f.height - 1 - row;
        r.left = std::min<LONG>(r.left, x), r.right = std::max<LONG>(r.right, x);
        r.top = std::min<LONG>(r.top, y), r.bottom = std::max<LONG>(r.bottom, y);
      }
  return r;
}

// Bytes are blue, green, red. The grey background 0x60 is 96 in each channel, so it passes neither
// this check nor the shadow one.
bool IsTextColour(const BYTE* p) { return p[2] > 200 && p[1] > 110 && p[1] < 200 && p[0] < 90; }
bool IsShadow(const BYTE* p) { return p[0] < 10 && p[1] < 10 && p[2] < 10; }

class TextTest : public ::testing::Test {
 protected:
  TextTest() : m_clock(50000) { Clock::Install(&m_clock); }
  ~TextTest() override { Clock::Install(nullptr); }
  platform::TestClock m_clock;
};

TEST_F(TextTest, TextIsCentredOnItsPositionWithTheShadowBelowRight) {
  CScrollingTextGenerator text;
  text.SetFaceName("DejaVu Sans");
  text.SetFontHeight(28);
  text.SetText("Hello");
  TestFrame f = TestFrame::Filled(400, 300, 0x60, 0x60, 0x60);
  text.Render(f.data(), f.width, f.height, 0, 0);
  EXPECT_FALSE(text.IsScrolling());
  const RECT glyphs = BoundsOf(f, IsTextColour);
  const RECT shadow = BoundsOf(f, IsShadow);
  ASSERT_LT(glyphs.left, glyphs.right) << "the text was drawn";
  ASSERT_LT(shadow.left, shadow.right) << "the shadow was drawn";
  EXPECT_NEAR(shadow.right - glyphs.right, 2, 1);
  EXPECT_NEAR(shadow.bottom - glyphs.bottom, 2, 1);
  // Glyphs and shadow are centred as one block, so the middle is taken from the first glyph column
  // to the last shadow column.
  EXPECT_NEAR((glyphs.left + shadow.right) / 2.0, 200, 3) << "centred on 0.5 of the width";
  const RECT placed = text.GetTextRect();
  EXPECT_NEAR((placed.top + placed.bottom) / 2.0, 60, 1) << "centred on 0.2 of the height";
  EXPECT_TRUE(glyphs.top >= placed.top && shadow.bottom <= placed.bottom);
}

TEST_F(TextTest, BackgroundBoxBlendsByItsAlpha) {
  CScrollingTextGenerator text;
  text.SetBox(true, RGB(200, 100, 0), 128);
  TestFrame f = TestFrame::Filled(8, 4, 0, 0, 0);
  text.DrawBackgroundBox(f.data(), f.width, f.height, RECT{2, 1, 6, 3});
  // Rows 1 and 2 from the top are memory rows 2 and 1, so this pixel lies in the box. Over black
  // just the box's share is left: 100 red and 50 green.
  const BYTE* inside = f.Pixel(3, 1);
  EXPECT_EQ(inside[2], (128 * 200) >> 8);
  EXPECT_EQ(inside[1], (128 * 100) >> 8);
  EXPECT_EQ(f.Pixel(0, 0)[2], 0);
  EXPECT_EQ(f.Pixel(7, 3)[2], 0);
}

TEST_F(TextTest, TextWiderThanTheFrameScrolls) {
  CScrollingTextGenerator text;
  text.SetFaceName("DejaVu Sans");
  text.SetText("A comment far too long to fit into this narrow frame");
  TestFrame first = TestFrame::Filled(160, 80, 0x60, 0x60, 0x60);
  text.Render(first.data(), first.width, first.height, 0, 0);
  ASSERT_TRUE(text.IsScrolling());
  // rfind with position 0 tests the start alone: the text has 8 spaces in front and a dash at the
  // end.
  EXPECT_EQ(text.GetDisplayText().rfind("        A comment", 0), 0u);
  EXPECT_EQ(text.GetDisplayText().back(), '-');
  m_clock.AdvanceMilliseconds(500);
  TestFrame again = TestFrame::Filled(160, 80, 0x60, 0x60, 0x60);
  text.Render(again.data(), again.width, again.height, 0, 0);
  EXPECT_EQ(text.GetScrollOffset(), 0) << "the text stands still at first";
  const std::string before = text.GetDisplayText();
  // 20 per 100,000 of 160 pixels per ms: 3.2 pixels per 100 ms.
  m_clock.AdvanceMilliseconds(1000);
  TestFrame later = TestFrame::Filled(160, 80, 0x60, 0x60, 0x60);
  text.Render(later.data(), later.width, later.height, 0, 0);
  // 0.032 pixels per ms times 1000 ms. The count runs from the previous render, not from the first
  // one 500 ms earlier.
  EXPECT_EQ(text.GetScrollOffset(), 32);
  EXPECT_NE(later.bytes, again.bytes) << "the text moved";
  m_clock.AdvanceMilliseconds(500);
  // Another 500 ms add 16 pixels, and 48 passes the 40. The frame is reused because its pixels are
  // not looked at again.
  text.Render(later.data(), later.width, later.height, 0, 0);
  EXPECT_NE(text.GetDisplayText(), before) << "past 40 pixels the first character goes to the end";
  EXPECT_EQ(text.GetDisplayText().size(), before.size());
  EXPECT_LE(text.GetScrollOffset(), CScrollingTextGenerator::kScrollLead);
}

TEST_F(TextTest, OnScreenTextRunsForItsDurationFromTheFirstFrame) {
  COnScreenText osd;
  TestFrame f = TestFrame::Filled(320, 200, 0, 0, 0);
  osd.Show("Gamma 50 %", 3000);
  m_clock.AdvanceMilliseconds(10000);  // not yet drawn: the time counts from the first frame
  EXPECT_TRUE(osd.Render(f.data(), f.width, f.height));
  m_clock.AdvanceMilliseconds(2999);
  EXPECT_TRUE(osd.Render(f.data(), f.width, f.height));
  // 2999 + 1 ms reaches the duration, and at exactly 3000 ms the text is already over.
  m_clock.AdvanceMilliseconds(1);
  EXPECT_FALSE(osd.Render(f.data(), f.width, f.height));
  EXPECT_FALSE(osd.IsActive());

  osd.Show("Contrast", 5000);
  EXPECT_TRUE(osd.Render(f.data(), f.width, f.height));
  // Takes effect at once: IsActive turns false before another frame is rendered.
  osd.Show("", 0);
  EXPECT_FALSE(osd.IsActive()) << "a duration of 0 ends a running text";
  EXPECT_FALSE(osd.Render(f.data(), f.width, f.height));
}

}  // namespace
