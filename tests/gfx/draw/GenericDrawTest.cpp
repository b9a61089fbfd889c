// Nine-slice goldens of generic drawing: every target pixel is checked
// against the source pixel the options say it shows. The source picture
// codes its own coordinates in its colour, so a pixel tells where it came from.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>

#include "gfx/dib/CRVDCLayer.h"
#include "gfx/dib/CRV_DIB.h"
#include "foundation/ini/CRVIniFileReader.h"
#include "gfx/draw/CRVStringAndIntTable.h"
#include "gfx/draw/GenericBlit.h"
#include "gfx/draw/ReadGenericOptions.h"
#include "platform/gdi/Gdi.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "tests/gfx/dib/TestCanvas.h"

namespace {

using gfx_test::Canvas;

constexpr int kSize = 16;
constexpr int kBorder = 4;
constexpr COLORREF kDrawBackground = RGB(3, 2, 1);
constexpr COLORREF kBlack = 0;

COLORREF SourceColour(int x, int y) { return RGB(16 * x + 1, 16 * y + 1, 100); }

CRV_DIB MakeSource() {
  CRV_DIB dib;
  dib.Create(kSize, kSize, 24, 0);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      BYTE* p = dib.GetRow(y) + x * 3;
      const COLORREF c = SourceColour(x, y);
      p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c);
    }
  return dib;
}

tagsRVGUIGenericOptions Options(DWORD mode) {
  tagsRVGUIGenericOptions options;
  options.borders = RECT{kBorder, kBorder, kBorder, kBorder};
  options.left = options.top = options.right = options.bottom = mode;
  options.center = static_cast<WORD>(mode);
  return options;
}

// Where a target coordinate takes its source coordinate along one axis:
// borders 1:1 at both ends; the middle by `middle` (offset inside the
// middle → source coordinate, or -1 for "not covered").
int SourceAlong(int t, int size, const std::function<int(int)>& middle) {
  if (t < kBorder) return t;
  if (t >= size - kBorder) return kSize - (size - t);
  return middle(t - kBorder);
}

void ExpectGolden(const Canvas& canvas, const std::string& what, const std::function<int(int)>& middle) {
  int failures = 0;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) {
      const int sx = SourceAlong(x, canvas.Width(), middle), sy = SourceAlong(y, canvas.Height(), middle);
      const COLORREF expected = sx < 0 || sy < 0 ? kBlack : SourceColour(sx, sy);
      if (canvas.At(x, y) != expected && failures++ < 5)
        ADD_FAILURE() << what << ": (" << x << ", " << y << ") is " << std::hex << canvas.At(x, y) << ", expected "
                      << expected;
    }
}

TEST(GenericDrawTest, NineSliceGoldensForPlainAndTiledModes) {
  const CRV_DIB source = MakeSource();
  constexpr int kMiddle = kSize - 2 * kBorder;
  struct Case {
    const char* what;
    DWORD mode;
    int width, height;
    std::function<int(int)> middle;
  } const cases[] = {
      // Pieces shown once at the left and top, black beyond.
      {"plain 100x20", RVDIB_IMG_NOSTRETCH, 100, 20, [](int o) { return o < kMiddle ? kBorder + o : -1; }},
      {"tiled both ways 41x37", RVDIB_IMG_TILEX | RVDIB_IMG_TILEY, 41, 37,
       [](int o) { return kBorder + o % kMiddle; }},
      {"tiled, smaller than the source 12x10", RVDIB_IMG_TILEX | RVDIB_IMG_TILEY, 12, 10,
       [](int o) { return kBorder + o % kMiddle; }},
  };
  for (const Case& k : cases) {
    Canvas canvas(k.width, k.height, kDrawBackground);
    source.DrawGeneric(canvas.dc(), RECT{0, 0, k.width, k.height}, Options(k.mode));
    ExpectGolden(canvas, k.what, k.middle);
  }
}

