// The static text renderer: looks, cache, text modes, measuring, slicing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/dib/CRV_DIB.h"
#include "platform/mfc/CDC.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "skin/render/CRV_StaticGUIBase.h"
#include "skin/render/CRV_StaticGUIBaseListener.h"
#include "skin/render/RendererFlags.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/skin/render/DrawingTestSupport.h"

namespace {

using skin_render_test::Pixels;
using skin_render_test::TestControl;
using skin_render_test::TestFont;

// Records what the renderer reports; may take the text drawing over.
class Listener : public CRV_StaticGUIBaseListener {
 public:
  // Counts every reported paint, including draws that only show the cached picture, so it can run
  // ahead of the number of texts.
  void OnPainted(const CRV_Sender&, CDC*) override { ++painted; }
  bool OnDrawIcon(const CRV_Sender&, CDC*, HICON, RECT*) override { return false; }
  bool OnDrawText(const CRV_Sender&, CDC*, const char* text, RECT*, unsigned int, int) override {
    // The text is recorded whether or not the listener takes over, so the size of texts counts
    // text passes, and an entry holds the string as shortened by the renderer.
    texts.emplace_back(text);
    return drawsText;
  }
  int painted = 0;
  std::vector<std::string> texts;
  bool drawsText = false;
};

class StaticFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests choose alignment and wrapping through the control's option flags, so the format
    // must come from there.
    renderer_.SetTextFormat(CRV_ControlGUIBase::FORMAT_FROM_FLAGS);
    renderer_.SetNormalLogFont(TestFont(-14));
    renderer_.RegisterListener(&listener_);
  }
  // Members are destroyed in reverse order, the listener before the renderer. Without this call
  // the renderer would still hold a pointer to a listener that is gone.
  void TearDown() override { renderer_.UnregisterListener(&listener_); }
  // Draws into the bitmap of rc_, which the caller must have sized with SizeContext. A test that
  // changed something also calls Invalidate first, because a valid look is shown from the cache.
  void Draw(TestControl& control) {
    rc_.BeginDraw(nullptr);
    renderer_.DrawNormal(&rc_, &control);
    rc_.EndDraw();
  }

  CRV_StaticGUIBase renderer_;
  Listener listener_;
  CRVControlRC rc_;
};

TEST_F(StaticFixture, BufferedLookIsPaintedOnceDirectModeEveryTime) {
  TestControl control(60, 20, "abc");
  skin_render_test::SizeContext(rc_, control);
  EXPECT_FALSE(renderer_.IsValid());
  Draw(control);
  EXPECT_TRUE(renderer_.IsValid());
  Draw(control);
  EXPECT_EQ(listener_.texts.size(), 1u) << "the second draw shows the cached picture";
  EXPECT_EQ(listener_.painted, 2) << "but still reports the paint";
  // Invalidate drops the cached look, so the next draw has to ask the listener for the text a
  // second time.
  renderer_.Invalidate(&control);
  EXPECT_FALSE(renderer_.IsValid());
  renderer_.SetScrollOffset(3);
  Draw(control);
  EXPECT_EQ(listener_.texts.size(), 2u);

  lumira::test::TestCanvas canvas(60, 20);
  CDC target;
  // The CDC only borrows the canvas's handle. An MFC CDC deletes the handle it still holds when it
  // is destroyed, so Detach has to follow before the scope ends.
  target.Attach(canvas.dc());
  CRVControlRC direct;
  direct.SetMode(CRVControlRC::MODE_DIRECT);
  // No Invalidate stands between these draws, and the look was valid after the buffered one; still
  // each asks for the text, taking the count from 2 to 4.
  for (int i = 0; i < 2; ++i) {
    direct.BeginDraw(&target);
    renderer_.DrawNormal(&direct, &control);
    direct.EndDraw();
  }
  target.Detach();
  EXPECT_EQ(listener_.texts.size(), 4u) << "direct mode caches nothing";
}

