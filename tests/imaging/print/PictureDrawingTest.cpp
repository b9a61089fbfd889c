// Photos drawn for printing: turned to fit, fitted or filling, and cut into
// poster tiles that join.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "imaging/print/PictureDrawing.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/Gdi.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "tests/support/TempDir.h"

namespace {

// Draws two-coloured pictures and a JPEG onto an off-screen page and reads single pixels back to
// tell where each part of the picture landed. TwoColours builds the source, Page owns the GDI
// objects for the target, and the probes compare against these three colours. The rules for
// turning and for cutting tiles are also checked as plain arithmetic, without drawing.
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

// A packed DIB whose left half is red and right half blue.
std::vector<BYTE> TwoColours(int width, int height) {
  // DIB rows are padded to a multiple of 4 bytes; the 40-pixel photo used below needs 120 and so
  // gets no padding.
  const int stride = (width * 3 + 3) & ~3;
  std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(stride) * height);
  // A positive height means bottom-up rows, and an image size of 0 is allowed for BI_RGB. The rows
  // are all alike, so their order does not affect the picture.
  BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  std::memcpy(block.data(), &header, sizeof header);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      BYTE* p = block.data() + sizeof header + static_cast<size_t>(y) * stride + x * 3;
      const COLORREF c = x < width / 2 ? kRed : kBlue;
      // 24-bit DIB pixels are stored blue, green, red.
      p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c);
    }
  return block;
}

