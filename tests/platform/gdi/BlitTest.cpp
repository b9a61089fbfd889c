/*
 * Checks the drawing calls by painting small canvases and comparing pixels, exactly where the
 * result is exact and within a small tolerance where a filter or blend rounds. Most tests follow
 * one path: make a source and a destination, select the objects or modes needed, make the call,
 * then read pixels inside and often just outside the target. Pixels read from the surfaces hold
 * red in bits 16 to 23, while RGB() puts red in the lowest byte, so expected values look reversed
 * beside the colours passed in. Objects are selected out of a device context before they are
 * deleted, because a selected object is not deleted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "tests/platform/gdi/GdiTestSupport.h"

using lumira::test::Header32;
using lumira::test::TestCanvas;

namespace {

TEST(BlitTest, RasterOperationsGiveExactPixels) {
  // kPat is the brush colour RGB(0x12, 0x34, 0x56) as it appears in a pixel. The bits of the three
  // values overlap in part, so the operations give different results.
  constexpr uint32_t kSrc = 0x00F0A050, kDst = 0x003C5A0F, kPat = 0x00123456;
  struct Case {
    const char* what;
    DWORD rop;
    // All 32 bits count, the unused top byte too: inverting 0x00F0A050 must give 0xFF0F5FAF.
    uint32_t expected;
  } cases[] = {
      {"SRCCOPY copies the source", SRCCOPY, kSrc},
      {"SRCAND ands", SRCAND, kSrc & kDst},
      {"SRCPAINT ors", SRCPAINT, kSrc | kDst},
      {"SRCINVERT xors", SRCINVERT, kSrc ^ kDst},
      {"SRCERASE: source and not destination", SRCERASE, kSrc & ~kDst},
      {"NOTSRCCOPY inverts the source", NOTSRCCOPY, ~kSrc},
      {"NOTSRCERASE: not (source or destination)", NOTSRCERASE, ~(kSrc | kDst)},
      {"MERGECOPY: source and pattern", MERGECOPY, kSrc & kPat},
      {"MERGEPAINT: not source or destination", MERGEPAINT, ~kSrc | kDst},
      {"PATCOPY fills with the brush", PATCOPY, kPat},
      {"PATINVERT xors the brush", PATINVERT, kPat ^ kDst},
      {"DSTINVERT inverts the destination", DSTINVERT, ~kDst},
      {"BLACKNESS", BLACKNESS, 0},
      {"WHITENESS", WHITENESS, 0xFFFFFFFF},
  };
  TestCanvas src(3, 2, kSrc);
  for (const Case& c : cases) {
    // Many of the operations read the destination, so each row starts on a fresh one.
    TestCanvas dst(5, 4, kDst);
    HBRUSH brush = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    HGDIOBJ old = SelectObject(dst.dc(), brush);
    ASSERT_TRUE(BitBlt(dst.dc(), 1, 1, 3, 2, src.dc(), 0, 0, c.rop)) << c.what;
    SelectObject(dst.dc(), old);
    DeleteObject(brush);
    // The copy covers columns 1 to 3 and rows 1 to 2, so these are its first and last pixels. (0,
    // 0) and (4, 3) lie just outside its corners.
    EXPECT_EQ(dst.At(1, 1), c.expected) << c.what;
    EXPECT_EQ(dst.At(3, 2), c.expected) << c.what;
    EXPECT_EQ(dst.At(0, 0), kDst) << c.what << ": outside untouched";
    EXPECT_EQ(dst.At(4, 3), kDst) << c.what << ": outside untouched";
  }
}

TEST(BlitTest, MonochromeMaskAndImageDrawTransparently) {
  // The classic mask pair: SRCAND of the mask then SRCINVERT of the image.
  TestCanvas dst(2, 1, 0x00336699);
  HDC mdc = CreateCompatibleDC(dst.dc());
  // The highest bit is the leftmost pixel, and a row is padded to 16 bits, hence two bytes for two
  // pixels.
  const BYTE maskBits[2] = {0x80, 0};  // pixel 0 white (transparent), pixel 1 black
  HBITMAP mask = CreateBitmap(2, 1, 1, 1, maskBits);
  HGDIOBJ old = SelectObject(mdc, mask);
  // The image must be black where the mask is transparent, since XOR with 0 keeps the destination.
  TestCanvas image(2, 1, 0);
  image.Set(1, 0, 0x00ABCDEF);
  // A one-bit source takes its colours from the destination: 0 bits become the text colour and 1
  // bits the background colour. With black and white, AND clears pixel 1 and keeps pixel 0; XOR
  // then puts 0x00ABCDEF on the cleared one.
  SetTextColor(dst.dc(), RGB(0, 0, 0));
  SetBkColor(dst.dc(), RGB(255, 255, 255));
  ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 2, 1, mdc, 0, 0, SRCAND));
  ASSERT_TRUE(BitBlt(dst.dc(), 0, 0, 2, 1, image.dc(), 0, 0, SRCINVERT));
  EXPECT_EQ(dst.At(0, 0), 0x00336699u);
  EXPECT_EQ(dst.At(1, 0), 0x00ABCDEFu);
  SelectObject(mdc, old);
  DeleteObject(mask);
  DeleteDC(mdc);
}

TEST(BlitTest, OverlappingCopyWithinOneSurfaceReadsTheOldPixels) {
  TestCanvas c(4, 1);
  for (int x = 0; x < 4; ++x) c.Set(x, 0, x + 1);
  // Source and target overlap by two pixels. A plain copy from left to right would read what it
  // had just written and spread the 1 over the whole row; the right result is 1, 1, 2, 3.
  ASSERT_TRUE(BitBlt(c.dc(), 1, 0, 3, 1, c.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(c.At(0, 0), 1u);
  EXPECT_EQ(c.At(1, 0), 1u);
  EXPECT_EQ(c.At(2, 0), 2u);
  EXPECT_EQ(c.At(3, 0), 3u);
}

TEST(BlitTest, DibRowOrderFollowsTheHeightSign) {
  HDC screen = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(screen, nullptr);
  HDC mem = CreateCompatibleDC(screen);
  // The bitmap is made for the screen, not for mem, because a fresh memory context would give a
  // one-bit bitmap.
  HBITMAP bmp = CreateCompatibleBitmap(screen, 2, 3);
  HGDIOBJ old = SelectObject(mem, bmp);
  // The rows get red 10, 20 and 30 from the top, so a single pixel tells which row was read.
  for (int y = 0; y < 3; ++y) SetPixel(mem, 0, y, RGB(10 * (y + 1), 0, 0));
  struct Case {
    const char* what;
    int height;
    int firstStoredRowOnScreen;
  } cases[] = {{"bottom-up stores the last row first", 3, 2}, {"top-down stores the top row first", -3, 0}};
  for (const Case& c : cases) {
    BITMAPINFO info = Header32(2, c.height);
    std::vector<uint32_t> bits(6, 0xDEADBEEF);
    ASSERT_EQ(GetDIBits(mem, bmp, 0, 3, bits.data(), &info, DIB_RGB_COLORS), 3) << c.what;
    // Bottom-up, the first stored row is screen row 2 with red 30, so the value is 30 << 16;
    // top-down it is row 0 with red 10.
    EXPECT_EQ(bits[0], static_cast<uint32_t>(10 * (c.firstStoredRowOnScreen + 1)) << 16) << c.what;
    // Writing back the same buffer with the other sign flips the picture.
    BITMAPINFO flipped = Header32(2, -c.height);
    ASSERT_EQ(SetDIBits(mem, bmp, 0, 3, bits.data(), &flipped, DIB_RGB_COLORS), 3);
    EXPECT_EQ(GetRValue(GetPixel(mem, 0, 0)), 30) << c.what;
    EXPECT_EQ(GetRValue(GetPixel(mem, 0, 2)), 10) << c.what;
    // Writing with the original sign undoes the flip, so the next row starts from the same
    // picture.
    ASSERT_EQ(SetDIBits(mem, bmp, 0, 3, bits.data(), &info, DIB_RGB_COLORS), 3);
  }
  // A format query fills the header from the bitmap.
  BITMAPINFO query{};
  // The size must be set first, as it tells the call which header it got. With a bit count of 0
  // and no buffer, the call describes the bitmap and copies no pixels.
  query.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  ASSERT_NE(GetDIBits(mem, bmp, 0, 0, nullptr, &query, DIB_RGB_COLORS), 0);
  EXPECT_EQ(query.bmiHeader.biWidth, 2);
  EXPECT_EQ(query.bmiHeader.biHeight, 3);
  EXPECT_EQ(query.bmiHeader.biBitCount, 32);
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  DeleteDC(screen);
}

TEST(BlitTest, BottomUpDibSectionBitsStartWithTheBottomRow) {
  BITMAPINFO info = Header32(1, 2);
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bmp, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  SetPixel(dc, 0, 1, RGB(1, 2, 3));  // the bottom row on screen
  // Screen row 1 of 2 is the bottom one and comes first in memory, and the drawn pixel shows there
  // directly.
  EXPECT_EQ(static_cast<uint32_t*>(bits)[0], 0x00010203u);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bmp);
}

TEST(BlitTest, TwentyFourBitStretchDIBitsAndGetDIBits) {
  // 2x2 bottom-up 24-bit image: rows padded to 8 bytes.
  BITMAPINFO info = Header32(2, 2);
  info.bmiHeader.biBitCount = 24;
  // Two pixels take 6 bytes, rounded up to a multiple of 4. Each pixel is stored as blue, green,
  // red, so the bytes 1, 2, 3 read as 0x030201.
  const BYTE bits[16] = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
  TestCanvas c(2, 2);
  ASSERT_EQ(StretchDIBits(c.dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY), 2);
  EXPECT_EQ(c.At(0, 1) & 0xFFFFFF, 0x030201u);  // the first stored row is the bottom one
  // The second pixel of the last stored row, bytes 10, 11 and 12, lands in the top row. The mask
  // leaves out the top byte, for which 24-bit data has no value.
  EXPECT_EQ(c.At(1, 0) & 0xFFFFFF, 0x0C0B0Au);
  BYTE back[16] = {};
  ASSERT_EQ(GetDIBits(c.dc(), c.bitmap(), 0, 2, back, &info, DIB_RGB_COLORS), 2);
  // Bytes 6, 7, 14 and 15 are row padding and are left out.
  for (int i : {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13}) EXPECT_EQ(back[i], bits[i]) << i;
}

TEST(BlitTest, StretchModes) {
  // A 2x1 source (black, white) doubled and halved.
  TestCanvas src(2, 1);
  src.Set(0, 0, 0x000000);
  src.Set(1, 0, 0xFFFFFF);
  {
    TestCanvas dst(4, 1);
    // This mode repeats or drops whole pixels without mixing, so each source pixel fills exactly
    // two columns.
    SetStretchBltMode(dst.dc(), COLORONCOLOR);
    ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 4, 1, src.dc(), 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(dst.At(0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(dst.At(1, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(dst.At(2, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(dst.At(3, 0) & 0xFFFFFF, 0xFFFFFFu);
  }
  {
    // Halftone shrinking averages: one pixel from black and white is mid grey.
    TestCanvas dst(1, 1);
    // The call returns the mode it replaces, which for a new device context is BLACKONWHITE.
    EXPECT_EQ(SetStretchBltMode(dst.dc(), HALFTONE), BLACKONWHITE);
    ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 2, 1, SRCCOPY));
    const int grey = dst.At(0, 0) & 0xFF;
    // The mean of 0 and 255 is 127.5, so rounding either way is accepted.
    EXPECT_NEAR(grey, 128, 1);
  }
  {
    // A negative destination width mirrors.
    TestCanvas dst(2, 1);
    SetStretchBltMode(dst.dc(), COLORONCOLOR);
    // The target starts at its right edge and runs left for two columns, so the source's black
    // pixel ends in column 1.
    ASSERT_TRUE(StretchBlt(dst.dc(), 2, 0, -2, 1, src.dc(), 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(dst.At(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(dst.At(1, 0) & 0xFFFFFF, 0u);
  }
  {
    // Other raster operations apply to the stretched source.
    TestCanvas dst(4, 1, 0x00FF00FF);
    SetStretchBltMode(dst.dc(), COLORONCOLOR);
    ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 4, 1, src.dc(), 0, 0, 2, 1, SRCAND));
    EXPECT_EQ(dst.At(0, 0) & 0xFFFFFF, 0u);
    // White AND 0xFF00FF leaves the destination's colour, while black gives 0 in the left half.
    EXPECT_EQ(dst.At(3, 0) & 0xFFFFFF, 0xFF00FFu);
  }
}

// A blue 6×5 piece at (3, 2) of a 12×10 bitmap framed in red: whatever the
// filter, a stretch of the piece must show no red.
TEST(BlitTest, HalftoneStretchOfAPieceSeesOnlyThePiece) {
  enum class Via { StretchBlt, AlphaBlend, StretchDIBits };
  struct Case {
    const char* what;
    // Applies to the source alone; the destination is a TestCanvas in every row.
    int bits;  // of the source bitmap
    Via via;
    int dw, dh;  // destination size, signed
    // A negative size runs back from its start: 9, 7, -6, -5 covers the same columns 3 to 8 and
    // rows 2 to 6 as 3, 2, 6, 5. The row that starts at column 9 asks for six columns where the
    // bitmap has three, and must still show nothing but blue.
    int sx, sy, sw, sh;
  } cases[] = {
      {"enlarging", 32, Via::StretchBlt, 15, 13, 3, 2, 6, 5},
      {"shrinking", 32, Via::StretchBlt, 4, 3, 3, 2, 6, 5},
      {"enlarging one way, shrinking the other", 32, Via::StretchBlt, 14, 2, 3, 2, 6, 5},
      {"mirrored destination", 32, Via::StretchBlt, -15, -13, 3, 2, 6, 5},
      {"mirrored source", 32, Via::StretchBlt, 15, 13, 9, 7, -6, -5},
      {"a piece reaching past the bitmap's edge", 32, Via::StretchBlt, 15, 13, 9, 2, 6, 5},
      {"24-bit source, enlarging", 24, Via::StretchBlt, 15, 13, 3, 2, 6, 5},
      {"24-bit source, shrinking", 24, Via::StretchBlt, 4, 3, 3, 2, 6, 5},
      {"constant-alpha blend, enlarging", 32, Via::AlphaBlend, 15, 13, 3, 2, 6, 5},
      {"constant-alpha blend, shrinking", 32, Via::AlphaBlend, 4, 3, 3, 2, 6, 5},
      {"bottom-up DIB, enlarging", 32, Via::StretchDIBits, 15, 13, 3, 2, 6, 5},
      {"bottom-up 24-bit DIB, shrinking", 24, Via::StretchDIBits, 4, 3, 3, 2, 6, 5},
  };
  constexpr int kW = 12, kH = 10;
  constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);
  for (const Case& c : cases) {
    // The negative height makes the rows run from the top in memory, which the copy into the
    // flipped buffer below relies on.
    BITMAPINFO info = Header32(kW, -kH);
    info.bmiHeader.biBitCount = static_cast<WORD>(c.bits);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr) << c.what;
    HDC src = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(src, bitmap);
    HBRUSH red = CreateSolidBrush(kRed), blue = CreateSolidBrush(kBlue);
    const RECT all{0, 0, kW, kH};
    // Puts the edges in order for mirrored sources, since the rectangle to fill needs left below
    // right and top below bottom.
    const RECT piece{std::min(c.sx, c.sx + c.sw), std::min(c.sy, c.sy + c.sh), std::max(c.sx, c.sx + c.sw),
                     std::max(c.sy, c.sy + c.sh)};
    FillRect(src, &all, red);
    FillRect(src, &piece, blue);
    DeleteObject(red);
    DeleteObject(blue);

    const int w = std::abs(c.dw), h = std::abs(c.dh);
    // The canvas starts white, whose red of 255 also fails the final check, so a pixel that was
    // never drawn is caught as well.
    TestCanvas dst(w, h, 0x00FFFFFF);
    SetStretchBltMode(dst.dc(), HALFTONE);
    // A mirrored target starts at the far edge and runs back over the canvas.
    const int x = c.dw < 0 ? w : 0, y = c.dh < 0 ? h : 0;
    BOOL ok = FALSE;
    switch (c.via) {
      case Via::StretchBlt:
        ok = StretchBlt(dst.dc(), x, y, c.dw, c.dh, src, c.sx, c.sy, c.sw, c.sh, SRCCOPY);
        break;
      case Via::AlphaBlend:
        // This call refuses negative sizes, so it gets the absolute ones. A constant alpha of 255
        // without per-pixel alpha makes it a plain opaque stretch.
        ok = AlphaBlend(dst.dc(), 0, 0, w, h, src, c.sx, c.sy, c.sw, c.sh, BLENDFUNCTION{AC_SRC_OVER, 0, 255, 0});
        break;
      case Via::StretchDIBits: {
        // The same pixels as a bottom-up DIB, whose rows run backwards in memory.
        const int stride = ((kW * c.bits + 31) / 32) * 4;
        // A row is rounded up to whole groups of four bytes: 12 pixels take 36 bytes at 24 bits
        // and 48 at 32 bits.
        std::vector<BYTE> flipped(static_cast<size_t>(stride) * kH);
        for (int r = 0; r < kH; ++r)
          std::copy_n(static_cast<const BYTE*>(bits) + r * stride, stride, flipped.data() + (kH - 1 - r) * stride);
        BITMAPINFO up = info;
        // A positive height tells the call that the rows start at the bottom. The piece at row 2
        // with height 5 then starts at 10 - 2 - 5 = 3.
        up.bmiHeader.biHeight = kH;
        // A bottom-up DIB's source rectangle counts rows from the bottom.
        ok = StretchDIBits(dst.dc(), x, y, c.dw, c.dh, c.sx, kH - c.sy - c.sh, c.sw, c.sh, flipped.data(), &up,
                           DIB_RGB_COLORS, SRCCOPY) != 0;
        break;
      }
    }
    // The bitmap itself keeps no trace of the stretch: a plain copy is exact.
    TestCanvas copy(kW, kH);
    ASSERT_TRUE(BitBlt(copy.dc(), 0, 0, kW, kH, src, 0, 0, SRCCOPY)) << c.what;
    EXPECT_EQ(copy.At(0, 0) & 0xFFFFFF, 0xFF0000u) << c.what;
    EXPECT_EQ(copy.At(piece.left, piece.top) & 0xFFFFFF, 0x0000FFu) << c.what;
    // The handles are released before the result is asserted, because a failing ASSERT leaves the
    // test at once.
    SelectObject(src, old);
    DeleteDC(src);
    DeleteObject(bitmap);
    ASSERT_TRUE(ok) << c.what;
    int reddish = 0;
    for (int r = 0; r < h; ++r)
      for (int col = 0; col < w; ++col) {
        const uint32_t p = dst.At(col, r);
        // Up to two levels of rounding are allowed in red and in blue. Red from the frame or a
        // white leftover would go far beyond that.
        if (((p >> 16) & 0xFF) > 2 || (p & 0xFF) < 253) ++reddish;
      }
    EXPECT_EQ(reddish, 0) << c.what << ": pixels not the piece's blue";
  }
}

// The premultiplied blend: d = s·ca + d·(1 − sa·ca), ca = constant alpha / 255.
TEST(BlitTest, AlphaBlendMatchesTheReferenceFormula) {
  struct Case {
    // With per-pixel alpha the colours are already multiplied by it, so the formula does not
    // multiply s by sa. For alpha 128, red 100 and constant 255, the result is 100 + 40 * (1 -
    // 128/255), about 120.
    uint8_t sa, sr, sg, sb;
    uint8_t constant;
    bool perPixel;
  } cases[] = {
      {255, 200, 100, 50, 255, true},  {128, 100, 50, 0, 255, true}, {0, 0, 0, 0, 255, true},
      {128, 100, 50, 0, 128, true},    {64, 64, 32, 16, 200, true},  {255, 255, 255, 255, 51, false},
      {10, 200, 100, 50, 128, false},
  };
  const uint8_t dr = 40, dg = 80, db = 120, da = 255;
  for (const Case& c : cases) {
    TestCanvas src(1, 1, (uint32_t{c.sa} << 24) | (c.sr << 16) | (c.sg << 8) | c.sb);
    TestCanvas dst(1, 1, (uint32_t{da} << 24) | (dr << 16) | (dg << 8) | db);
    // Without AC_SRC_ALPHA the pixel's own alpha is ignored: the last row has alpha 10 but blends
    // half and half by its constant 128.
    BLENDFUNCTION bf{AC_SRC_OVER, 0, c.constant, c.perPixel ? AC_SRC_ALPHA : BYTE{0}};
    ASSERT_TRUE(AlphaBlend(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, 1, 1, bf));
    const double ca = c.constant / 255.0;
    // The constant scales the pixel's alpha too; otherwise a half-faded source would still cover
    // the destination at full strength.
    const double sa = c.perPixel ? c.sa / 255.0 * ca : ca;
    auto expect = [&](uint8_t s, uint8_t d) { return s * ca + d * (1 - sa); };
    const uint32_t p = dst.At(0, 0);
    // One level of difference is left for integer rounding.
    EXPECT_NEAR((p >> 16) & 0xFF, expect(c.sr, dr), 1.0) << int(c.sa) << "/" << int(c.constant);
    EXPECT_NEAR((p >> 8) & 0xFF, expect(c.sg, dg), 1.0);
    EXPECT_NEAR(p & 0xFF, expect(c.sb, db), 1.0);
  }
}

TEST(BlitTest, AlphaBlendStretchesAndRefusesBadRectangles) {
  TestCanvas src(2, 2, 0xFF204060);
  TestCanvas dst(8, 8, 0xFF000000);
  BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ASSERT_TRUE(AlphaBlend(dst.dc(), 2, 2, 4, 4, src.dc(), 0, 0, 2, 2, bf));
  // The target covers (2, 2) to (5, 5). Both corners are read, then the nearest pixels diagonally
  // outside them.
  EXPECT_EQ(dst.At(2, 2), 0xFF204060u);
  EXPECT_EQ(dst.At(5, 5), 0xFF204060u);
  EXPECT_EQ(dst.At(6, 6), 0xFF000000u);
  EXPECT_EQ(dst.At(1, 1), 0xFF000000u);
  // Two columns from column 1 would reach column 3 of a source that is two wide; the call fails
  // and does not clip.
  EXPECT_FALSE(AlphaBlend(dst.dc(), 0, 0, 4, 4, src.dc(), 1, 1, 2, 2, bf)) << "source beyond its bitmap";
  EXPECT_FALSE(AlphaBlend(dst.dc(), 0, 0, -4, 4, src.dc(), 0, 0, 2, 2, bf)) << "negative width";
  // The first field is the operation, and a value other than AC_SRC_OVER is refused.
  BLENDFUNCTION wrongOp{1, 0, 255, AC_SRC_ALPHA};
  EXPECT_FALSE(AlphaBlend(dst.dc(), 0, 0, 2, 2, src.dc(), 0, 0, 2, 2, wrongOp));
}

TEST(BlitTest, TransparentBltLeavesOutTheKeyColour) {
  TestCanvas src(3, 1);
  src.Set(0, 0, 0x00FF00FF);  // magenta: the key
  src.Set(1, 0, 0x00102030);
  src.Set(2, 0, 0x00FF00FE);  // one step off the key is drawn
  TestCanvas dst(6, 1, 0x00777777);
  // The key is given as a COLORREF and must match the whole colour: 0xFF00FE differs by one in
  // blue and is drawn.
  ASSERT_TRUE(TransparentBlt(dst.dc(), 0, 0, 3, 1, src.dc(), 0, 0, 3, 1, RGB(255, 0, 255)));
  EXPECT_EQ(dst.At(0, 0), 0x00777777u);
  EXPECT_EQ(dst.At(1, 0), 0x00102030u);
  EXPECT_EQ(dst.At(2, 0), 0x00FF00FEu);
  // Stretched: each source pixel covers two.
  dst.Fill(0x00777777);
  ASSERT_TRUE(TransparentBlt(dst.dc(), 0, 0, 6, 1, src.dc(), 0, 0, 3, 1, RGB(255, 0, 255)));
  // Columns 0 and 1 come from the key pixel and stay grey; columns 2 and 3 come from the second
  // pixel.
  EXPECT_EQ(dst.At(1, 0), 0x00777777u);
  EXPECT_EQ(dst.At(3, 0), 0x00102030u);
  // Starting at column 1, three columns would need a source four wide.
  EXPECT_FALSE(TransparentBlt(dst.dc(), 0, 0, 3, 1, src.dc(), 1, 0, 3, 1, 0)) << "source beyond its bitmap";
}

TEST(BlitTest, DottedFocusFrameSetsEveryOtherFramePixel) {
  TestCanvas c(6, 5, 0);
  // Right and bottom are exclusive, so the frame runs over columns 1 to 4 and rows 1 to 3.
  RECT r{1, 1, 5, 4};  // 4 x 3
  ASSERT_TRUE(DrawFocusRect(c.dc(), &r));
  // Pixels inverted where (x + y) is even, on the one-pixel frame only.
  const char* expected[] = {
      "......",
      ".X.X..",
      "....X.",
      ".X.X..",
      "......",
  };
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(c.At(x, y) != 0, expected[y][x] == 'X') << x << "," << y;
  // The frame is drawn by inverting, so a second call with the same rectangle restores the pixels.
  // Callers can thus erase it without having saved what was below.
  ASSERT_TRUE(DrawFocusRect(c.dc(), &r));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(c.At(x, y), 0u) << "drawn twice it is gone";
}

TEST(BlitTest, BadInputFailsWithoutCrashing) {
  TestCanvas c(2, 2);
  // A number that no create call returned; it must be refused as a handle and not followed as a
  // pointer.
  HDC foreign = reinterpret_cast<HDC>(0x1234);
  EXPECT_FALSE(BitBlt(nullptr, 0, 0, 1, 1, c.dc(), 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(c.dc(), 0, 0, 1, 1, foreign, 0, 0, SRCCOPY));
  EXPECT_EQ(SelectObject(c.dc(), reinterpret_cast<HGDIOBJ>(0x5678)), nullptr);
  EXPECT_FALSE(DeleteObject(nullptr));
  EXPECT_EQ(CreateCompatibleBitmap(c.dc(), -1, 5), nullptr);
  // Four bytes for each of 10,000,000,000 pixels do not fit in a 32-bit size, so the limit must be
  // checked without overflow.
  EXPECT_EQ(CreateBitmap(100000, 100000, 1, 32, nullptr), nullptr) << "over-large";
  BITMAPINFO huge = Header32(1 << 20, 1 << 20);
  // Starts as non-null so that the check below proves that a failed call sets the pointer to null.
  void* bits = reinterpret_cast<void*>(1);
  EXPECT_EQ(CreateDIBSection(nullptr, &huge, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(bits, nullptr);
  BITMAPINFO zero = Header32(0, 4);
  EXPECT_EQ(CreateDIBSection(nullptr, &zero, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
  EXPECT_EQ(StretchDIBits(c.dc(), 0, 0, 1, 1, 0, 0, 1, 1, nullptr, &zero, DIB_RGB_COLORS, SRCCOPY), 0);
  // The canvas is 2 by 2, so reads and writes outside it report CLR_INVALID.
  EXPECT_EQ(GetPixel(c.dc(), 5, 5), CLR_INVALID);
  EXPECT_EQ(SetPixel(c.dc(), -1, 0, RGB(1, 1, 1)), CLR_INVALID);
  // A brush handle where a bitmap is expected is refused.
  HBRUSH brush = CreateSolidBrush(0);
  EXPECT_EQ(GetBitmapBits(reinterpret_cast<HBITMAP>(brush), 4, nullptr), 0);
  DeleteObject(brush);
  // An object selected into a DC is not deleted; once deselected it is.
  EXPECT_FALSE(DeleteObject(c.bitmap()));
  // Nothing was saved on this context, so there is no level 3 to go back to.
  EXPECT_FALSE(RestoreDC(c.dc(), 3));
}

TEST(BlitTest, SaveAndRestoreDCBringBackObjectsAndColours) {
  TestCanvas c(1, 1);
  SetTextColor(c.dc(), RGB(1, 2, 3));
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // The returned level is above zero on success, so 0 can mean failure.
  const int saved = SaveDC(c.dc());
  ASSERT_GT(saved, 0);
  // Both the brush and the text colour change after the save, so the restore has to bring back an
  // object and a plain value.
  HGDIOBJ old = SelectObject(c.dc(), red);
  SetTextColor(c.dc(), RGB(9, 9, 9));
  // -1 means the most recent save, whatever its level.
  ASSERT_TRUE(RestoreDC(c.dc(), -1));
  EXPECT_EQ(GetTextColor(c.dc()), RGB(1, 2, 3));
  EXPECT_EQ(GetCurrentObject(c.dc(), OBJ_BRUSH), old);
  // Deleting works because the restore has selected the old brush again, leaving red in no device
  // context.
  EXPECT_TRUE(DeleteObject(red));
}

TEST(BlitTest, CompatibleBitmapOfAFreshMemoryDCIsMonochrome) {
  HDC mem = CreateCompatibleDC(nullptr);
  // A new memory context holds a one-bit bitmap, and "compatible" follows the bitmap that is
  // selected. Code that wants colour must pass a screen or colour context, as below.
  HBITMAP bmp = CreateCompatibleBitmap(mem, 4, 4);
  BITMAP bm{};
  ASSERT_EQ(GetObject(bmp, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmBitsPixel, 1);
  HDC screen = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  HBITMAP colour = CreateCompatibleBitmap(screen, 4, 4);
  ASSERT_EQ(GetObject(colour, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmBitsPixel, 32);
  // Four pixels of four bytes each, with no padding needed.
  EXPECT_EQ(bm.bmWidthBytes, 16);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
  DeleteObject(bmp);
  DeleteObject(colour);
  DeleteDC(screen);
  DeleteDC(mem);
}

}  // namespace

namespace {

TEST(BlitTest, SetDIBitsToDeviceCopiesOneToOneFromTheBottomUpImage) {
  // 3x2 bottom-up: stored row 0 is the bottom row.
  BITMAPINFO info = Header32(3, 2);
  // The stored rows are 1, 2, 3 for the bottom and 4, 5, 6 for the top, so each value tells where
  // a pixel came from.
  const uint32_t bits[6] = {1, 2, 3, 4, 5, 6};
  TestCanvas c(4, 3, 0xAA);
  // Two pixels of the top picture row (4, 5 in storage order), from column 1.
  ASSERT_GT(SetDIBitsToDevice(c.dc(), 2, 1, 2, 1, 1, 1, 0, 2, bits, &info, DIB_RGB_COLORS), 0);
  // The source row counts from the bottom, so row 1 is the top picture row 4, 5, 6, and starting
  // at column 1 gives 5 and 6. The pixels to the left and below must keep 0xAA.
  EXPECT_EQ(c.At(2, 1), 5u);
  EXPECT_EQ(c.At(3, 1), 6u);
  EXPECT_EQ(c.At(1, 1), 0xAAu);
  EXPECT_EQ(c.At(2, 2), 0xAAu);
}

TEST(BlitTest, BitmapBitsRoundTripForColourAndMonochrome) {
  // The three leftmost bits are the pixels: 0xA0 is 1, 0, 1 and 0x40 is 0, 1, 0.
  const BYTE mono[4] = {0xA0, 0x00, 0x40, 0x00};  // 3x2, rows padded to 16 bits
  HBITMAP m = CreateBitmap(3, 2, 1, 1, mono);
  ASSERT_NE(m, nullptr);
  BYTE back[4] = {};
  ASSERT_EQ(GetBitmapBits(m, sizeof back, back), 4);
  // Bytes 1 and 3 are padding, so just the bytes that hold pixels are compared.
  EXPECT_EQ(back[0], 0xA0);
  EXPECT_EQ(back[2], 0x40);
  EXPECT_EQ(GetBitmapBits(m, 0, nullptr), 4) << "size query";
  HDC screen = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  HBITMAP c = CreateCompatibleBitmap(screen, 2, 1);
  const uint32_t px[2] = {0x11223344, 0x55667788};
  // Two pixels of four bytes make the 8 that are returned. The top bytes 0x11 and 0x55 must
  // survive the round trip as well.
  ASSERT_EQ(SetBitmapBits(c, sizeof px, px), 8);
  uint32_t out[2] = {};
  ASSERT_EQ(GetBitmapBits(c, sizeof out, out), 8);
  EXPECT_EQ(out[0], px[0]);
  EXPECT_EQ(out[1], px[1]);
  // A row of this bitmap takes 8 bytes, so with room for 3 nothing is copied and 0 is returned.
  EXPECT_EQ(GetBitmapBits(c, 3, out), 0) << "less than one row";
  DeleteObject(m);
  DeleteObject(c);
  DeleteDC(screen);
}

}  // namespace
