// Drawing thumbnails: the fitted rectangle, translucency through a layer,
// the frame and the faded raster, on a headless memory DC.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/mfc/CDC.h"
#include "thumbs/thumbnail/CDCLayer.h"
#include "thumbs/thumbnail/CThumbnail.h"
#include "thumbs/thumbnail/CThumbnailFrameSimple.h"
#include "ui/lists/CRasteredFadeBitmap.h"

namespace {

// A memory DC over a 300 × 300 bitmap, cleared to grey.
class Canvas {
 public:
  // The bitmap is made compatible with the screen DC, not with m_dc: a fresh memory DC holds a 1 x
  // 1 monochrome bitmap, and a bitmap made from it would have no colours to read back.
  Canvas() {
    m_screen = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    m_dc = CreateCompatibleDC(m_screen);
    m_bitmap = CreateCompatibleBitmap(m_screen, 300, 300);
    // The bitmap selected before is kept because GDI does not delete a bitmap while a DC holds it;
    // the destructor selects it back first.
    m_old = SelectObject(m_dc, m_bitmap);
    PatBlt(m_dc, 0, 0, 300, 300, WHITENESS);
    RECT all{0, 0, 300, 300};
    HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    FillRect(m_dc, &all, grey);
    DeleteObject(grey);
    m_cdc.Attach(m_dc);
  }
  ~Canvas() {
    // An MFC CDC deletes the DC still attached to it when it is destroyed, which happens after
    // this body. Detaching leaves m_dc to be deleted once, below.
    m_cdc.Detach();
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
    DeleteDC(m_screen);
  }
  CDC* dc() { return &m_cdc; }
  COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }

 private:
  HDC m_screen, m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_old;
  CDC m_cdc;
};

// A thumbnail of one colour.
void Fill(CThumbnail& t, int width, int height, BYTE r, BYTE g, BYTE b) {
  // A failed ASSERT returns from Fill only, which is why Fill returns void; the calling test goes
  // on.
  ASSERT_TRUE(t.Allocate(width, height, 24));
  // DIB rows are padded to a multiple of four bytes: 50 pixels take 150 bytes, and (150 + 3) & ~3
  // gives 152.
  const int stride = (width * 3 + 3) & ~3;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      BYTE* p = t.GetBits() + y * stride + x * 3;
      p[0] = b, p[1] = g, p[2] = r;
    }
}

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(CThumbnailDrawTest, FittedDrawingCentresThePicture) {
  struct Case {
    int w, h;
    RECT used;
  };
  // 200 x 100 halves to 100 x 50, and the 50 rows left over are split into 25 above and 25 below.
  // The 50 x 50 picture shows that fitting also enlarges.
  const Case cases[] = {{200, 100, {0, 25, 100, 75}}, {100, 200, {25, 0, 75, 100}}, {50, 50, {0, 0, 100, 100}}};
  for (const Case& c : cases) {
    Canvas canvas;
    CThumbnail t;
    t.AddRef();
    Fill(t, c.w, c.h, 200, 0, 0);
    RECT used{};
    t.DrawFitted(canvas.dc(), 0, 0, 100, 100, &used);
    EXPECT_TRUE(SameRect(used, c.used)) << c.w << "x" << c.h;
    EXPECT_EQ(canvas.At((c.used.left + c.used.right) / 2, (c.used.top + c.used.bottom) / 2), RGB(200, 0, 0));
    // Only the wide picture leaves a band above it; its pixel at (50, 24) must keep the canvas
    // grey.
    if (c.used.top > 0) {
      EXPECT_EQ(canvas.At(50, c.used.top - 1), RGB(128, 128, 128));
    }
    t.Free();
  }
}

TEST(CThumbnailDrawTest, EmptyThumbnailDrawsNothingButReportsTheRectangle) {
  Canvas canvas;
  CThumbnail t;
  t.AddRef();
  EXPECT_FALSE(t.DrawPart(canvas.dc(), 0, 0, 10, 10, 0, 0, 10, 10));
  RECT used{};
  t.DrawFitted(canvas.dc(), 5, 6, 10, 20, &used);
  // With no picture to fit, the whole box is reported: 5 + 10 = 15 and 6 + 20 = 26.
  EXPECT_TRUE(SameRect(used, RECT{5, 6, 15, 26}));
  EXPECT_EQ(canvas.At(8, 8), RGB(128, 128, 128));
}

TEST(CThumbnailDrawTest, TranslucentDrawingBlendsAndReportsTheSameRectangle) {
  for (BYTE alpha : {BYTE{255}, BYTE{128}}) {
    SCOPED_TRACE(static_cast<int>(alpha));
    Canvas canvas;
    CThumbnail t;
    t.AddRef();
    Fill(t, 200, 100, 0, 0, 255);
    const RECT cell{100, 100, 200, 200};
    RECT used{};
    t.DrawStretched(canvas.dc(), &cell, &used, alpha, FALSE, nullptr);
    // The picture shrinks to 100 x 50 and is centred in the cell, so it starts 25 rows below 100.
    EXPECT_TRUE(SameRect(used, RECT{100, 125, 200, 175}));
    const COLORREF middle = canvas.At(150, 150);
    if (alpha == 255) {
      EXPECT_EQ(middle, RGB(0, 0, 255));
    } else {
      // Blue over grey at 128/255 is 128 + 63 = 191. The picture has no red, so only the grey's
      // share of 127/255 stays, 63. The tolerance of 2 allows for rounding.
      EXPECT_NEAR(GetBValue(middle), 128 + (255 - 128) * 128 / 255, 2);
      EXPECT_NEAR(GetRValue(middle), 128 * 127 / 255, 2);
    }
    EXPECT_EQ(canvas.At(150, 110), RGB(128, 128, 128));  // above the picture: untouched
    t.Free();
  }
}