TEST_F(StaticFixture, TruncatedTextEndsInDotsAndFits) {
  const struct {
    // The widths cover the three outcomes: 200 leaves the text whole, 45 cuts it to letters and
    // dots that fit, and 3 is too narrow even for the dots.
    int width;
    bool cut;
  } cases[] = {{200, false}, {45, true}, {3, true}};
  for (const auto& c : cases) {
    TestControl control(c.width, 20, "ABCDEFGH");
    control.SetOptions(RVS_TRUNCATE_STRING);
    skin_render_test::SizeContext(rc_, control);
    // Emptied for each row, so that texts[0] is the string of this row's drawing.
    listener_.texts.clear();
    renderer_.Invalidate(&control);
    Draw(control);
    ASSERT_EQ(listener_.texts.size(), 1u);
    const std::string& shown = listener_.texts[0];
    if (!c.cut) {
      EXPECT_EQ(shown, "ABCDEFGH");
      continue;
    }
    ASSERT_GE(shown.size(), 4u) << c.width;
    EXPECT_EQ(shown.substr(shown.size() - 3), "...") << c.width;
    CDC* dc = rc_.GetDrawDC();
    // Widths depend on the selected font, so the renderer's own font is selected for measuring and
    // the previous one put back afterwards.
    HGDIOBJ old = ::SelectObject(dc->GetSafeHdc(), renderer_.GetFont()->GetSafeHandle());
    SIZE extent{};
    ::GetTextExtentPoint32(dc->GetSafeHdc(), shown.c_str(), static_cast<int>(shown.size()), &extent);
    ::SelectObject(dc->GetSafeHdc(), old);
    if (c.width == 3)
      EXPECT_EQ(shown, "A...") << "nothing fits: one letter and the dots";
    else
      EXPECT_LT(extent.cx, c.width) << shown;
  }
}

// A text that fits the control but not the room its margins leave (a
// title line with its place icon) is cut to that room.
TEST_F(StaticFixture, TruncatedTextFitsBetweenTheMargins) {
  const std::string text = "ABCDEFGH";
  TestControl wide(400, 20, text.c_str());
  skin_render_test::SizeContext(rc_, wide);
  // The lambda below needs the draw DC and the renderer's current font, so one drawing goes before
  // the first measurement.
  Draw(wide);
  const auto width = [&](const std::string& shown) {
    CDC* dc = rc_.GetDrawDC();
    HGDIOBJ old = ::SelectObject(dc->GetSafeHdc(), renderer_.GetFont()->GetSafeHandle());
    SIZE extent{};
    ::GetTextExtentPoint32(dc->GetSafeHdc(), shown.c_str(), static_cast<int>(shown.size()), &extent);
    ::SelectObject(dc->GetSafeHdc(), old);
    return static_cast<int>(extent.cx);
  };
  const int whole = width(text);
  renderer_.SetTextMargins(CRVRect<int>{20, 0, 0, 0});
  // The control is 10 wider than the text, but the margin of 20 leaves only whole - 10. A renderer
  // that compared the text with the control's width alone would not cut it.
  TestControl control(whole + 10, 20, text.c_str());
  control.SetOptions(RVS_TRUNCATE_STRING);
  skin_render_test::SizeContext(rc_, control);
  listener_.texts.clear();
  renderer_.Invalidate(&control);
  Draw(control);
  ASSERT_EQ(listener_.texts.size(), 1u);
  const std::string& shown = listener_.texts[0];
  ASSERT_GE(shown.size(), 4u);
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  EXPECT_LT(width(shown), whole + 10 - 20) << shown;
}

TEST_F(StaticFixture, TextSizeKeepsTheExtentBoundsAndAddsTheMargins) {
  // The first and third values add to the width, 2 + 4 = 6, the second and fourth to the height, 3
  // + 5 = 8. The minimum of 100 x 20 thus becomes 106 x 28 and the maximum of 30 x 10 becomes 36 x
  // 18.
  renderer_.SetTextMargins(CRVRect<int>{2, 3, 4, 5});
  lumira::test::TestCanvas canvas(1, 1);
  CDC dc;
  dc.Attach(canvas.dc());
  TestControl shortText(10, 10, "ab");
  renderer_.SetMinTextExtent(CRVSize<int>{100, 20});
  const CRVSize<int> raised = renderer_.CalcTextSize(&dc, &shortText);
  EXPECT_EQ(raised.cx, 106);
  EXPECT_EQ(raised.cy, 28);

  // The minimum is cleared first, since a minimum width of 100 would contradict the maximum of 30
  // set next.
  renderer_.SetMinTextExtent(CRVSize<int>{});
  renderer_.SetMaxTextExtent(CRVSize<int>{30, 10});
  TestControl longText(10, 10, "a rather long caption");
  const CRVSize<int> limited = renderer_.CalcTextSize(&dc, &longText);
  EXPECT_EQ(limited.cx, 36);
  EXPECT_EQ(limited.cy, 18);

  // A height of 0 sets no limit: the wrapped text may grow past two lines of 14 while its width is
  // held to 40.
  renderer_.SetMaxTextExtent(CRVSize<int>{40, 0});
  longText.SetOptions(RVS_MULTILINE);
  const CRVSize<int> wrapped = renderer_.CalcTextSize(&dc, &longText);
  EXPECT_GT(wrapped.cy, 2 * 14) << "wrapped onto several lines";
  // Without a device context there is nothing to measure with, and the width is 0.
  EXPECT_EQ(renderer_.CalcTextSize(nullptr, &longText).cx, 0);
  dc.Detach();
}

