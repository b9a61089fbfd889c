// Pictures drawn onto device contexts, and drawing layers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/dib/CRVDCLayer.h"
#include "gfx/dib/CRV_DIB.h"
#include "gfx/dib/IRVMemoryRC.h"
#include "gfx/draw/tagsRVGUIGenericOptions.h"
#include "platform/gdi/Gdi.h"
#include "tests/gfx/dib/TestCanvas.h"

namespace {

using gfx_test::Canvas;

void Put(CRV_DIB& dib, int x, int y, COLORREF c) {
  BYTE* p = dib.GetRow(y) + x * 3;
  p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c);
}

TEST(DibDrawTest, DrawPutsTheTopRowAtY) {
  CRV_DIB dib;
  ASSERT_TRUE(dib.Create(2, 2, 24, 0));
  Put(dib, 1, 0, RGB(1, 2, 3));
  Canvas canvas(4, 4);
  // Row 0 is the top row of the picture, so (1, 0) drawn at (1, 1) must appear at (2, 1), not one
  // row lower.
  dib.Draw(canvas.dc(), 1, 1);
  EXPECT_EQ(canvas.At(2, 1), RGB(1, 2, 3));
}

TEST(DibDrawTest, ColourKeyedDrawingLeavesThePictureUnchangedOnBothPaths) {
  CRV_DIB dib;
  ASSERT_TRUE(dib.Create(3, 1, 24, 0));
  Put(dib, 0, 0, RGB(255, 0, 255));
  Put(dib, 1, 0, RGB(250, 0, 255));  // distance 25 from the key
  Put(dib, 2, 0, RGB(9, 9, 9));
  // Taken over the full stride of 12 bytes, so a drawing path that marks pixels in the picture's
  // own memory and does not restore them is noticed.
  std::vector<BYTE> before(dib.GetBits(), dib.GetBits() + dib.GetStride());
  for (const int tolerance : {0, 30}) {
    std::vector<COLORREF> results[2];
    for (const bool perPixel : {false, true}) {
      Canvas canvas(3, 1, RGB(7, 7, 7));
      // The distance is 25, so tolerance 30 leaves out the second pixel and 0 draws it; the exact
      // key is left out in both cases. The same picture runs through both paths, whose results
      // must agree.
      dib.DrawColorKeyed(canvas.dc(), 0, 0, 0xFF00FF, tolerance, perPixel);
      for (int x = 0; x < 3; ++x) results[perPixel].push_back(canvas.At(x, 0));
      EXPECT_EQ(0, std::memcmp(before.data(), dib.GetBits(), before.size())) << "the picture itself is untouched";
    }
    EXPECT_EQ(results[0], results[1]) << tolerance;
    EXPECT_EQ(results[0][0], RGB(7, 7, 7));
    EXPECT_EQ(results[0][1], tolerance ? RGB(7, 7, 7) : RGB(250, 0, 255));
    EXPECT_EQ(results[0][2], RGB(9, 9, 9));
  }
}