TEST(GenericDrawTest, TilingAcrossOnlyLeavesTheLowerMiddleBlack) {
  const CRV_DIB source = MakeSource();
  Canvas canvas(30, 30, kDrawBackground);
  source.DrawGeneric(canvas.dc(), RECT{0, 0, 30, 30}, Options(RVDIB_IMG_TILEX));
  // Across: repeats; down: the middle shows once.
  for (int y = kBorder; y < 30 - kBorder; ++y)
    for (int x = kBorder; x < 30 - kBorder; ++x) {
      const int ox = (x - kBorder) % 8, oy = y - kBorder;
      EXPECT_EQ(canvas.At(x, y), oy < 8 ? SourceColour(kBorder + ox, kBorder + oy) : kBlack) << x << ", " << y;
    }
}

TEST(GenericDrawTest, StretchedEdgesKeepTheirRowsAndCornersStayExact) {
  const CRV_DIB source = MakeSource();
  Canvas canvas(64, 40, kDrawBackground);
  source.DrawGeneric(canvas.dc(), RECT{0, 0, 64, 40}, Options(RVDIB_IMG_STRETCH));
  for (const auto& [x, y, sx, sy] : {std::array{0, 0, 0, 0}, std::array{63, 0, 15, 0}, std::array{3, 39, 3, 15},
                                     std::array{60, 36, 12, 12}})
    EXPECT_EQ(canvas.At(x, y), SourceColour(sx, sy)) << "corner pixel " << x << ", " << y;
  // The top edge is stretched across only: each row keeps its source row,
  // and the columns run from the middle's first to its last.
  for (int y = 0; y < kBorder; ++y) {
    int previousRed = 0;
    for (int x = kBorder; x < 64 - kBorder; ++x) {
      const COLORREF c = canvas.At(x, y);
      EXPECT_EQ(GetGValue(c), 16 * y + 1) << x << ", " << y;
      EXPECT_EQ(GetBValue(c), 100);
      EXPECT_GE(GetRValue(c), previousRed) << x << ", " << y;
      EXPECT_GE(GetRValue(c), 16 * kBorder + 1);
      EXPECT_LE(GetRValue(c), 16 * (kSize - kBorder - 1) + 1);
      previousRed = GetRValue(c);
    }
  }
  EXPECT_EQ(GetRValue(canvas.At(kBorder, 0)), 16 * kBorder + 1);
  EXPECT_EQ(GetRValue(canvas.At(64 - kBorder - 1, 0)), 16 * (kSize - kBorder - 1) + 1);
}

TEST(GenericDrawTest, CentreModesColoursOrnamentsAndOneToOne) {
  const CRV_DIB source = MakeSource();
  {
    Canvas canvas(40, 30, kDrawBackground);
    tagsRVGUIGenericOptions options = Options(RVDIB_IMG_TILEX | RVDIB_IMG_TILEY);
    options.center = RVDIB_IMG_SPARE;
    source.DrawGeneric(canvas.dc(), RECT{0, 0, 40, 30}, options);
    EXPECT_EQ(canvas.At(20, 15), kDrawBackground) << "a spare centre is not drawn";
    EXPECT_EQ(canvas.At(2, 15), SourceColour(2, kBorder + 11 % 8)) << "edges still are";
    options.center = RVDIB_IMG_TILEX | RVDIB_IMG_TILEY;
    options.centerColor = 0x00FF0000;
    source.DrawGeneric(canvas.dc(), RECT{0, 0, 40, 30}, options);
    EXPECT_EQ(canvas.At(20, 15), RGB(0, 0, 255)) << "a centre colour fills the centre";
    EXPECT_EQ(canvas.At(kBorder, kBorder), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(1, 1), SourceColour(1, 1));
  }
  {
    // A 4 × 4 ornament keeps its size, centred where it was.
    Canvas canvas(100, 100, kDrawBackground);
    tagsRVGUIGenericOptions options = Options(RVDIB_IMG_STRETCH);
    options.borders = RECT{0, 0, 0, 0};
    options.inner = RECT{6, 6, 10, 10};
    source.DrawGeneric(canvas.dc(), RECT{0, 0, 100, 100}, options);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(canvas.At(48 + x, 48 + y), SourceColour(6 + x, 6 + y)) << x << ", " << y;
  }
  {
    // The target has the source's size: one plain copy, whatever the modes.
    Canvas canvas(20, 20, kDrawBackground);
    source.DrawGeneric(canvas.dc(), RECT{2, 3, 18, 19}, Options(RVDIB_IMG_SPARE));
    EXPECT_EQ(canvas.At(2, 3), SourceColour(0, 0));
    EXPECT_EQ(canvas.At(10, 11), SourceColour(8, 8));
    EXPECT_EQ(canvas.At(17, 18), SourceColour(15, 15));
    EXPECT_EQ(canvas.At(1, 3), kDrawBackground);
  }
}