TEST_F(StaticFixture, BackgroundsFollowTheFlags) {
  auto image = SmartPointer<CRV_DIB>::Owning(new CRV_DIB);
  ASSERT_TRUE(image->Create(2, 2, 24, 0));
  image->Fill(RGB(0, 128, 255));
  const struct {
    unsigned int flags;
    bool withImage;
    // Expected values read 0xRRGGBB, unlike a COLORREF, which keeps red in the low byte: RGB(0,
    // 128, 255) appears as 0x0080FF. In the second and third rows the flag wins although an image
    // is set.
    uint32_t expected;
  } cases[] = {
      {0, false, 0xC0C0C0},                        // stock light grey
      {RVS_BLACK_BACKGRND, true, 0x000000},
      {RVS_USER_BACKGRND, true, 0x0A141E},
      {0, true, 0x0080FF},                         // the image stretched
  };
  for (const auto& c : cases) {
    CRV_StaticGUIBase renderer;
    renderer.SetBackgroundColor(RGBAColor<short>{10, 20, 30, 255});
    if (c.withImage) renderer.SetBackgroundDIB(image);
    TestControl control(8, 6, "");
    control.SetOptions(c.flags);
    CRVControlRC rc;
    skin_render_test::SizeContext(rc, control);
    rc.BeginDraw(nullptr);
    renderer.DrawNormal(&rc, &control);
    rc.EndDraw();
    // This is the last pixel of the 8 x 6 picture. The 2 x 2 image reaches it only when it is
    // stretched.
    EXPECT_EQ(Pixels(rc)[5 * 8 + 7] & 0xFFFFFF, c.expected) << c.flags;
  }
  EXPECT_FALSE(image->IsEmpty()) << "a replaced image is released, never emptied";
}

TEST_F(StaticFixture, ListenerThatDrawsTheTextSuppressesShadowAndText) {
  TestControl control(60, 20, "abc");
  control.SetOptions(RVS_3DTEXT | RVS_USER_BACKGRND);
  // A blue background lets the white shadow and the text stand out, so a picture that is blue
  // throughout proves that neither was drawn.
  renderer_.SetBackgroundColor(RGBAColor<short>{0, 0, 255, 255});
  skin_render_test::SizeContext(rc_, control);
  listener_.drawsText = true;
  Draw(control);
  EXPECT_EQ(listener_.texts.size(), 2u) << "the shadow pass and the text pass each ask";
  for (uint32_t p : Pixels(rc_)) ASSERT_EQ(p & 0xFFFFFF, 0x0000FFu);

  listener_.drawsText = false;
  // The renderer does not know that the listener changed its answer, so the cached picture must be
  // dropped by hand.
  renderer_.Invalidate(&control);
  Draw(control);
  int white = 0;
  for (uint32_t p : Pixels(rc_)) white += (p & 0xFFFFFF) == 0xFFFFFF;
  EXPECT_GT(white, 0) << "without the listener the white shadow is drawn";
}

TEST_F(StaticFixture, AlignmentPlacesTheText) {
  // The leftmost and rightmost columns that the text touches.
  auto span = [&](unsigned int flags) {
    TestControl control(100, 20, "abc");
    control.SetOptions(flags | RVS_BLACK_BACKGRND);
    // White on black makes every pixel that is not black part of the text.
    renderer_.SetTextColor(RGBAColor<short>{255, 255, 255, 255});
    skin_render_test::SizeContext(rc_, control);
    renderer_.Invalidate(&control);
    Draw(control);
    const std::vector<uint32_t> pixels = Pixels(rc_);
    // Both start outside the columns 0 to 99, so the first text pixel found replaces them.
    int first = 100, last = -1;
    for (int i = 0; i < 2000; ++i)
      if (pixels[i] & 0xFFFFFF) {
        first = std::min(first, i % 100);
        last = std::max(last, i % 100);
      }
    return std::pair<int, int>(first, last);
  };
  const auto centred = span(0);
  // A few pixels of play allow for the blank space that glyphs carry at their sides.
  EXPECT_NEAR((centred.first + centred.second) / 2, 50, 3);
  EXPECT_LE(span(RVS_TEXTALIGN_LEFT).first, 2);
  EXPECT_GE(span(RVS_TEXTALIGN_RIGHT).second, 96);
  EXPECT_EQ(span(RVS_TEXTALIGN_LEFT | RVS_TEXTALIGN_CENTER), centred) << "centre wins over left";
}