// A white memory DC of the given size.
struct Page {
  // Declaration order matters: members are initialised in this order, so screen and dc exist
  // before the bitmap is created from one and selected into the other.
  HDC screen = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap;
  HGDIOBJ old;
  // The bitmap is made compatible with the screen and not with dc, because a new memory DC holds a
  // monochrome bitmap and would yield another one without colours.
  Page(int w, int h) : bitmap(CreateCompatibleBitmap(screen, w, h)), old(SelectObject(dc, bitmap)) {
    RECT all{0, 0, w, h};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~Page() {
    // The old bitmap goes back first, since a bitmap still selected into a DC cannot be deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DeleteDC(screen);
  }
  COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
};

const BITMAPINFOHEADER* Header(const std::vector<BYTE>& block) {
  // Points into the vector's own storage, so the block must outlive the result.
  return reinterpret_cast<const BITMAPINFOHEADER*>(block.data());
}

TEST(PictureDrawing, TurnsOnlyWhenTheOrientationsDiffer) {
  struct Row {
    // Both are width divided by height, so above 1 is landscape and exactly 1 is square.
    double picture, rect;
    bool turns;
    const char* what;
  } rows[] = {
      {1.5, 0.7, true, "landscape photo, portrait cell"},
      {0.7, 1.5, true, "portrait photo, landscape cell"},
      {1.5, 1.2, false, "both landscape"},
      {1.0, 0.7, false, "a square photo is never turned"},
      {1.5, 1.0, false, "nor one for a square cell"},
  };
  for (const Row& row : rows) EXPECT_EQ(TurnsToFit(row.picture, row.rect), row.turns) << row.what;
}

TEST(PictureDrawing, PosterTilesJoinWithoutGapOrOverlap) {
  // 101 divides evenly by none of the grid sizes 2, 3, 4 and 7 tried below, so rounding errors
  // between columns would show.
  const RECT area{0, 0, 101, 51};
  EXPECT_EQ(PosterTile(area, 4, 1).left, 50);  // top right quarter
  EXPECT_EQ(PosterTile(area, 4, 1).top, 0);
  EXPECT_EQ(PosterTile(area, 4, 2).top, 25);  // bottom left quarter
  EXPECT_EQ(PosterTile(area, 4, 2).left, 0);
  const RECT five = PosterTile(area, 5, 3), four = PosterTile(area, 4, 3);
  EXPECT_TRUE(five.left == four.left && five.top == four.top && five.right == four.right &&
              five.bottom == four.bottom)
      << "5 parts behave as 4";
  for (int count : {4, 9, 16, 49}) {
    // Finds the largest k whose square does not exceed the count, giving 2, 3, 4 and 7 for the
    // four counts.
    int k = 1;
    while ((k + 1) * (k + 1) <= count) ++k;
    long long covered = 0;
    for (int i = 0; i < k * k; ++i) {
      const RECT t = PosterTile(area, count, i);
      covered += static_cast<long long>(t.right - t.left) * (t.bottom - t.top);
      if (i % k + 1 < k) EXPECT_EQ(t.right, PosterTile(area, count, i + 1).left) << count << " tile " << i;
      if (i % k + 1 == k) EXPECT_EQ(t.right, area.right) << "the last column takes the remainder";
      if (i / k + 1 == k) EXPECT_EQ(t.bottom, area.bottom) << "the last row takes the remainder";
    }
    // The sum alone could hide a gap made up by an overlap; the edge checks above cover how
    // neighbours in a row meet.
    EXPECT_EQ(covered, 101LL * 51) << count << " parts cover the area once";
  }
}

TEST(PictureDrawing, FitsFillsTurnsAndTiles) {
  const std::vector<BYTE> photo = TwoColours(40, 20);
  struct Row {
    PictureDrawOptions options;
    // The 40 x 20 photo fitted into 100 x 100 becomes 100 x 50 with bands of 25, so y = 10 is
    // white. Filling scales it to 200 x 100 and cuts 50 from either side, which leaves the colour
    // change at x = 50. Turned into 100 x 160 it is 80 x 160, with the change at y = 80.
    POINT probe;
    COLORREF expected;
    const char* what;
  } rows[] = {
      {{TRUE, FALSE, FALSE, FALSE, FALSE, 1, 0}, {50, 10}, kWhite, "fitted: band above"},
      {{TRUE, FALSE, FALSE, FALSE, FALSE, 1, 0}, {10, 50}, kRed, "fitted: left half"},
      {{TRUE, FALSE, FALSE, TRUE, FALSE, 1, 0}, {40, 10}, kRed, "filled: no band, the centre's left"},
      {{TRUE, FALSE, FALSE, TRUE, FALSE, 1, 0}, {60, 90}, kBlue, "filled: the centre's right"},
      {{TRUE, FALSE, TRUE, FALSE, FALSE, 1, 0}, {20, 20}, kRed, "turned clockwise: the left half on top"},
      {{TRUE, FALSE, TRUE, FALSE, FALSE, 1, 0}, {20, 140}, kBlue, "turned: the right half below"},
      {{TRUE, FALSE, FALSE, TRUE, FALSE, 4, 1}, {5, 50}, kBlue, "tile 1 is a right quarter"},
      {{TRUE, FALSE, FALSE, TRUE, FALSE, 4, 2}, {95, 50}, kRed, "tile 2 is a left quarter"},
  };
  for (const Row& row : rows) {
    // The turning cases need a portrait page, because a landscape photo is not turned for a square
    // cell.
    const bool portrait = row.options.turnToFit;
    Page page(100, portrait ? 160 : 100);
    const RECT cell{0, 0, 100, portrait ? 160 : 100};
    ASSERT_EQ(DrawPictureDib(page.dc, cell, Header(photo), &row.options), 1) << row.what;
    EXPECT_EQ(page.At(row.probe.x, row.probe.y), row.expected) << row.what;
  }
}

TEST(PictureDrawing, LoadsAPhotoFileAndRefusesAMissingOne) {
  lumira::test::TempDir dir;
  const std::string photo = platform::ToDrivePath(dir.file("a.jpg"));
  ASSERT_TRUE(imaging_test::WriteJpeg(photo, 300, 200));
  Page page(120, 120);
  const RECT cell{0, 0, 120, 120};
  for (BOOL quick : {TRUE, FALSE}) {
    EXPECT_EQ(DrawPicture(page.dc, cell, photo.c_str(), quick, nullptr), 1);
    EXPECT_NE(page.At(60, 60), kWhite);
    // 300 x 200 fits as 120 x 80, which leaves 20 rows free above and below, so y = 5 stays white.
    EXPECT_EQ(page.At(60, 5), kWhite) << "fitted without options: bands above and below";
  }
  const std::string missing = platform::ToDrivePath(dir.file("none.jpg"));
  EXPECT_EQ(DrawPicture(page.dc, cell, missing.c_str(), FALSE, nullptr), 0);
  EXPECT_EQ(DrawPicture(nullptr, cell, photo.c_str(), FALSE, nullptr), 0);
}

}  // namespace