TEST(DibDrawTest, KeyedPartAlphaAndDesaturatedDrawing) {
  CRV_DIB dib;
  ASSERT_TRUE(dib.Create(2, 2, 24, 0));
  Put(dib, 0, 0, RGB(255, 255, 255));
  Put(dib, 1, 0, RGB(255, 0, 255));
  Put(dib, 0, 1, RGB(30, 60, 90));
  Put(dib, 1, 1, RGB(10, 20, 30));
  {
    Canvas canvas(4, 4);
    // The source position comes before the size here, and source y counts from the bottom, so y =
    // 0 fetches stored row 1.
    dib.DrawKeyedPart(canvas.dc(), 0, 0, 0, 0, 2, 1, 0xFF00FF);  // the bottom row
    EXPECT_EQ(canvas.At(0, 0), RGB(30, 60, 90));
    EXPECT_EQ(canvas.At(1, 0), RGB(10, 20, 30));
    EXPECT_EQ(canvas.At(0, 1), 0u);
    dib.DrawKeyedPart(canvas.dc(), 0, 0, 1, 1, 2, 1, 0xFF00FF);  // past the picture: nothing
  }
  {
    Canvas canvas(2, 2);
    // Over black, white at 128 comes out as 127, which is 255 * 128 / 256 rounded down. At 255 the
    // colours must arrive in full: 10 stays 10, where 10 * 255 / 256 would give 9.
    dib.DrawKeyedAlpha(canvas.dc(), 0, 0, 0xFF00FF, 128);
    EXPECT_EQ(canvas.At(0, 0), RGB(127, 127, 127));
    EXPECT_EQ(canvas.At(1, 0), 0u);
    dib.DrawKeyedAlpha(canvas.dc(), 0, 0, 0xFF00FF, 255);
    EXPECT_EQ(canvas.At(1, 1), RGB(10, 20, 30));
    EXPECT_EQ(canvas.At(1, 0), 0u);
  }
  {
    Canvas canvas(2, 2);
    // -1 is a special value: full grey, here the mean of 30, 60 and 90. 0 leaves the colours
    // alone. The draws in this block cover the whole canvas, so they do not add up.
    dib.DrawDesaturated(canvas.dc(), 0, 0, -1.0f);
    EXPECT_EQ(canvas.At(0, 1), RGB(60, 60, 60));
    dib.DrawDesaturated(canvas.dc(), 0, 0, 0.0f);
    EXPECT_EQ(canvas.At(0, 1), RGB(30, 60, 90));
    // Between -1 and 0 the channels move away from grey and stop at 0 and 255.
    dib.DrawDesaturated(canvas.dc(), 0, 0, -0.5f);
    // For -0.5 the distance from the mean doubles. Magenta has the mean 170, so 255 would become
    // 340 and 0 would become -170, and the limits keep it magenta; around 60, 30 becomes 0 and 90
    // becomes 120.
    EXPECT_EQ(canvas.At(1, 0), RGB(255, 0, 255));
    EXPECT_EQ(canvas.At(0, 1), RGB(0, 60, 120));
  }
}

TEST(DibDrawTest, PremultipliedPicturesAreAlwaysBlended) {
  CRV_DIB dib;
  ASSERT_TRUE(dib.Create(1, 1, 32, 0));
  BYTE* p = dib.GetBits();
  p[0] = 0, p[1] = 0, p[2] = 255, p[3] = 128;
  Canvas canvas(1, 1, RGB(0, 0, 200));
  dib.AlphaDraw(canvas.dc(), 0, 0, 1, 1, 0, 0, 1, 1, 255);
  EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 200)) << "a plain picture is not alpha-drawn";
  ASSERT_TRUE(dib.Premultiply());
  // The raster operation gives way to blending once the picture is premultiplied. An XOR would
  // leave blue at 200; blending keeps 127/255 of it, about 99, and adds the stored red of 128.
  dib.Draw(canvas.dc(), 0, 0, SRCINVERT);
  const COLORREF c = canvas.At(0, 0);
  EXPECT_NEAR(GetRValue(c), 128, 1);
  EXPECT_NEAR(GetBValue(c), 200 * 127 / 255, 1);
}

TEST(DibDrawTest, LayerMergesAndCopies) {
  Canvas screen(4, 4, RGB(100, 100, 100));
  const RECT area{0, 0, 4, 4};
  // true copies the target's present pixels into the new layer, so base starts out grey and not
  // blank.
  CRVDCLayer base(screen.dc(), area, true);
  CRVDCLayer top(screen.dc(), area, false);
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(top.GetSafeHdc(), &area, white);
  DeleteObject(white);
  top.SetAlpha(128);
  base.SetAlpha(0);
  // base keeps what was merged, so the order counts: nothing at alpha 0, then 255 * 128 / 255 +
  // 100 * 127 / 255, about 178, then plain white.
  base.MergeLayer(top);
  HDC target = screen.dc();
  ASSERT_TRUE(base.BlitTo(&target, &area));
  EXPECT_EQ(screen.At(1, 1), RGB(100, 100, 100)) << "a receiving layer of alpha 0 takes nothing";
  base.SetAlpha(255);
  base.MergeLayer(top);
  base.BlitTo(&target, &area);
  EXPECT_NEAR(GetRValue(screen.At(1, 1)), 178, 1);
  top.SetAlpha(255);
  base.MergeLayer(top);
  base.BlitTo(&target, &area);
  EXPECT_EQ(screen.At(3, 3), RGB(255, 255, 255)) << "an opaque layer is a plain copy";
  EXPECT_FALSE(base.BlitTo(&target, nullptr));

  // A layer without a device context can be copied and gives another empty one; copying a live
  // layer must create a device context of its own, so that drawing on one does not show in the
  // other.
  CRVDCLayer never;
  CRVDCLayer copy(never);
  EXPECT_FALSE(copy.IsValid());
  EXPECT_EQ(copy.GetSafeHdc(), nullptr);
  CRVDCLayer deep(base);
  EXPECT_TRUE(deep.IsValid());
  EXPECT_NE(deep.GetSafeHdc(), base.GetSafeHdc());
  CRV_DIB picture;
  ASSERT_TRUE(deep.CopyToDIB(picture, 24));
  EXPECT_EQ(picture.GetPixelColor({2, 2}), 0xFFFFFFu);
}

