// The stretch's letter-boxing, no-enlarge and copy paths, its area-averaging
// reduction, the exact quarter turns and the header helpers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "imaging/dib/DibUtility.h"
#include "tests/imaging/ImagingTestPictures.h"
#include "thumbs/rvc3/CSharedPerformanceMeter.h"

namespace {

using imaging_test::MakeDib;
using imaging_test::Pixel;

BITMAPINFOHEADER* H(std::vector<BYTE>& dib) { return reinterpret_cast<BITMAPINFOHEADER*>(dib.data()); }

// A uniform DIB of one colour (blue, green, red).
std::vector<BYTE> Uniform(int width, int height, BYTE b, BYTE g, BYTE r) {
  std::vector<BYTE> dib = MakeDib(width, height);
  // The colour goes in as 0x00RRGGBB, whose low byte is blue, matching the blue, green, red order
  // of the pixels in memory.
  FillDibRows(dib.data() + 40, width, height, (width * 3 + 3) & ~3, (DWORD(r) << 16) | (DWORD(g) << 8) | b);
  return dib;
}

bool IsColour(const std::vector<BYTE>& dib, int x, int y, BYTE b, BYTE g, BYTE r) {
  const BYTE* p = Pixel(dib, x, y);
  return p[0] == b && p[1] == g && p[2] == r;
}

TEST(DibUtilityTest, StretchLetterBoxesAndKeepsSmallPictures) {
  struct Case {
    const char* what;
    int sw, sh;
    int enlarge;
    int fill;
    RECT picture;  // covered target area, memory rows from the bottom
  };
  // The picture keeps its proportions and is centred. 1000 × 500 into 400 × 400 scales by 0.4 to
  // 400 × 200, leaving (400 - 200) / 2 = 100 rows on each side. Kept at its size, 100 × 50 starts
  // at (400 - 100) / 2 = 150 and (400 - 50) / 2 = 175.
  const Case cases[] = {
      {"band with margins of 100", 1000, 500, 1, 0, {0, 100, 400, 300}},
      {"column", 500, 1000, 1, 0, {100, 0, 300, 400}},
      {"small picture stays, centred", 100, 50, 0, 0, {150, 175, 250, 225}},
      {"small picture enlarged", 100, 50, 1, 1, {0, 100, 400, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<BYTE> source = Uniform(c.sw, c.sh, 200, 100, 50);
    // The start colour matches neither the picture nor a margin, so a pixel the stretch left alone
    // is found. With fillBackground 0 the margins are still expected to turn black.
    std::vector<BYTE> target = Uniform(400, 400, 1, 2, 3);
    CDibStretchParams p;
    p.target = H(target);
    p.source = H(source);
    p.enlargeSmall = c.enlarge;
    p.fillBackground = c.fill;
    p.backgroundColour = RGB(255, 0, 255);
    ASSERT_EQ(HighQualityStretchDib(&p), 1);
    EXPECT_EQ(p.roiUsed, 1);
    for (int y = 0; y < 400; y += 1)
      for (int x : {0, c.picture.left - 1, c.picture.left, c.picture.right - 1, c.picture.right, 399}) {
        // A picture as wide as the target gives the columns -1 and 400, which do not exist.
        if (x < 0 || x > 399) continue;
        const bool inside = x >= c.picture.left && x < c.picture.right && y >= c.picture.top && y < c.picture.bottom;
        const bool ok = inside ? IsColour(target, x, y, 200, 100, 50)
                               : (c.fill ? IsColour(target, x, y, 255, 0, 255) : IsColour(target, x, y, 0, 0, 0));
        if (!ok) {
          ADD_FAILURE() << "pixel " << x << "," << y << (inside ? " inside" : " outside");
          // Ends the whole test at the first wrong pixel, so one misplaced edge does not report
          // hundreds of failures.
          return;
        }
      }
  }
}

TEST(DibUtilityTest, StretchCopiesEqualSizesAndRefusesBadDibs) {
  std::vector<BYTE> source = MakeDib(33, 17), target = Uniform(33, 17, 9, 9, 9);
  EXPECT_EQ(StretchDibToFit(H(target), H(source), 1), 1);
  // Whole buffers are compared, so the header and any row padding must match as well as the
  // pixels.
  EXPECT_EQ(target, source);
  std::vector<BYTE> grey = MakeDib(10, 10);
  // The buffer still has the size of a 24-bit picture. Writing it as 32-bit would run past its
  // end, so the depth must be refused before any pixel is written.
  H(grey)->biBitCount = 32;
  EXPECT_EQ(StretchDibToFit(H(grey), H(source), 1), 0);  // target not 24-bit
  std::vector<BYTE> empty = MakeDib(10, 10);
  H(empty)->biWidth = 0;
  EXPECT_EQ(StretchDibToFit(H(target), H(empty), 1), 0);
  EXPECT_EQ(HighQualityStretchDib(nullptr), 0);
}

TEST(DibUtilityTest, BoxFilterAveragesWholeBlocks) {
  // A 2 × 2 checker reduced to a quarter of its size: every target pixel is
  // the mean of 4 × 4 source pixels, exactly half way.
  std::vector<BYTE> source = MakeDib(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      // A row of 40 pixels is 120 bytes, already a multiple of 4, so no padding enters the offset.
      BYTE* p = source.data() + 40 + y * 120 + x * 3;
      // Each 4 × 4 block holds eight pixels of 200 and eight of 0, so the mean is 100. Picking
      // single pixels instead of averaging would give 0 or 200.
      p[0] = p[1] = p[2] = ((x + y) & 1) ? 200 : 0;
    }
  std::vector<BYTE> target = MakeDib(10, 10);
  CDibStretchParams p;
  p.target = H(target);
  p.source = H(source);
  p.boxFilterAllowed = 1;
  std::string report;
  // Without this, a mark left by an earlier stretch in the same process would satisfy the IsUsed
  // check below.
  GetHqStretchMeter().GetMeter().GetText(report);  // clears its used mark
  ASSERT_EQ(HighQualityStretchDib(&p), 1);
  EXPECT_TRUE(GetHqStretchMeter().GetMeter().IsUsed());
  EXPECT_EQ(GetHqStretchMeter().GetMeter().GetName(), "HQ Stretch");
  EXPECT_EQ(GetHqStretchMeter().GetMeter().GetGroup(), "VideoEngine");
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_NEAR(Pixel(target, x, y)[1], 100, 1) << x << "," << y;
}

TEST(DibUtilityTest, QuarterTurnsMovePixelsExactly) {
  std::vector<BYTE> source = MakeDib(5, 3);
  struct Case {
    double degrees;
    int tw, th;
    // target (x, y) comes from source (sx, sy); y counted from the bottom row
    int x, y, sx, sy;
  };
  // For the 5 × 3 source, 90 degrees reads source (4 - y, x), so target (2, 4) comes from (0, 2).
  // 270 degrees reads (y, 2 - x), and 180 degrees reads (4 - x, 2 - y), so (1, 1) comes from (3,
  // 1). Quarter turns swap width and height in the target.
  const Case cases[] = {
      {90, 3, 5, 0, 0, 4, 0},                            // clockwise: the bottom right corner goes to the bottom left
      {90, 3, 5, 2, 4, 0, 2},  {-90, 3, 5, 0, 0, 0, 2},  // the same as 270
      {270, 3, 5, 0, 0, 0, 2}, {180, 5, 3, 0, 0, 4, 2}, {540, 5, 3, 1, 1, 3, 1},  // brought into 0…360 first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    std::vector<BYTE> target = MakeDib(c.tw, c.th);
    ASSERT_EQ(RotateDib(H(target), H(source), c.degrees), 1);
    const BYTE* got = Pixel(target, c.x, c.y);
    const BYTE* want = Pixel(source, c.sx, c.sy);
    EXPECT_EQ(got[0], want[0]);
    EXPECT_EQ(got[1], want[1]);
    EXPECT_EQ(got[2], want[2]);
  }
  std::vector<BYTE> target = MakeDib(5, 3);
  EXPECT_EQ(RotateDib(H(target), nullptr, 90), 0);
}

TEST(DibUtilityTest, FreeRotationKeepsTheCentreOnTheCentre) {
  std::vector<BYTE> source = Uniform(41, 41, 10, 20, 30);
  std::vector<BYTE> target = Uniform(60, 60, 0, 0, 0);
  // Turned by 45 degrees, the 41-pixel square reaches about 29 pixels from the centre along each
  // axis. It covers the middle of the 60-pixel target but comes nowhere near the corners.
  ASSERT_EQ(RotateDib(H(target), H(source), 45), 1);
  EXPECT_TRUE(IsColour(target, 30, 30, 10, 20, 30));
  EXPECT_TRUE(IsColour(target, 0, 0, 0, 0, 0));  // the corners stay as they were
}

TEST(DibUtilityTest, HeaderAndRectangleHelpers) {
  BITMAPINFOHEADER h{};
  InitDibHeader(&h, 10, 3, 32);
  // Ten pixels at 24 bits are 30 bytes, padded to 32; a real 32-bit row would take 40.
  EXPECT_EQ(h.biSizeImage, 32u * 3);  // the 24-bit stride, whatever the depth
  EXPECT_EQ(h.biXPelsPerMeter, 180);
  RECT r{-5, 3, 120, 90};
  // Each side is brought into the bounds by itself: left -5 becomes 0, right 120 becomes 100 and
  // bottom 90 becomes 50.
  ClampRect(&r, 0, 0, 100, 50);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 100);
  EXPECT_EQ(r.bottom, 50);
  RECT s{3, 5, 7, 9};
  ScaleRect(&s, 1.5);
  // Results are cut, not rounded: 3 × 1.5 = 4.5 gives 4, and 9 × 1.5 = 13.5 gives 13.
  EXPECT_EQ(s.left, 4);
  EXPECT_EQ(s.bottom, 13);
}

TEST(DibUtilityTest, ConvertTo24BitReadsPalettedPictures) {
  // 8-bit, 2 × 1, with a colour table of two entries.
  std::vector<BYTE> dib(40 + 8 + 4, 0);
  // The buffer holds the 40-byte header, two table entries of 4 bytes and one row padded from 2 to
  // 4 bytes, so the pixels begin at byte 48.
  BITMAPINFOHEADER& h = *H(dib);
  h.biSize = 40, h.biWidth = 2, h.biHeight = 1, h.biPlanes = 1, h.biBitCount = 8, h.biClrUsed = 2;
  const BYTE table[8] = {1, 2, 3, 0, 4, 5, 6, 0};
  std::copy(table, table + 8, dib.begin() + 40);
  // The indices run against the table order. The first pixel must show entry 1, starting with 4,
  // and the second entry 0, starting with 1, which a conversion ignoring the table would miss.
  dib[48] = 1, dib[49] = 0;
  BITMAPINFOHEADER* converted = ConvertTo24Bit(&h);
  ASSERT_NE(converted, nullptr);
  // The converted picture has no colour table, so its pixels follow the header at once.
  const BYTE* p = reinterpret_cast<BYTE*>(converted) + 40;
  EXPECT_EQ(converted->biBitCount, 24);
  EXPECT_EQ(p[0], 4);
  EXPECT_EQ(p[3], 1);
  // The converted DIB is a block of its own that the caller has to release with free.
  std::free(converted);
}

}  // namespace
