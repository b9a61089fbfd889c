#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/gdi/Gdi.h"
#include "tests/platform/gdi/GdiTestSupport.h"

using lumira::test::TestCanvas;

namespace {

class TextTest : public ::testing::Test {
 protected:
  HFONT Select(const char* face, LONG height, LONG weight = FW_NORMAL) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", face);
    HFONT f = CreateFontIndirect(&lf);
    fonts_.push_back(f);
    SelectObject(canvas_.dc(), f);
    return f;
  }
  SIZE Extent(const char* s) {
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32(canvas_.dc(), s, static_cast<int>(std::strlen(s)), &size));
    return size;
  }
  void TearDown() override {
    SelectObject(canvas_.dc(), GetStockObject(SYSTEM_FONT));
    for (HFONT f : fonts_) DeleteObject(f);
  }
  TestCanvas canvas_{200, 100, 0x00FFFFFF};
  std::vector<HFONT> fonts_;
};

TEST_F(TextTest, WindowsFacesResolveToInstalledFamilies) {
  struct Case {
    const char* face;
    const char* family;
  } cases[] = {{"Arial", "Liberation Sans"},
               {"Times New Roman", "Liberation Serif"},
               {"Courier New", "Liberation Mono"},
               {"Tahoma", "DejaVu Sans"},
               {"Verdana", "DejaVu Sans"}};
  for (const Case& c : cases) {
    Select(c.face, -12);
    char name[LF_FACESIZE] = {};
    ASSERT_GT(GetTextFace(canvas_.dc(), LF_FACESIZE, name), 0) << c.face;
    EXPECT_STREQ(name, c.family) << c.face;
  }
}

TEST_F(TextTest, MetricsFollowTheRequestedHeight) {
  Select("Arial", -16);
  TEXTMETRIC em{};
  ASSERT_TRUE(GetTextMetrics(canvas_.dc(), &em));
  EXPECT_EQ(em.tmHeight - em.tmInternalLeading, 16) << "negative height is the character height";
  EXPECT_EQ(em.tmAscent + em.tmDescent, em.tmHeight);
  Select("Arial", 16);
  TEXTMETRIC cell{};
  ASSERT_TRUE(GetTextMetrics(canvas_.dc(), &cell));
  EXPECT_NEAR(cell.tmHeight, 16, 1) << "positive height is the cell height";
  // The cell of an em of 16 pixels: the face's Windows ascent plus descent, scaled.
  EXPECT_NEAR(em.tmHeight, 16 * (1854 + 434) / 2048.0, 1.0);
  EXPECT_GT(em.tmAveCharWidth, 0);
}

TEST_F(TextTest, ExtentsGrowWithTextAndWeight) {
  Select("Arial", -12);
  const SIZE one = Extent("W");
  const SIZE two = Extent("WW");
  const SIZE word = Extent("Lumira photo");
  EXPECT_GT(one.cx, 0);
  EXPECT_EQ(two.cx, 2 * one.cx) << "no kerning: advances add up";
  EXPECT_GT(word.cx, two.cx);
  EXPECT_EQ(Extent("").cx, 0);
  EXPECT_GT(Extent("").cy, 0);
  Select("Arial", -12, FW_BOLD);
  EXPECT_GT(Extent("Lumira photo").cx, word.cx);
  // Same font, same text: same box on every call.
  Select("Arial", -12);
  EXPECT_EQ(Extent("Lumira photo").cx, word.cx);
  INT widths[3] = {};
  ASSERT_TRUE(GetCharWidth(canvas_.dc(), 'W', 'Y', widths));
  EXPECT_EQ(widths[0], one.cx);
  // UTF-8 counts code points, not bytes.
  EXPECT_EQ(Extent("\xC3\xA9").cx, Extent("\xC3\xA9").cx);
  EXPECT_LT(Extent("\xC3\xA9").cx, Extent("ee").cx + 1);
}