TEST(DibDrawTest, LayerMergedAtAnOffsetLeavesItsMagentaOut) {
  Canvas screen(6, 6, RGB(100, 100, 100));
  CRVDCLayer base(screen.dc(), RECT{0, 0, 6, 6}, true);
  CRVDCLayer top(screen.dc(), RECT{0, 0, 2, 2}, false);
  const RECT all{0, 0, 2, 2};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(top.GetSafeHdc(), &all, white);
  DeleteObject(white);
  SetPixel(top.GetSafeHdc(), 1, 1, RGB(255, 0, 255));
  // The offset puts the layer at columns 3 and 4, rows 2 and 3, and its magenta pixel (1, 1) at
  // (4, 3). The alpha of 128 checks that the key is also left out when the layer is blended, not
  // just copied.
  top.SetOffset(3, 2);
  top.SetAlpha(128);
  base.MergeLayer(top);
  HDC target = screen.dc();
  const RECT area{0, 0, 6, 6};
  ASSERT_TRUE(base.BlitTo(&target, &area));
  EXPECT_NEAR(GetRValue(screen.At(3, 2)), 178, 1) << "white at half opacity";
  EXPECT_EQ(screen.At(4, 3), RGB(100, 100, 100)) << "magenta shows the layer below";
  EXPECT_EQ(screen.At(2, 2), RGB(100, 100, 100)) << "outside the merged layer";
  EXPECT_EQ(screen.At(5, 4), RGB(100, 100, 100));
}

TEST(DibDrawTest, BitmapWriterKeepsTheAspectAndCutsWhatDoesNotFit) {
  CRV_DIB dib;
  ASSERT_TRUE(dib.Create(200, 200, 24, 0));
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) Put(dib, x, y, y < 100 ? RGB(255, 0, 0) : RGB(0, 0, 255));
  HBITMAP bitmap = nullptr;
  // The scale follows the width: 200 x 200 becomes 100 x 100, of which the upper 50 rows fit.
  // Fitting the height instead would give 50 x 50 with green beside it, and blue further down.
  ASSERT_TRUE(dib.WriteToBitmapHandle(bitmap, 100, 50, RGB(0, 255, 0)));
  CRV_DIB read;
  ASSERT_TRUE(read.LoadFromBitmapHandle(bitmap));
  // ConvertBitDepth refuses a picture that already has the depth, so this also requires the loaded
  // bitmap to be other than 24-bit.
  ASSERT_TRUE(read.ConvertBitDepth(24));
  EXPECT_EQ(read.GetWidth(), 100);
  EXPECT_EQ(read.GetHeight(), 50);
  // Drawn 100 × 100: the upper half of the picture fills the bitmap.
  for (const POINT p : {POINT{0, 0}, POINT{99, 0}, POINT{50, 45}, POINT{99, 49}})
    EXPECT_EQ(read.GetPixelColor(p), RGB(255, 0, 0)) << p.x << ", " << p.y;
  DeleteObject(bitmap);
}