TEST(GenericDrawTest, TransparentDrawingLeavesOutTheKeyInEveryTile) {
  CRV_DIB source = MakeSource();
  BYTE* key = source.GetRow(5) + 5 * 3;
  key[0] = 255, key[1] = 0, key[2] = 255;
  Canvas canvas(40, 40, kDrawBackground);
  source.DrawGenericTransparent(canvas.dc(), RECT{0, 0, 40, 40}, Options(RVDIB_IMG_TILEX | RVDIB_IMG_TILEY));
  for (const int at : {5, 13, 21, 29}) EXPECT_EQ(canvas.At(at, 5), kDrawBackground) << at;
  EXPECT_EQ(canvas.At(6, 5), SourceColour(6, 5));
  EXPECT_EQ(canvas.At(14, 13), SourceColour(6, 5));
}

TEST(GenericDrawTest, DrawingFromPartsMatchesTheOptionsItStandsFor) {
  const CRV_DIB source = MakeSource();
  const RECT target{0, 0, 40, 30};
  const DWORD tiled = RVDIB_IMG_TILEX | RVDIB_IMG_TILEY;
  const RECT spareLeft{RVDIB_IMG_SPARE, 0, RVDIB_IMG_STRETCH, 0};
  struct Case {
    const char* what;
    const RECT* edgeModes;
    COLORREF centreColour;
  } const cases[] = {
      {"one mode everywhere and a centre colour", nullptr, 0x00FF0000},
      {"own edge modes, the centre from the picture", &spareLeft, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tagsRVGUIGenericOptions options = Options(tiled);
    options.centerColor = c.centreColour;
    if (c.edgeModes) {
      options.left = c.edgeModes->left, options.top = c.edgeModes->top;
      options.right = c.edgeModes->right, options.bottom = c.edgeModes->bottom;
    }
    Canvas expected(40, 30, kDrawBackground), drawn(40, 30, kDrawBackground);
    source.DrawGeneric(expected.dc(), target, options);
    source.DrawGenericFromParts(drawn.dc(), target, RECT{0, 0, kSize, kSize}, options.borders, tiled, c.edgeModes,
                                nullptr, c.centreColour);
    int failures = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x)
        if (drawn.At(x, y) != expected.At(x, y) && failures++ < 5)
          ADD_FAILURE() << "(" << x << ", " << y << ") " << std::hex << drawn.At(x, y) << " != " << expected.At(x, y);
    if (c.edgeModes) EXPECT_EQ(drawn.At(1, 15), kDrawBackground) << "a spare left edge is not drawn";
    else EXPECT_EQ(drawn.At(20, 15), RGB(0, 0, 255));
  }
}