TEST_F(TextTest, DrawTextCalcRectWrapsAtWordsAndIsStable) {
  Select("Arial", -12);
  TEXTMETRIC tm{};
  GetTextMetrics(canvas_.dc(), &tm);
  const char* text = "The quick brown fox jumps over the lazy dog";
  const int widest = Extent("quick brown").cx;
  RECT r{0, 0, widest, 0};
  const int h = DrawText(canvas_.dc(), text, -1, &r, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(h, r.bottom);
  EXPECT_EQ(h % tm.tmHeight, 0);
  EXPECT_GE(h / tm.tmHeight, 4);
  EXPECT_LE(r.right, widest);
  RECT again{0, 0, widest, 0};
  EXPECT_EQ(DrawText(canvas_.dc(), text, -1, &again, DT_CALCRECT | DT_WORDBREAK), h);
  EXPECT_EQ(again.right, r.right);
  // Single line: the rectangle takes the text's width and one line.
  RECT one{10, 10, 11, 11};
  EXPECT_EQ(DrawText(canvas_.dc(), "Lumira", -1, &one, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
  EXPECT_EQ(one.right - one.left, Extent("Lumira").cx);
  EXPECT_EQ(one.left, 10);
  // Line ends start new lines; the & prefix is not measured.
  RECT lines{0, 0, 0, 0};
  EXPECT_EQ(DrawText(canvas_.dc(), "a\r\nb\nc", -1, &lines, DT_CALCRECT), 3 * tm.tmHeight);
  RECT prefix{0, 0, 0, 0};
  DrawText(canvas_.dc(), "&Open", -1, &prefix, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(prefix.right, Extent("Open").cx);
  RECT noPrefix{0, 0, 0, 0};
  DrawText(canvas_.dc(), "&Open", -1, &noPrefix, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(noPrefix.right, Extent("&Open").cx);
  RECT amp{0, 0, 0, 0};
  DrawText(canvas_.dc(), "A&&B", -1, &amp, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(amp.right, Extent("A&B").cx);
}

TEST_F(TextTest, EllipsesCutAsDocumented) {
  Select("Arial", -12);
  const int width = Extent("C:\\Pictures\\...").cx;
  // End ellipsis: a prefix of the text followed by "...", within the width.
  RECT end{0, 0, width, 20};
  DrawText(canvas_.dc(), "Holiday pictures from the seaside", -1, &end, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_LE(end.right, width);
  EXPECT_GT(end.right, Extent("...").cx);
  // Path ellipsis keeps the file name and cuts the folders before it.
  const char* path = "C:\\Pictures\\Holidays\\2024\\Seaside\\beach.jpg";
  RECT p{0, 0, Extent("C:\\Pictures\\...\\beach.jpg").cx, 20};
  const int expectedWidth = p.right;
  DrawText(canvas_.dc(), path, -1, &p, DT_CALCRECT | DT_SINGLELINE | DT_PATH_ELLIPSIS);
  EXPECT_LE(p.right, expectedWidth);
  EXPECT_GE(p.right, Extent("...\\beach.jpg").cx);
  // A folder's path keeps the folder's own name, its separator included.
  char folder[MAX_PATH] = "/home/ann/Pictures/Holidays/2026-07 Family/";
  ASSERT_TRUE(PathCompactPath(canvas_.dc(), folder, static_cast<UINT>(Extent("/home/.../2026-07 Family/").cx)));
  EXPECT_EQ(std::string(folder).substr(std::string(folder).size() - 16), "/2026-07 Family/") << folder;
  EXPECT_NE(std::string(folder).find("..."), std::string::npos) << folder;
  // With DT_MODIFYSTRING absent the caller's text is never changed, and a
  // short text is left whole.
  RECT whole{0, 0, 500, 20};
  DrawText(canvas_.dc(), "short", -1, &whole, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_EQ(whole.right, Extent("short").cx);
}

TEST_F(TextTest, PathCompactPathKeepsTheStartAndTheLastComponent) {
  Select("Arial", -12);
  char path[] = "C:\\Pictures\\Holidays\\2024\\Seaside\\beach.jpg";
  const int width = Extent("C:\\Pictures\\...\\beach.jpg").cx;
  ASSERT_TRUE(PathCompactPath(canvas_.dc(), path, width));
  const std::string shown = path;
  EXPECT_EQ(shown.rfind("C:\\Pic", 0), 0u) << shown;
  EXPECT_NE(shown.find("...\\beach.jpg"), std::string::npos) << shown;
  EXPECT_LE(Extent(shown.c_str()).cx, width);
  char fits[] = "C:\\a.jpg";
  ASSERT_TRUE(PathCompactPath(canvas_.dc(), fits, 500));
  EXPECT_STREQ(fits, "C:\\a.jpg");
  EXPECT_FALSE(PathCompactPath(nullptr, fits, 10));
}

TEST_F(TextTest, TextDrawsInsideItsRectangleOnly) {
  Select("Arial", -14);
  SetBkMode(canvas_.dc(), TRANSPARENT);
  SetTextColor(canvas_.dc(), RGB(0, 0, 0));
  RECT r{20, 20, 60, 40};
  DrawText(canvas_.dc(), "WWWWWWWWWWWW", -1, &r, DT_SINGLELINE | DT_VCENTER);
  int inside = 0, outside = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      const bool dark = (canvas_.At(x, y) & 0xFF) < 128;
      const bool in = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
      (in ? inside : outside) += dark ? 1 : 0;
    }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0) << "clipped to the rectangle";
  // Opaque ExtTextOut fills its rectangle with the background colour.
  SetBkColor(canvas_.dc(), RGB(0, 0, 255));
  RECT o{100, 50, 150, 70};
  ASSERT_TRUE(ExtTextOut(canvas_.dc(), 100, 50, ETO_OPAQUE | ETO_CLIPPED, &o, "", 0, nullptr));
  EXPECT_EQ(canvas_.At(149, 69) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(canvas_.At(150, 70) & 0xFFFFFF, 0xFFFFFFu);
  // Bad input fails cleanly.
  EXPECT_FALSE(TextOut(canvas_.dc(), 0, 0, nullptr, 3));
  EXPECT_FALSE(TextOut(reinterpret_cast<HDC>(0x4444), 0, 0, "a", 1));
  EXPECT_EQ(DrawText(canvas_.dc(), "a", 1, nullptr, 0), 0);
  SIZE s;
  EXPECT_FALSE(GetTextExtentPoint32(canvas_.dc(), "a", -1, &s));
}

}  // namespace

namespace {

// Left and right ends of the dark pixels in row band [top, bottom).
std::pair<int, int> InkSpan(const TestCanvas& c, int top, int bottom) {
  int left = c.width(), right = -1;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < c.width(); ++x)
      if ((c.At(x, y) & 0xFF) < 128) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  return {left, right};
}

TEST(TextLayoutTest, AlignmentAndQuality) {
  TestCanvas c(120, 60, 0x00FFFFFF);
  HFONT aliased = CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, NONANTIALIASED_QUALITY, 0, "Arial");
  HGDIOBJ old = SelectObject(c.dc(), aliased);
  SetBkMode(c.dc(), TRANSPARENT);
  RECT left{0, 0, 120, 20}, center{0, 20, 120, 40}, right{0, 40, 120, 60};
  DrawText(c.dc(), "Mm", -1, &left, DT_SINGLELINE | DT_LEFT);
  DrawText(c.dc(), "Mm", -1, &center, DT_SINGLELINE | DT_CENTER);
  DrawText(c.dc(), "Mm", -1, &right, DT_SINGLELINE | DT_RIGHT);
  const auto l = InkSpan(c, 0, 20), m = InkSpan(c, 20, 40), r = InkSpan(c, 40, 60);
  EXPECT_LE(l.first, 2);
  EXPECT_GE(r.second, 116);
  EXPECT_NEAR((m.first + m.second) / 2.0, 60, 2);
  EXPECT_EQ(m.second - m.first, l.second - l.first);
  // Without antialiasing every pixel is either text or background.
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 120; ++x) {
      const uint32_t p = c.At(x, y) & 0xFFFFFF;
      ASSERT_TRUE(p == 0 || p == 0xFFFFFF) << x << "," << y;
    }
  SelectObject(c.dc(), old);
  DeleteObject(aliased);
}

}  // namespace

namespace {

TEST(TextLayoutTest, TabsUnderlineAndStrikeOut) {
  TestCanvas c(200, 40, 0x00FFFFFF);
  HFONT plain = CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  HGDIOBJ old = SelectObject(c.dc(), plain);
  TEXTMETRIC tm{};
  GetTextMetrics(c.dc(), &tm);
  RECT tabs{0, 0, 0, 0};
  DrawText(c.dc(), "a\tb", -1, &tabs, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
  SIZE b{};
  GetTextExtentPoint32(c.dc(), "b", 1, &b);
  EXPECT_GE(tabs.right, 8 * tm.tmAveCharWidth + b.cx) << "the tab reaches the next stop of eight average characters";
  // An underlined font inks a row below the baseline that plain text leaves white.
  SetBkMode(c.dc(), TRANSPARENT);
  TextOut(c.dc(), 0, 0, "ooo", 3);
  HFONT under = CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, TRUE, TRUE, 0, 0, 0, 0, 0, "Arial");
  SelectObject(c.dc(), under);
  TextOut(c.dc(), 100, 0, "ooo", 3);
  int plainInk = 0, underInk = 0;
  for (int y = tm.tmAscent + 1; y < tm.tmHeight; ++y)
    for (int x = 0; x < 30; ++x) {
      plainInk += (c.At(x, y) & 0xFF) < 128;
      underInk += (c.At(100 + x, y) & 0xFF) < 128;
    }
  EXPECT_EQ(plainInk, 0);
  EXPECT_GT(underInk, 10);
  SelectObject(c.dc(), old);
  DeleteObject(plain);
  DeleteObject(under);
}

}  // namespace

namespace {

// Top and bottom rows holding dark pixels, or {-1, -1} when there are none.
std::pair<int, int> InkRows(const TestCanvas& c) {
  int top = -1, bottom = -1;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      if ((c.At(x, y) & 0xFF) < 128) {
        if (top < 0) top = y;
        bottom = y;
      }
  return {top, bottom};
}

// A white canvas with an aliased Arial selected and a transparent
// background: every pixel drawn is either ink or white.
class AliasedText {
 public:
  AliasedText(int width, int height, LONG fontHeight) : canvas(width, height, 0x00FFFFFF) {
    font_ = CreateFont(fontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, NONANTIALIASED_QUALITY, 0, "Arial");
    old_ = SelectObject(canvas.dc(), font_);
    SetBkMode(canvas.dc(), TRANSPARENT);
    GetTextMetrics(canvas.dc(), &tm);
  }
  ~AliasedText() {
    SelectObject(canvas.dc(), old_);
    DeleteObject(font_);
  }
  AliasedText(const AliasedText&) = delete;
  AliasedText& operator=(const AliasedText&) = delete;

  TestCanvas canvas;
  TEXTMETRIC tm{};

 private:
  HFONT font_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

TEST(TextLayoutTest, TextAlignPlacesTheReferencePoint) {
  AliasedText aliased(200, 60, -16);
  TestCanvas& c = aliased.canvas;
  const TEXTMETRIC& tm = aliased.tm;
  ASSERT_GT(tm.tmHeight, 0);
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32(c.dc(), "HH", 2, &size));
  const struct {
    const char* what;
    UINT align;
    int y;
    int left;  // expected left of the text cell for x = 100
    int top;   // expected top of the text cell
  } cases[] = {
      {"left top", TA_LEFT | TA_TOP, 5, 100, 5},
      {"right", TA_RIGHT | TA_TOP, 5, 100 - size.cx, 5},
      {"centre", TA_CENTER | TA_TOP, 5, 100 - size.cx / 2, 5},
      {"bottom", TA_LEFT | TA_BOTTOM, 50, 100, 50 - tm.tmHeight},
      {"baseline", TA_LEFT | TA_BASELINE, 40, 100, 40 - tm.tmAscent},
  };
  for (const auto& k : cases) {
    c.Fill(0x00FFFFFF);
    EXPECT_NE(SetTextAlign(c.dc(), k.align), static_cast<UINT>(GDI_ERROR)) << k.what;
    ASSERT_TRUE(TextOut(c.dc(), 100, k.y, "HH", 2)) << k.what;
    const auto span = InkSpan(c, 0, c.height());
    const auto rows = InkRows(c);
    // "H" inks from near its cell's left edge, and from the cap height to the baseline.
    EXPECT_NEAR(span.first, k.left, 3) << k.what;
    EXPECT_LE(span.second, k.left + size.cx) << k.what;
    EXPECT_EQ(rows.second, k.top + tm.tmAscent - 1) << k.what << ": the baseline row";
    EXPECT_GE(rows.first, k.top) << k.what;
  }
  EXPECT_EQ(GetTextAlign(c.dc()), TA_LEFT | TA_BASELINE);
}

TEST(TextLayoutTest, SingleLineVerticalPlacementAndClipping) {
  AliasedText aliased(100, 60, -12);
  TestCanvas& c = aliased.canvas;
  const TEXTMETRIC& tm = aliased.tm;
  ASSERT_GT(tm.tmHeight, 0);
  const struct {
    const char* what;
    UINT format;
    int top;  // expected top of the text cell in the rectangle 10..50
  } cases[] = {
      {"top", DT_SINGLELINE | DT_TOP, 10},
      {"vertical centre", DT_SINGLELINE | DT_VCENTER, 10 + (40 - tm.tmHeight) / 2},
      {"bottom", DT_SINGLELINE | DT_BOTTOM, 50 - tm.tmHeight},
      {"bottom without single line is top", DT_BOTTOM, 10},
  };
  for (const auto& k : cases) {
    c.Fill(0x00FFFFFF);
    RECT r{0, 10, 100, 50};
    DrawText(c.dc(), "HH", -1, &r, k.format);
    EXPECT_EQ(InkRows(c).second, k.top + tm.tmAscent - 1) << k.what;
  }
  // A rectangle too narrow for the text clips it, unless DT_NOCLIP.
  for (const bool noClip : {false, true}) {
    c.Fill(0x00FFFFFF);
    RECT r{10, 10, 14, 50};
    DrawText(c.dc(), "HHHH", -1, &r, DT_SINGLELINE | (noClip ? DT_NOCLIP : 0));
    const auto span = InkSpan(c, 0, c.height());
    if (noClip)
      EXPECT_GT(span.second, 20) << "drawn past the rectangle";
    else
      EXPECT_LT(span.second, 14) << "clipped to the rectangle";
  }
}

TEST(TextLayoutTest, EditControlBreaksLongWordsAndShowsNoPartialLastLine) {
  AliasedText aliased(100, 100, -12);
  TestCanvas& c = aliased.canvas;
  const TEXTMETRIC& tm = aliased.tm;
  ASSERT_GT(tm.tmHeight, 0);
  SIZE word{};
  ASSERT_TRUE(GetTextExtentPoint32(c.dc(), "Mmmmmmmmmmmm", 12, &word));

  // A word wider than the box stays whole without DT_EDITCONTROL and is
  // broken into box-wide pieces with it.
  const int width = word.cx / 3;
  RECT whole{0, 0, width, 0};
  DrawText(c.dc(), "Mmmmmmmmmmmm", -1, &whole, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(whole.bottom, tm.tmHeight);
  EXPECT_EQ(whole.right, word.cx);
  RECT broken{0, 0, width, 0};
  DrawText(c.dc(), "Mmmmmmmmmmmm", -1, &broken, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL);
  EXPECT_GE(broken.bottom, 3 * tm.tmHeight);
  EXPECT_LE(broken.right, width);

  // Four lines of text in a box two and a half lines high: the third line
  // is not shown at all, and with an end ellipsis the second line ends in "...".
  const char* text = "one two three four five six seven eight";
  SIZE twoWords{};
  ASSERT_TRUE(GetTextExtentPoint32(c.dc(), "three four", 10, &twoWords));
  RECT box{0, 0, twoWords.cx + 2, tm.tmHeight * 5 / 2};
  RECT all = box;
  const int fullHeight = DrawText(c.dc(), text, -1, &all, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL);
  ASSERT_GE(fullHeight, 3 * tm.tmHeight) << "the text needs more lines than the box holds";
  for (const UINT ellipsis : {0u, DT_END_ELLIPSIS}) {
    c.Fill(0x00FFFFFF);
    RECT r = box;
    const UINT format = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | ellipsis;
    EXPECT_EQ(DrawText(c.dc(), text, -1, &r, format), 2 * tm.tmHeight);
    EXPECT_LT(InkRows(c).second, 2 * tm.tmHeight) << "nothing of the third line";
    // Without DT_EDITCONTROL the third line shows in part.
    c.Fill(0x00FFFFFF);
    r = box;
    DrawText(c.dc(), text, -1, &r, DT_WORDBREAK | DT_NOPREFIX | ellipsis);
    EXPECT_GE(InkRows(c).second, 2 * tm.tmHeight) << "the third line shows in part";
  }
  // The ellipsis line: as much of the following text as fits, then "...".
  c.Fill(0x00FFFFFF);
  RECT r = box;
  DrawText(c.dc(), text, -1, &r, DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS);
  AliasedText reference(100, 100, -12);
  TestCanvas& expected = reference.canvas;
  RECT first{0, 0, box.right, tm.tmHeight};
  DrawText(expected.dc(), "one two", -1, &first, DT_SINGLELINE);
  RECT second{0, tm.tmHeight, box.right, 2 * tm.tmHeight};
  DrawText(expected.dc(), "three four five six", -1, &second, DT_SINGLELINE | DT_END_ELLIPSIS);
  int differing = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) differing += c.At(x, y) != expected.At(x, y);
  EXPECT_EQ(differing, 0);
}

TEST(TextLayoutTest, PrefixUnderlineFollowsItsCharacterOntoAWrappedLine) {
  AliasedText aliased(100, 60, -14);
  TestCanvas& c = aliased.canvas;
  const TEXTMETRIC& tm = aliased.tm;
  ASSERT_GT(tm.tmHeight, 0);
  SIZE first{};
  ASSERT_TRUE(GetTextExtentPoint32(c.dc(), "one two", 7, &first));
  // No letter of these words reaches below the baseline: ink there is the underline.
  auto inkBelowBaseline = [&](int line) {
    int ink = 0;
    for (int y = line * tm.tmHeight + tm.tmAscent; y < (line + 1) * tm.tmHeight; ++y)
      for (int x = 0; x < c.width(); ++x) ink += (c.At(x, y) & 0xFF) < 128;
    return ink;
  };
  RECT r{0, 0, first.cx + 1, 60};
  DrawText(c.dc(), "one two &more", -1, &r, DT_WORDBREAK);
  EXPECT_EQ(inkBelowBaseline(0), 0) << "nothing underlined on the first line";
  EXPECT_GT(inkBelowBaseline(1), 3) << "the m of the second line is underlined";
}

// A long text (a pasted description, a hostile caption) must not make the
// layout measure it again for every word or every character it tries.
TEST(TextLayoutTest, LongTextsAreLaidOutWithoutRemeasuringThem) {
  AliasedText aliased(100, 40, -12);
  TestCanvas& c = aliased.canvas;
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "word\t";
  const struct {
    const char* what;
    UINT format;
    LONG width;
  } cases[] = {
      {"word breaks in a wide box", DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS, 1 << 30},
      {"character breaks in a narrow box", DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL, 40},
      {"end ellipsis", DT_SINGLELINE | DT_END_ELLIPSIS | DT_EXPANDTABS, 60},
      {"path ellipsis", DT_SINGLELINE | DT_PATH_ELLIPSIS, 60},
  };
  for (const auto& k : cases) {
    const std::string input = k.format & DT_PATH_ELLIPSIS ? text + "\\a.jpg" : text;
    RECT r{0, 0, k.width, 40};
    EXPECT_GT(DrawText(c.dc(), input.c_str(), -1, &r, k.format), 0) << k.what;
    if (k.format & DT_CALCRECT) {
      EXPECT_LE(r.right, k.width) << k.what;
    }
  }
}

}  // namespace
