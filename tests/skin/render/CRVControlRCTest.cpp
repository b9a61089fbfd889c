// The off-screen render context and its visibility mask.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/dib/CRV_DIB.h"
#include "platform/mfc/CBitmap.h"
#include "platform/mfc/CDC.h"
#include "skin/render/CRVControlRC.h"
#include "skin/render/CVisibilityMask.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TestCanvas;

// Writes premultiplied pixels straight into the context's DIB section.
void Paint(CRVControlRC& rc, const std::vector<uint32_t>& pixels) {
  ::SetBitmapBits(rc.GetBitmapHandle(), static_cast<DWORD>(pixels.size() * 4), pixels.data());
}

// Follows one context through its sizes. GetDrawDC is called before each look at a new bitmap,
// because that call provides a bitmap of the current size.
TEST(CRVControlRC, BitmapFollowsTheSizeAndKeepsItWhileUnchanged) {
  CRVControlRC rc;
  EXPECT_EQ(rc.GetDrawDC(), nullptr) << "no bitmap at size 0";
  rc.Size.Set(CRVSize<int>{8, 4});
  CDC* dc = rc.GetDrawDC();
  ASSERT_NE(dc, nullptr);
  // Kept so that the handle can be compared later: an equal handle means that the bitmap was not
  // made again.
  HBITMAP first = rc.GetBitmapHandle();
  BITMAP info{};
  ASSERT_TRUE(::GetObject(first, sizeof(info), &info));
  EXPECT_EQ(info.bmWidth, 8);
  EXPECT_EQ(info.bmHeight, 4);
  EXPECT_EQ(info.bmBitsPixel, 32);

  rc.SetMaskEnabled(true);
  // A draw cycle with the mask enabled builds the mask, even without a target. It has one row for
  // each pixel row, hence 4.
  rc.BeginDraw(nullptr);
  rc.EndDraw();
  ASSERT_TRUE(rc.GetVisibilityMask());
  EXPECT_EQ(rc.GetVisibilityMask()->GetRows(), 4);

  rc.SetSize(CRVSize<int>{8, 4});
  rc.GetDrawDC();
  EXPECT_EQ(rc.GetBitmapHandle(), first) << "the same size keeps the bitmap";
  EXPECT_EQ(rc.GetVisibilityMask()->GetRows(), 4) << "and the mask";

  // The mask is emptied by SetSize itself, before the next drawing, so a mask of the old size
  // cannot answer for the new one.
  rc.SetSize(CRVSize<int>{5, 6});
  EXPECT_EQ(rc.GetVisibilityMask()->GetRows(), 0) << "a new size clears the mask";
  rc.GetDrawDC();
  ASSERT_TRUE(::GetObject(rc.GetBitmapHandle(), sizeof(info), &info));
  EXPECT_EQ(info.bmWidth, 5);
  EXPECT_EQ(info.bmHeight, 6);
}

TEST(CRVControlRC, DirectModePaintsIntoTheTargetAndBlitsNothing) {
  TestCanvas canvas(4, 4, 0x00102030);
  CDC target;
  target.Attach(canvas.dc());
  CRVControlRC rc;
  rc.Mode.Set(CRVControlRC::MODE_DIRECT);
  rc.SetSize(CRVSize<int>{4, 4});
  rc.BeginDraw(&target);
  // In direct mode the very object passed to BeginDraw comes back, so drawing lands in the target
  // without a buffer, and Blit has nothing to copy and returns false.
  EXPECT_EQ(rc.GetDrawDC(), &target);
  EXPECT_FALSE(rc.IsBuffered());
  RECT r{0, 0, 4, 4};
  EXPECT_FALSE(rc.Blit(&target, &r, 0));
  rc.EndDraw();
  // A CDC deletes the handle it still holds when it is destroyed. Detaching first leaves the
  // canvas's DC alone.
  target.Detach();
}