TEST(GenericDrawTest, EmptySkinValuesDrawLikeAbsentKeys) {
  CRV_DIB source = MakeSource();
  BYTE* magenta = source.GetRow(5) + 5 * 3;
  magenta[0] = 255, magenta[1] = 0, magenta[2] = 255;
  BYTE* black = source.GetRow(6) + 6 * 3;
  black[0] = black[1] = black[2] = 0;
  const std::string base =
      "[Look]\r\nface.flags=RVDIB_IMG_FLAG_TRANSPARENT\r\n"
      "face.center=RVDIB_IMG_TILEX|RVDIB_IMG_TILEY\r\nface.left=RVDIB_IMG_TILEY\r\n";
  const CRVStringAndIntTable table;
  auto read = [&](const std::string& text, tagsRVGUIGenericOptions& options, const char* prefix) {
    CRVIniFileReader reader;
    EXPECT_TRUE(reader.LoadFromText(text.c_str(), static_cast<int>(text.size())));
    return ReadGenericOptions(&table, &options, &reader, "Look", prefix);
  };
  for (const char* key : {"ROP", "transparency", "centerColor", "borders", "quality"}) {
    SCOPED_TRACE(key);
    // What the template had before these keys: a key that is read replaces it.
    tagsRVGUIGenericOptions absent, empty;
    absent.borders = empty.borders = RECT{4, 4, 4, 4};
    ASSERT_TRUE(read(base, absent, "face"));
    ASSERT_TRUE(read(base + "face." + key + "=\r\n", empty, "face"));
    EXPECT_EQ(std::memcmp(&absent.borders, &empty.borders, sizeof absent.borders), 0);
    EXPECT_EQ(empty.ROP, absent.ROP);
    EXPECT_EQ(empty.transparency, absent.transparency);
    EXPECT_EQ(empty.centerColor, absent.centerColor);
    EXPECT_EQ(empty.quality, absent.quality);
    Canvas expected(40, 30, kDrawBackground), drawn(40, 30, kDrawBackground);
    source.DrawGeneric(expected.dc(), RECT{0, 0, 40, 30}, absent);
    source.DrawGeneric(drawn.dc(), RECT{0, 0, 40, 30}, empty);
    int failures = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x)
        if (drawn.At(x, y) != expected.At(x, y) && failures++ < 5)
          ADD_FAILURE() << "(" << x << ", " << y << ") " << std::hex << drawn.At(x, y) << " != " << expected.At(x, y);
  }
  tagsRVGUIGenericOptions options;
  EXPECT_FALSE(read("[Look]\r\nbare.ROP=\r\nbare.borders=\r\nbare.transparency=\r\n", options, "bare"))
      << "a family of empty values is absent as a whole";
}

TEST(GenericDrawTest, AlphaBlendRectUsesPixelAndConstantAlpha) {
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  header.bmiHeader.biWidth = 2;
  header.bmiHeader.biHeight = -1;
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 32;
  Canvas canvas(4, 2, RGB(100, 100, 100));
  CRVDCLayer source(canvas.dc(), &header);
  // Premultiplied half-transparent red, then opaque white.
  const BYTE pixels[8] = {0, 0, 128, 128, 255, 255, 255, 255};
  ASSERT_EQ(SetDIBits(source.GetSafeHdc(), source.GetBitmap(), 0, 1, pixels, &header, DIB_RGB_COLORS), 1);
  struct Case {
    BYTE alpha;
    int top;
    COLORREF red, white;
  } const cases[] = {
      {255, 0, RGB(178, 50, 50), RGB(255, 255, 255)},
      {128, 1, RGB(139, 75, 75), RGB(178, 178, 178)},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(AlphaBlendRect(canvas.dc(), RECT{1, c.top, 3, c.top + 1}, source.GetSafeHdc(), RECT{0, 0, 2, 1}, c.alpha));
    const COLORREF red = canvas.At(1, c.top), white = canvas.At(2, c.top);
    EXPECT_NEAR(GetRValue(red), GetRValue(c.red), 2) << int(c.alpha);
    EXPECT_NEAR(GetGValue(red), GetGValue(c.red), 2) << int(c.alpha);
    EXPECT_NEAR(GetRValue(white), GetRValue(c.white), 2) << int(c.alpha);
    EXPECT_EQ(canvas.At(0, c.top), RGB(100, 100, 100));
    EXPECT_EQ(canvas.At(3, c.top), RGB(100, 100, 100));
  }
}

}  // namespace