TEST(CRV_StaticGUIBase, ActiveLookWithoutItsFontKeepsTheColourOfTheLastDraw) {
  CRV_StaticGUIBase renderer;
  // Large bold letters have strokes wide enough to contain pixels of the pure text colour, and
  // count() matches only the exact colour.
  renderer.SetNormalLogFont(TestFont(-30, 700));
  renderer.SetTextColor(RGBAColor<short>{255, 0, 0, 255});
  renderer.SetActiveTextColor(RGBAColor<short>{0, 255, 0, 255});
  TestControl control(80, 40, "HH");
  control.SetOptions(RVS_BLACK_BACKGRND);
  CRVControlRC rc;
  skin_render_test::SizeContext(rc, control);
  auto count = [&](uint32_t colour) {
    // The renderer is not registered with the control here, so a new state or font reaches the
    // picture only through this call.
    renderer.Invalidate(&control);
    rc.BeginDraw(nullptr);
    renderer.DrawNormal(&rc, &control);
    rc.EndDraw();
    int n = 0;
    for (uint32_t p : Pixels(rc)) n += (p & 0xFFFFFF) == colour;
    return n;
  };
  EXPECT_GT(count(0xFF0000), 0);
  control.SetState(RVS_STATE_ACTIVE);
  EXPECT_GT(count(0xFF0000), 0) << "no active font: font and colour stay";
  // The active colour takes effect only together with an active font; with both set, the text
  // turns green.
  renderer.SetActiveLogFont(TestFont(-30, 700));
  EXPECT_GT(count(0x00FF00), 0);
}

TEST(CRV_StaticGUIBase, SlicedBackgroundsRepeatTheMiddleColumnOrRow) {
  CRV_StaticGUIBase renderer;
  CRV_DIB source;
  ASSERT_TRUE(source.Create(6, 3, 24, 0));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x) {
      BYTE* p = source.GetRow(y) + x * 3;
      // Each pixel stores its own position, x in the blue byte and y in the green one, so the
      // target shows which source column or row every pixel came from.
      p[0] = static_cast<BYTE>(x);
      p[1] = static_cast<BYTE>(y);
      p[2] = 0;
    }
  auto options = renderer.GetGenericOptions();
  // The options are shared with the renderer, so writing through this pointer changes its slicing
  // at once, without a setter.
  options->borders = RECT{2, 1, 2, 1};
  TestControl control(10, 5, "");
  CRV_DIB target;
  ASSERT_TRUE(renderer.BuildSlicedBackground(&target, &source, 0, 0, 6, 3, &control));
  ASSERT_EQ(target.GetWidth(), 10);
  ASSERT_EQ(target.GetHeight(), 3);
  // Borders of 2 leave 10 - 2 - 2 = 6 columns to fill, all with source column 2, the first one
  // inside the border. Column 3 is not used, and the height stays that of the source.
  const int columns[10] = {0, 1, 2, 2, 2, 2, 2, 2, 4, 5};
  for (int x = 0; x < 10; ++x) EXPECT_EQ(target.GetRow(1)[x * 3], columns[x]) << x;

  options->type = RVS_GENERIC_VERTICAL;
  ASSERT_TRUE(renderer.BuildSlicedBackground(&target, &source, 0, 0, 6, 3, &control));
  ASSERT_EQ(target.GetWidth(), 6);
  ASSERT_EQ(target.GetHeight(), 5);
  // Here the borders of 1 leave 5 - 1 - 1 = 3 rows, filled with source row 1, while the width
  // stays 6.
  const int rows[5] = {0, 1, 1, 1, 2};
  for (int y = 0; y < 5; ++y) EXPECT_EQ(target.GetRow(y)[1], rows[y]) << y;

  // An unknown slicing type is refused.
  options->type = 7;
  EXPECT_FALSE(renderer.BuildSlicedBackground(&target, &source, 0, 0, 6, 3, &control));
  EXPECT_FALSE(renderer.BuildSlicedBackground(&target, nullptr, 0, 0, 6, 3, &control));
}

}  // namespace
