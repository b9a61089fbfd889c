/*
 * Checks the render target against GDI itself. Extents and descents are compared with values
 * measured directly on the same device context, and drawn pixels with a second canvas painted by
 * TextOut. The calls that pass 1024 measure, while those that pass 0 draw into the rectangle
 * given. Expected sizes are computed at run time, so they hold for whichever fonts GDI picks.
 */
#include "gfx/markup/GDIRenderTarget.h"

#include <string>

#include <gtest/gtest.h>

#include "gfx/markup/FontFormat.h"
#include "tests/gfx/markup/MarkupTestSupport.h"

namespace {

using markup_test::Canvas;

FontFormat Font(const char* face, int height) {
  FontFormat format;
  format.faceName = face;
  format.height = height;
  return format;
}

// The same text measured directly through the drawing layer.
SIZE DirectExtent(HDC dc, const std::string& text, const FontFormat& format, int* descent) {
  // Zeroing matters beyond the unset fields: string::copy writes no terminator, so the zero bytes
  // already there end the face name. Copying at most LF_FACESIZE - 1 characters leaves room for
  // one.
  LOGFONT lf{};
  lf.lfHeight = format.height;
  lf.lfWeight = format.weight;
  lf.lfCharSet = format.charSet;
  lf.lfQuality = format.quality;
  format.faceName.copy(lf.lfFaceName, LF_FACESIZE - 1);
  HFONT font = CreateFontIndirect(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
  // Reads the font currently selected, so it has to come before the old one is put back.
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  *descent = tm.tmDescent;
  // A font must not be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(dc, old);
  DeleteObject(font);
  return size;
}

TEST(GDIRenderTarget, MeasuringGivesTheExtentAndDescentOfTheFont) {
  Canvas canvas(300, 100);
  GDIRenderTarget target(canvas.dc());
  // "R&D" checks that the ampersand counts as a character in the width. To GDI a negative height
  // such as -30 means character height, a positive one cell height.
  const struct {
    const char* text;
    FontFormat format;
  } cases[] = {
      {"Hello, world", Font("Arial", 16)},
      {"R&D", Font("Arial", 16)},
      {"Large", Font("Liberation Serif", -30)},
      {"no face", Font("", 20)},
  };
  for (const auto& c : cases) {
    SIZE size{};
    // No font here should give a descent of -1, so an output that was never written is noticed.
    int descent = -1;
    const SIZE returned = target.DrawString(size, c.text, c.format, RECT{0, 0, 0, 0}, descent, 1024);
    int directDescent = 0;
    const SIZE direct = DirectExtent(canvas.dc(), c.text, c.format, &directDescent);
    EXPECT_EQ(size.cx, direct.cx) << c.text;
    EXPECT_EQ(size.cy, direct.cy) << c.text;
    EXPECT_EQ(returned.cx, size.cx) << c.text;
    EXPECT_EQ(descent, directDescent) << c.text;
    EXPECT_GT(size.cx, 0) << c.text;
    EXPECT_GT(descent, 0) << c.text;
  }
}

TEST(GDIRenderTarget, DrawingReturnsTheExtentOfTheRectangleGiven) {
  Canvas canvas(300, 100);
  GDIRenderTarget target(canvas.dc());
  SIZE size{};
  int descent = 0;
  // The size comes from the box, not from the text: 110 - 10 = 100 and 45 - 20 = 25, much wider
  // than one "x".
  target.DrawString(size, "x", Font("Arial", 16), RECT{10, 20, 110, 45}, descent, 0);
  EXPECT_EQ(size.cx, 100);
  EXPECT_EQ(size.cy, 25);
  EXPECT_EQ(GetBkMode(canvas.dc()), TRANSPARENT) << "left transparent for the caller";
}

TEST(GDIRenderTarget, AmpersandIsDrawnAsItselfInTheFormatsColour) {
  // Both canvases have the same size and start out white, so they can be compared pixel by pixel.
  Canvas drawn(200, 60), reference(200, 60);
  GDIRenderTarget target(drawn.dc());
  FontFormat format = Font("Liberation Sans", 40);
  format.weight = 700;
  format.SetColor(200, 0, 0);
  SIZE size{};
  int descent = 0;
  target.DrawString(size, "I&J", format, RECT{5, 5, 195, 55}, descent, 0);

  // TextOut knows no prefixes: the same pixels mean the ampersand was drawn
  // and no letter underlined.
  LOGFONT lf{};
  // These fields have to agree with the format above. Charset and quality are not set there, so 1
  // and 5 have to follow FontFormat's defaults.
  lf.lfHeight = 40;
  lf.lfWeight = 700;
  lf.lfCharSet = 1;
  lf.lfQuality = 5;
  std::string("Liberation Sans").copy(lf.lfFaceName, LF_FACESIZE - 1);
  HFONT font = CreateFontIndirect(&lf);
  HGDIOBJ old = SelectObject(reference.dc(), font);
  SetBkMode(reference.dc(), TRANSPARENT);
  SetTextColor(reference.dc(), RGB(200, 0, 0));
  // Starts at 5, 5, the top left corner of the rectangle used above, so the glyphs should land on
  // the same pixels.
  TextOut(reference.dc(), 5, 5, "I&J", 3);
  SelectObject(reference.dc(), old);
  DeleteObject(font);

  int differing = 0, textColoured = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) {
      const COLORREF a = GetPixel(drawn.dc(), x, y);
      differing += a != GetPixel(reference.dc(), x, y);
      // Counts exact matches only, so blended edge pixels are left out. The count also guards the
      // comparison: two blank canvases would differ in 0 pixels too.
      textColoured += a == RGB(200, 0, 0);
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(textColoured, 20) << "solid strokes take the format's colour";
}

TEST(GDIRenderTarget, FillRectangleFillsAndWithoutAContextDoesNothing) {
  Canvas canvas(20, 20);
  GDIRenderTarget target(canvas.dc());
  const BYTE green[3] = {0, 128, 0};
  // Right and bottom are exclusive: with 7 and 9 the last filled pixel is 6, 8, while 7, 8 and 6,
  // 9 stay white.
  target.FillRectangle(2, 3, 7, 9, green);
  EXPECT_EQ(GetPixel(canvas.dc(), 2, 3), RGB(0, 128, 0));
  EXPECT_EQ(GetPixel(canvas.dc(), 6, 8), RGB(0, 128, 0));
  EXPECT_EQ(GetPixel(canvas.dc(), 7, 8), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(canvas.dc(), 6, 9), RGB(255, 255, 255));
  EXPECT_EQ(GetBkColor(canvas.dc()), RGB(0, 128, 0));

  GDIRenderTarget none(nullptr);
  none.FillRectangle(0, 0, 5, 5, green);
  // Starts at 1, 1 so that the zeros below prove DrawString reset the size even without a context.
  SIZE size{1, 1};
  int descent = 0;
  none.DrawString(size, "x", Font("Arial", 16), RECT{0, 0, 0, 0}, descent, 1024);
  EXPECT_EQ(size.cx, 0);
  EXPECT_EQ(size.cy, 0);
}

}  // namespace