TEST(CRVControlRC, BlitModesCopyStretchOrSkip) {
  CRVControlRC rc;
  rc.SetSize(CRVSize<int>{2, 1});
  // Creates the bitmap that Paint writes to; without this call there would be no handle of the
  // right size.
  ASSERT_NE(rc.GetDrawDC(), nullptr);
  rc.EndDraw();
  Paint(rc, {0xFFFF0000, 0xFF0000FF});  // red, blue; opaque

  TestCanvas canvas(4, 2, 0xFF00FF00);
  CDC target;
  target.Attach(canvas.dc());
  // Four pixels wide over a source of two. A plain copy fills x 0 and 1 and leaves the green of
  // the canvas at x 3.
  RECT wide{0, 0, 4, 1};
  EXPECT_TRUE(rc.Blit(&target, &wide, 0));
  EXPECT_EQ(canvas.At(0, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(canvas.At(1, 0) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(canvas.At(3, 0) & 0xFFFFFF, 0x00FF00u) << "a copy is not stretched";

  // Both source pixels are red, so the result of stretching does not depend on how neighbouring
  // pixels are mixed.
  Paint(rc, {0xFFFF0000, 0xFFFF0000});
  RECT row2{0, 1, 4, 2};
  // The first number is the mode and the second the constant alpha; 255 leaves the opaque source
  // at full strength.
  tagsRVMemoryRCBlend blend{3, 255};
  EXPECT_TRUE(rc.BlitBlended(&target, &row2, &blend));
  for (int x = 0; x < 4; ++x)
    EXPECT_EQ(canvas.At(x, 1) & 0xFFFFFF, 0xFF0000u) << "a blend stretches the bitmap over the rectangle, x " << x;

  // The first Blit left red at (0, 0), so the canvas is made green again to show that mode 4
  // writes nothing.
  canvas.Fill(0xFF00FF00);
  tagsRVMemoryRCBlend none{4, 255};
  EXPECT_FALSE(rc.BlitBlended(&target, &wide, &none));
  EXPECT_EQ(canvas.At(0, 0) & 0xFFFFFF, 0x00FF00u) << "mode 4 paints nothing";
  target.Detach();
}

// Premultiplied source-over at constant alpha, evaluated by NumPy (the
// system Python) from the same bytes, must agree with the blend within 1.
TEST(CRVControlRC, AlphaBlendAgreesWithAnIndependentEvaluation) {
  int status = -1;
  lumira::test::RunProgram({"/usr/bin/python3", "-c", "import numpy"}, &status);
  LUMIRA_REQUIRE_TOOL(status == 0, "NumPy for Python");

  const int w = 16, h = 8;
  std::vector<uint32_t> source(w * h), destination(w * h);
  // A fixed seed gives the same pixels on each run, so a failure can be repeated.
  uint32_t seed = 12345;
  // Drops the lowest eight bits, which repeat after short periods in a generator of this kind.
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  for (int i = 0; i < w * h; ++i) {
    const uint32_t a = next() & 0xFF;
    // Premultiplied colours may not exceed their alpha, so each random channel is scaled by it:
    // 200 at alpha 128 becomes 200 × 128 / 255 = 100.
    const uint32_t r = (next() & 0xFF) * a / 255, g = (next() & 0xFF) * a / 255, b = (next() & 0xFF) * a / 255;
    source[i] = (a << 24) | (r << 16) | (g << 8) | b;
    // The destination is opaque, and just its three colour channels are compared later.
    destination[i] = 0xFF000000u | (next() & 0xFFFFFF);
  }
  CRVControlRC rc;
  rc.SetSize(CRVSize<int>{w, h});
  ASSERT_NE(rc.GetDrawDC(), nullptr);
  Paint(rc, source);
  TestCanvas canvas(w, h);
  for (int i = 0; i < w * h; ++i) canvas.Set(i % w, i / w, destination[i]);
  CDC target;
  target.Attach(canvas.dc());
  RECT all{0, 0, w, h};
  // The constant alpha of 128 must match k = 128 / 255 in the script. For a source channel of 100
  // at alpha 128 over 200, the script computes 100 × 0.502 + 200 × (1 − 128 × 0.502 / 255) =
  // 199.8, rounded to 200.
  tagsRVMemoryRCBlend blend{3, 128};
  ASSERT_TRUE(rc.BlitBlended(&target, &all, &blend));
  target.Detach();

  lumira::test::TempDir dir;
  // On a little-endian machine each pixel's bytes lie in the order blue, green, red, alpha. That
  // is why the script takes column 3 as the alpha.
  std::string src(reinterpret_cast<const char*>(source.data()), source.size() * 4);
  std::string dst(reinterpret_cast<const char*>(destination.data()), destination.size() * 4);
  const std::string script =
      "import numpy as np, sys\n"
      "s = np.fromfile(sys.argv[1], dtype=np.uint8).reshape(-1, 4).astype(np.float64)\n"
      "d = np.fromfile(sys.argv[2], dtype=np.uint8).reshape(-1, 4).astype(np.float64)\n"
      "k = 128 / 255.0\n"
      "out = s[:, :3] * k + d[:, :3] * (1 - s[:, 3:4] * k / 255.0)\n"
      "print(' '.join(str(int(v)) for v in np.rint(out).reshape(-1)))\n";
  const std::string out = lumira::test::RunProgram(
      {"/usr/bin/python3", "-c", script, dir.write("s.raw", src), dir.write("d.raw", dst)}, &status);
  ASSERT_EQ(status, 0);
  std::istringstream values(out);
  int worst = 0;
  for (int i = 0; i < w * h; ++i)
    for (int c = 0; c < 3; ++c) {
      int expected = -1;
      values >> expected;
      // The script prints blue, green and red for each pixel, row by row, so c = 0 is the lowest
      // byte.
      const int actual = static_cast<int>((canvas.At(i % w, i / w) >> (8 * c)) & 0xFF);
      worst = std::max(worst, std::abs(actual - expected));
    }
  // One level of difference is allowed because the blend and the script may round differently.
  EXPECT_LE(worst, 1);
}

TEST(CRVControlRC, MaskModeHitTestsTheTransparentCorner) {
  CRVControlRC rc;
  rc.SetSize(CRVSize<int>{4, 4});
  EXPECT_TRUE(rc.HitTest(0, 0)) << "without a mask every point hits";
  rc.SetMaskEnabled(true);
  rc.BeginDraw(nullptr);
  ASSERT_NE(rc.GetDrawDC(), nullptr);
  rc.EndDraw();  // the mask is made from this first, empty picture ...
  // One value for each of the 4 × 4 pixels: opaque grey except for the transparent corner at index
  // 0.
  std::vector<uint32_t> pixels(16, 0xFF808080);
  pixels[0] = 0;
  Paint(rc, pixels);
  EXPECT_FALSE(rc.HitTest(3, 3)) << "... and not rebuilt for later pictures";

  // A change of size discards the old mask, so the next draw cycle builds a new one from its own
  // picture.
  rc.SetSize(CRVSize<int>{4, 5});
  rc.BeginDraw(nullptr);
  rc.GetDrawDC();
  pixels.resize(20, 0xFF808080);
  // Has to lie between GetDrawDC, which provides the bitmap, and EndDraw, which makes the mask
  // from what the bitmap then holds.
  Paint(rc, pixels);
  rc.EndDraw();
  EXPECT_FALSE(rc.HitTest(0, 0));
  EXPECT_TRUE(rc.HitTest(1, 0));
  EXPECT_TRUE(rc.HitTest(3, 4));
  // Once a mask exists, points outside it miss, unlike the context without a mask above, where
  // each point hits.
  EXPECT_FALSE(rc.HitTest(4, 0));
  EXPECT_FALSE(rc.HitTest(-1, 0));
}

TEST(CVisibilityMask, RowsArePaddedAndTheBitmapIsMadeOnce) {
  const struct {
    int width;
    // The width rounded up to the next multiple of 16: 16 stays 16, 20 becomes 32 and 33 becomes
    // 48.
    unsigned int stride;
  } cases[] = {{1, 16}, {16, 16}, {20, 32}, {32, 32}, {33, 48}};
  for (const auto& c : cases) {
    CRV_DIB dib;
    ASSERT_TRUE(dib.Create(c.width, 2, 24, 0));
    dib.Fill(RGB(10, 10, 10));
    CVisibilityMask mask;
    // The point names the pixel whose colour is the key. In this evenly filled picture each pixel
    // has that colour.
    ASSERT_TRUE(mask.BuildFromColorKey(dib, POINT{0, 0}));
    EXPECT_EQ(mask.GetStride(), c.stride) << c.width;
  }
  CVisibilityMask mask;
  CRV_DIB dib;
  ASSERT_TRUE(dib.Create(40, 3, 24, 0));
  ASSERT_TRUE(mask.BuildFromColorKey(dib, POINT{0, 0}));
  EXPECT_TRUE(mask.CreateMaskBitmap());
  // The second call returns false because the first has already made the bitmap.
  EXPECT_FALSE(mask.CreateMaskBitmap());
  // Halves the width from 40 to 20 and keeps the height. The stride follows the new width, 32 for
  // 20, and the padding beyond x 19 does not count as inside.
  mask.Scale(20, 3);
  EXPECT_EQ(mask.GetStride(), 32u);
  EXPECT_EQ(mask.GetWidth(), 20u);
  EXPECT_TRUE(mask.Contains(19, 2));
  EXPECT_FALSE(mask.Contains(20, 2));
}

// The rows fit a straight-line distance in RGB that must stay below 32, squared 1024. Three
// channels off by 18 give 972 and are kept, off by 19 give 1083 and are not; one channel off by 31
// gives 961, and off by 32 exactly 1024, which is already too far.
TEST(CVisibilityMask, ColourKeyKeepsColoursCloserThan32) {
  CRV_DIB dib;
  ASSERT_TRUE(dib.Create(5, 1, 24, 0));
  dib.Fill(RGB(100, 100, 100));
  const struct {
    int x;
    COLORREF colour;
    bool visible;
  } cases[] = {{1, RGB(118, 118, 118), true}, {2, RGB(132, 100, 100), false}, {4, RGB(131, 100, 100), true}, {3, RGB(119, 119, 119), false}};
  for (const auto& c : cases) {
    // A 24-bit row stores three bytes per pixel in the order blue, green, red, the reverse of a
    // COLORREF's byte order.
    BYTE* p = dib.GetRow(0) + c.x * 3;
    p[0] = GetBValue(c.colour);
    p[1] = GetGValue(c.colour);
    p[2] = GetRValue(c.colour);
  }
  CVisibilityMask mask;
  ASSERT_TRUE(mask.BuildFromColorKey(dib, POINT{0, 0}));
  // The key pixel is at distance 0 from itself, so it belongs to the visible part: the mask keeps
  // the key colour instead of cutting it out.
  EXPECT_TRUE(mask.Contains(0, 0));
  for (const auto& c : cases) EXPECT_EQ(mask.Contains(c.x, 0), c.visible) << c.x;
}

}  // namespace