TEST(CThumbnailDrawTest, FrameSurroundsThePictureAndWidensTheUsedRectangle) {
  Canvas canvas;
  CThumbnail t;
  t.AddRef();
  Fill(t, 50, 50, 0, 200, 0);
  CThumbnailFrameSimple frame(1, RGB(0, 0, 0));
  const RECT cell{0, 0, 102, 102};
  RECT used{};
  t.DrawStretched(canvas.dc(), &cell, &used, 255, FALSE, &frame);
  // The used rectangle includes the outermost pixels, though the frame leaves them grey: column 0
  // is background, column 1 the black line.
  EXPECT_TRUE(SameRect(used, cell));
  EXPECT_EQ(canvas.At(1, 50), RGB(0, 0, 0));  // the outline along the picture's left edge
  EXPECT_EQ(canvas.At(50, 1), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(50, 50), RGB(0, 200, 0));  // the picture inside
  EXPECT_EQ(canvas.At(0, 50), RGB(128, 128, 128));
  t.Free();
}

TEST(CThumbnailDrawTest, FadedDrawingWhitensEverySecondPixel) {
  Canvas canvas;
  CThumbnail t;
  t.AddRef();
  Fill(t, 20, 20, 10, 20, 30);
  t.Draw(canvas.dc(), 10, 10, 20, 20, 0, 0, TRUE);
  const COLORREF a = canvas.At(10, 10), b = canvas.At(11, 10), c = canvas.At(10, 11), d = canvas.At(11, 11);
  EXPECT_NE(a, b);
  EXPECT_EQ(a, d);
  EXPECT_EQ(b, c);
  // Which diagonal turns white is left open. The checks above only fix the chequered pattern:
  // equal along the diagonals, different between neighbours.
  EXPECT_TRUE((a == RGB(255, 255, 255) && b == RGB(10, 20, 30)) || (b == RGB(255, 255, 255) && a == RGB(10, 20, 30)));
  t.Free();
}

TEST(CThumbnailDrawTest, FadeRasterOnlyGrows) {
  CRasteredFadeBitmap raster;
  struct Step {
    int w, h, size;
  };
  // One raster goes through all the steps, so their order matters: 150 after 100 gives 200, and
  // the smaller request that follows keeps 200.
  for (const Step& s : {Step{100, 40, 100}, Step{150, 10, 200}, Step{50, 50, 200}}) {
    ASSERT_TRUE(raster.EnsureRaster(s.w, s.h));
    EXPECT_EQ(raster.GetWidth(), s.size);
    EXPECT_EQ(raster.Mask().GetWidth(), s.size);
  }
}

TEST(CThumbnailDrawTest, LayerCopiesAndBlendsBack) {
  Canvas canvas;
  HDC dc = canvas.dc()->GetSafeHdc();
  const RECT part{10, 10, 30, 30};
  CDCLayer layer(dc, part, TRUE);
  ASSERT_NE(layer.GetDC(), nullptr);
  // The layer has its own origin: its (5, 5) is the canvas pixel (15, 15).
  EXPECT_EQ(GetPixel(layer.GetDC(), 5, 5), RGB(128, 128, 128));
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  const RECT all{0, 0, 20, 20};
  FillRect(layer.GetDC(), &all, red);
  DeleteObject(red);
  ASSERT_TRUE(layer.DrawTo(dc, RECT{50, 50, 70, 70}, 255));
  EXPECT_EQ(canvas.At(60, 60), RGB(255, 0, 0));
  // Filling the layer leaves the area it was copied from alone; only DrawTo writes to the canvas.
  EXPECT_EQ(canvas.At(20, 20), RGB(128, 128, 128));
}

TEST(CThumbnailDrawTest, LayerSurfaceIsMadeReplacedAndLetGo) {
  Canvas canvas;
  HDC dc = canvas.dc()->GetSafeHdc();
  CDCLayer layer;
  EXPECT_FALSE(layer.DrawTo(dc, RECT{0, 0, 10, 10}, 255)) << "an empty layer draws nothing";
  struct Step {
    HDC dc;
    int width, height;
    BOOL answer;
    int keptWidth;
    const char* what;
  };
  // The steps share one layer, so each row builds on the surface left by the row before it.
  const Step steps[] = {
      {nullptr, 10, 10, FALSE, 0, "no DC: nothing is made"},
      {dc, 12, 8, TRUE, 12, "a surface of 12 x 8"},
      {dc, 0, 8, TRUE, 12, "a width of 0 keeps the surface held"},
      {dc, 20, -1, TRUE, 12, "so does a negative height"},
      {dc, 30, 20, TRUE, 30, "a new size replaces it"},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(layer.Create(step.dc, step.width, step.height), step.answer) << step.what;
    EXPECT_EQ(layer.GetWidth(), step.keptWidth) << step.what;
  }
  // Capture also fits the surface to the rectangle: the width goes from 30 to 10, as checked after
  // the release.
  EXPECT_TRUE(layer.Capture(dc, RECT{10, 10, 20, 20}, TRUE));
  EXPECT_EQ(GetPixel(layer.GetDC(), 3, 3), RGB(128, 128, 128)) << "the capture copied the target";
  layer.Release();
  EXPECT_EQ(layer.GetDC(), nullptr);
  EXPECT_EQ(layer.GetWidth(), 10) << "the size stays after the release";
  // Create answers whether a surface is held: an empty size gave TRUE in the steps above, but
  // gives FALSE once the surface is released.
  EXPECT_FALSE(layer.Create(dc, 0, 0)) << "nothing held any more";
}

}  // namespace