TEST(DibDrawTest, LayerFromAHeaderAndKeyedCopyBetweenLayers) {
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  header.bmiHeader.biWidth = 3;
  header.bmiHeader.biHeight = 2;
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 32;
  Canvas screen(4, 4, RGB(100, 100, 100));
  const CRVDCLayer section(screen.dc(), &header);
  EXPECT_TRUE(section.IsValid());
  EXPECT_NE(section.GetSafeHdc(), nullptr);
  EXPECT_EQ(section.GetAlpha(), 255);
  EXPECT_EQ(section.GetRect().right, 3);
  EXPECT_EQ(section.GetRect().bottom, 2);
  const CRVDCLayer none(screen.dc(), static_cast<const BITMAPINFO*>(nullptr));
  EXPECT_FALSE(none.IsValid());

  const RECT area{0, 0, 4, 4};
  CRVDCLayer base(screen.dc(), area, true);
  CRVDCLayer top(screen.dc(), area, false);
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(top.GetSafeHdc(), &area, white);
  DeleteObject(white);
  SetPixel(top.GetSafeHdc(), 2, 1, RGB(255, 0, 255));
  base.TransparentCopyFrom(top);
  HDC target = screen.dc();
  ASSERT_TRUE(base.BlitTo(&target, &area));
  EXPECT_EQ(screen.At(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(screen.At(3, 3), RGB(255, 255, 255));
  EXPECT_EQ(screen.At(2, 1), RGB(100, 100, 100)) << "magenta leaves the receiving layer's pixel";
  CRVDCLayer never;
  base.TransparentCopyFrom(never);
  base.BlitTo(&target, &area);
  EXPECT_EQ(screen.At(2, 1), RGB(100, 100, 100)) << "an empty layer copies nothing";
}

// A render context over a test canvas that remembers what it was told.
class CanvasContext : public IRVMemoryRC {
 public:
  // The handle is only lent to m_dc. The destructor takes it back out, so that destroying m_dc
  // does not delete a device context the canvas still uses. The canvas must outlive this object.
  explicit CanvasContext(Canvas& canvas) : m_canvas(canvas) { m_dc.Attach(m_canvas.dc()); }
  ~CanvasContext() override { m_dc.Detach(); }
  void BeginDraw(CDC*) override {}
  void EndDraw() override {}
  bool BlitBlended(CDC*, RECT*, tagsRVMemoryRCBlend*) override { return false; }
  bool Blit(CDC*, RECT*, int) override { return false; }
  CDC* GetDrawDC() override { return &m_dc; }
  bool IsBuffered() override { return true; }
  // Keeps one entry per call, in call order; IsMaskEnabled reads the last one and says false
  // before the first call.
  void SetMaskEnabled(bool premultiplied) override { told.push_back(premultiplied); }
  bool IsMaskEnabled() override { return !told.empty() && told.back(); }
  std::vector<bool> told;

 private:
  Canvas& m_canvas;
  CDC m_dc;
};

TEST(DibDrawTest, RenderContextsLearnWhetherTheContentIsPremultiplied) {
  CRV_DIB plain;
  ASSERT_TRUE(plain.Create(2, 2, 24, 0));
  plain.Fill(RGB(10, 20, 30));
  CRV_DIB blended;
  ASSERT_TRUE(blended.Create(2, 2, 32, 0));
  std::memset(blended.GetBits(), 255, blended.GetStride() * 2);
  ASSERT_TRUE(blended.Premultiply());

  Canvas canvas(6, 6, RGB(100, 100, 100));
  CanvasContext context(canvas);
  plain.DrawToRenderContext(context, 1, 1);
  EXPECT_EQ(canvas.At(2, 2), RGB(10, 20, 30));
  EXPECT_EQ(canvas.At(3, 3), RGB(100, 100, 100));
  blended.DrawToRenderContext(context, 3, 3);
  EXPECT_EQ(canvas.At(4, 4), RGB(255, 255, 255));
  tagsRVGUIGenericOptions options;
  // Without borders the centre is the whole picture, so the stretch reaches the last pixel (5, 5).
  options.borders = RECT{0, 0, 0, 0};
  options.center = RVDIB_IMG_STRETCH;
  plain.DrawGenericToRenderContext(context, RECT{0, 4, 6, 6}, options);
  EXPECT_EQ(canvas.At(5, 5), RGB(10, 20, 30)) << "stretched over the whole target";
  // The third entry matters: a plain picture drawn after a premultiplied one has to switch the
  // setting back off.
  EXPECT_EQ(context.told, (std::vector<bool>{false, true, false}));
}

// A 3 × 2 picture whose every pixel has its own colour, magenta at (1, 0).
CRV_DIB SmallPicture() {
  CRV_DIB dib;
  dib.Create(3, 2, 24, 0);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) Put(dib, x, y, RGB(40 * x + 10, 40 * y + 20, 50));
  // Written last, as the loop would overwrite it. SmallAt repeats these colours and has to change
  // along with them.
  Put(dib, 1, 0, RGB(255, 0, 255));
  return dib;
}

COLORREF SmallAt(int x, int y) { return x == 1 && y == 0 ? RGB(255, 0, 255) : RGB(40 * x + 10, 40 * y + 20, 50); }

TEST(DibDrawTest, PartsSkippedMagentaAndStretchedCopies) {
  const CRV_DIB picture = SmallPicture();
  constexpr COLORREF grey = RGB(100, 100, 100);
  Canvas canvas(6, 6, grey);
  picture.DrawSkipMagenta(canvas.dc(), 1, 1);
  EXPECT_EQ(canvas.At(1, 1), SmallAt(0, 0));
  EXPECT_EQ(canvas.At(2, 1), grey) << "magenta is skipped";
  EXPECT_EQ(canvas.At(3, 2), SmallAt(2, 1));
  EXPECT_EQ(canvas.At(4, 2), grey);

  Canvas part(4, 4, grey);
  // Here the size, 2 x 1, comes before the source position (1, 0), the reverse of DrawKeyedPart.
  picture.DrawPart(part.dc(), 0, 0, 2, 1, 1, 0);
  EXPECT_EQ(part.At(0, 0), SmallAt(1, 1)) << "source y 0 is the bottom row";
  EXPECT_EQ(part.At(1, 0), SmallAt(2, 1));
  EXPECT_EQ(part.At(2, 0), grey);
  EXPECT_EQ(part.At(0, 1), grey);

  CRV_DIB uniform;
  ASSERT_TRUE(uniform.Create(3, 2, 24, 0));
  uniform.Fill(RGB(10, 20, 30));
  Canvas stretched(8, 8, grey);
  // One colour keeps smoothing out of the result, so only the extent counts: columns 1 to 6 and
  // rows 1 to 4.
  uniform.StretchDraw(stretched.dc(), 1, 1, 6, 4, 0, 0, 3, 2);
  EXPECT_EQ(stretched.At(1, 1), RGB(10, 20, 30));
  EXPECT_EQ(stretched.At(6, 4), RGB(10, 20, 30));
  EXPECT_EQ(stretched.At(7, 4), grey);
  EXPECT_EQ(stretched.At(6, 5), grey);
}

TEST(DibDrawTest, LayersMadeFromPicturesAndRecreated) {
  const CRV_DIB picture = SmallPicture();
  constexpr COLORREF grey = RGB(100, 100, 100);
  Canvas screen(4, 4, grey);
  HDC target = screen.dc();
  const RECT small{0, 0, 3, 2};

  CRVDCLayer plain(screen.dc(), picture, static_cast<BYTE>(77));
  EXPECT_TRUE(plain.IsValid());
  EXPECT_EQ(plain.GetAlpha(), 77);
  EXPECT_EQ(plain.GetRect().right, 3);
  EXPECT_EQ(plain.GetRect().bottom, 2);
  // The blit takes no notice of the alpha of 77, and magenta is copied like the other colours. It
  // also leaves the picture in the corner of screen, which Recreate copies in below.
  ASSERT_TRUE(plain.BlitTo(&target, &small));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(screen.At(x, y), SmallAt(x, y)) << x << "," << y;

  Canvas keyedScreen(4, 4, grey);
  HDC keyedTarget = keyedScreen.dc();
  CRVDCLayer keyed(screen.dc(), picture, CRVDCLayer::Keyed{});
  EXPECT_EQ(keyed.GetAlpha(), 255);
  ASSERT_TRUE(keyed.BlitTo(&keyedTarget, &small));
  EXPECT_NE(keyedScreen.At(1, 0), RGB(255, 0, 255)) << "the key colour is left out";
  EXPECT_EQ(keyedScreen.At(2, 1), SmallAt(2, 1));
  EXPECT_EQ(picture.GetPixelColor({1, 0}), 0xFF00FFu) << "the picture stays as it was";

  // true copies the 4 x 4 target into the layer: grey 100 at (3, 3) and, at (0, 0), the picture
  // pixel blitted to screen earlier.
  plain.Recreate(screen.dc(), RECT{0, 0, 4, 4}, 9, true);
  EXPECT_TRUE(plain.IsValid());
  EXPECT_EQ(plain.GetAlpha(), 9);
  EXPECT_EQ(plain.GetRect().right, 4);
  CRV_DIB copied;
  ASSERT_TRUE(plain.CopyToDIB(copied, 24));
  EXPECT_EQ(copied.GetPixelColor({3, 3}), 0x646464u) << "the target was copied in";
  EXPECT_EQ(copied.GetPixelColor({0, 0}), 0x32140Au) << "(10, 20, 50) read back as B, G, R";
  // This form takes no alpha and sets it to 255, replacing the 9 from before.
  plain.RecreateWithCopy(screen.dc(), RECT{0, 0, 2, 2});
  EXPECT_EQ(plain.GetAlpha(), 255);
  EXPECT_TRUE(plain.Release());
  EXPECT_FALSE(plain.IsValid());
  EXPECT_FALSE(plain.BlitTo(&target, &small));
}

}  // namespace
