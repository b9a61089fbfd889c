/*
 * Draws with GDI calls on tiny canvases and compares the resulting pixels with hand-worked
 * pictures or colours. Each test makes its own canvas, so a selected pen or a moved brush origin
 * does not carry over to the next test. System colours are the exception: they belong to no device
 * context, so the test that changes them puts them back. Canvas pixels hold red in bits 16 to 23,
 * while a COLORREF holds it in the lowest byte, which is why expected values appear both as hex
 * numbers and as RGB().
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/SurfaceDC.h"
#include "platform/gdi/SysColors.h"
#include "tests/platform/gdi/GdiTestSupport.h"

using lumira::test::TestCanvas;

namespace {

// Compares the canvas with one string per row: 'X' is the ink, 'o' is white, and any other
// character must be black. The ink is given as 0xRRGGBB, not as a COLORREF. Only pixels covered by
// the strings are checked, so an edge that must stay untouched needs its own dots.
void ExpectPicture(const TestCanvas& c, const std::vector<const char*>& rows, uint32_t ink, const char* what) {
  for (int y = 0; y < static_cast<int>(rows.size()); ++y)
    for (int x = 0; rows[y][x]; ++x) {
      const uint32_t p = c.At(x, y) & 0xFFFFFF;
      if (rows[y][x] == 'X')
        EXPECT_EQ(p, ink) << what << " at " << x << "," << y;
      else if (rows[y][x] == 'o')
        EXPECT_EQ(p, 0xFFFFFFu) << what << " (fill) at " << x << "," << y;
      else
        EXPECT_EQ(p, 0u) << what << " (untouched) at " << x << "," << y;
    }
}

TEST(DrawTest, LinesLeaveOutTheirLastPoint) {
  TestCanvas c(5, 3);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(c.dc(), pen);
  MoveToEx(c.dc(), 0, 0, nullptr);
  LineTo(c.dc(), 4, 0);
  // The corner (2, 1) ends the first segment but starts the second, so it is painted and the
  // middle row of the picture shows three X. The final point (2, 3) lies below the three-row
  // canvas.
  const POINT diag[] = {{0, 1}, {2, 1}, {2, 3}};
  Polyline(c.dc(), diag, 3);
  ExpectPicture(c, {"XXXX.", "XXX..", "..X.."}, 0xFF0000, "lines");
  SelectObject(c.dc(), old);
  DeleteObject(pen);
}

TEST(DrawTest, RectangleEllipseAndRoundRectOutlineAndFill) {
  TestCanvas c(6, 5);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ oldPen = SelectObject(c.dc(), pen);
  HGDIOBJ oldBrush = SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
  // The right and bottom bounds are exclusive: 0, 0, 5, 4 covers columns 0 to 4 and rows 0 to 3,
  // leaving the last column and row black.
  Rectangle(c.dc(), 0, 0, 5, 4);
  ExpectPicture(c, {"XXXXX.", "XoooX.", "XoooX.", "XXXXX.", "......"}, 0xFF0000, "rectangle");
  // ExpectPicture demands black around the figure, so the previous figure has to be erased first.
  c.Fill(0);
  Ellipse(c.dc(), 0, 0, 5, 5);
  ExpectPicture(c, {".XXX..", "XoooX.", "XoooX.", "XoooX.", ".XXX.."}, 0xFF0000, "ellipse");
  c.Fill(0);
  // Without a pen, the figure is one pixel smaller to the right and below.
  SelectObject(c.dc(), GetStockObject(NULL_PEN));
  Rectangle(c.dc(), 0, 0, 3, 3);
  ExpectPicture(c, {"oo....", "oo....", "......"}, 0xFF0000, "pen-less rectangle");
  c.Fill(0);
  SelectObject(c.dc(), pen);
  RoundRect(c.dc(), 0, 0, 6, 5, 4, 4);
  EXPECT_EQ(c.At(0, 0) & 0xFFFFFF, 0u) << "rounded corner";
  EXPECT_EQ(c.At(2, 2) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(c.At(2, 0) & 0xFFFFFF, 0xFF0000u);
  // The old objects go back first, because a pen must not be deleted while a device context still
  // has it selected.
  SelectObject(c.dc(), oldPen);
  SelectObject(c.dc(), oldBrush);
  DeleteObject(pen);
}

TEST(DrawTest, FillFrameInvertAndSystemColourBrushes) {
  TestCanvas c(4, 3);
  RECT r{0, 0, 4, 3};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  ASSERT_EQ(FrameRect(c.dc(), &r, red), 1);
  ExpectPicture(c, {"XXXX", "X..X", "XXXX"}, 0xFF0000, "frame");
  ASSERT_TRUE(InvertRect(c.dc(), &r));
  // The frame left the middle black, which inverts to white, while its red border 0xFF0000 inverts
  // to 0x00FFFF.
  EXPECT_EQ(c.At(1, 1) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(c.At(0, 0) & 0xFFFFFF, 0x00FFFFu);
  // (HBRUSH)(COLOR_x + 1) selects the system colour.
  ASSERT_EQ(FillRect(c.dc(), &r, reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1))), 1);
  EXPECT_EQ(c.At(2, 2) & 0xFFFFFF, 0xD4D0C8u);
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_TRUE(DeleteObject(GetSysColorBrush(COLOR_BTNFACE))) << "system brushes survive deletion";
  EXPECT_EQ(FillRect(c.dc(), &r, GetSysColorBrush(COLOR_WINDOW)), 1);
  EXPECT_EQ(c.At(0, 0) & 0xFFFFFF, 0xFFFFFFu);
  DeleteObject(red);
}

// A program's own colours reach GetSysColor and the stock brushes that
// controls already hold; an index out of range is skipped.
TEST(DrawTest, ChangedSystemColoursReachTheStockBrushes) {
  TestCanvas c(4, 4);
  const RECT r{0, 0, 4, 4};
  // Fetched before the change, so that filling with it later shows an already held handle taking
  // the new colour, not just a newly fetched one.
  HBRUSH held = GetSysColorBrush(COLOR_BTNFACE);
  // Kept for the restoring call at the end: the colours outlive this test, and the fill test above
  // expects the button face to be 212, 208, 200.
  const COLORREF before[2] = {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_SCROLLBAR)};
  const INT indices[3] = {COLOR_BTNFACE, 99, COLOR_SCROLLBAR};
  const COLORREF dark[3] = {RGB(43, 47, 55), RGB(1, 2, 3), RGB(31, 34, 40)};
  ASSERT_TRUE(SetSysColors(3, indices, dark));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(43, 47, 55));
  EXPECT_EQ(GetSysColor(COLOR_SCROLLBAR), RGB(31, 34, 40));
  EXPECT_EQ(GetSysColor(99), 0u) << "no such colour";
  EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), held) << "the same brush";
  ASSERT_EQ(FillRect(c.dc(), &r, held), 1);
  EXPECT_EQ(c.At(1, 1) & 0xFFFFFF, 0x2B2F37u);
  ASSERT_EQ(FillRect(c.dc(), &r, reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_SCROLLBAR + 1))), 1);
  EXPECT_EQ(c.At(1, 1) & 0xFFFFFF, 0x1F2228u);
  EXPECT_FALSE(SetSysColors(1, nullptr, dark)) << "no indices";
  const INT back[2] = {COLOR_BTNFACE, COLOR_SCROLLBAR};
  ASSERT_TRUE(SetSysColors(2, back, before));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
}

TEST(DrawTest, HatchAndPatternBrushesFollowTheBrushOrigin) {
  TestCanvas c(8, 8);
  HBRUSH hatch = CreateHatchBrush(HS_VERTICAL, RGB(255, 0, 0));
  // The gaps of a hatch brush are painted in the background colour, so black here sets column 3
  // apart from the red line in column 4.
  SetBkColor(c.dc(), RGB(0, 0, 0));
  RECT r{0, 0, 8, 8};
  FillRect(c.dc(), &r, hatch);
  EXPECT_EQ(c.At(4, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(c.At(3, 0) & 0xFFFFFF, 0u);
  SetBrushOrgEx(c.dc(), 1, 0, nullptr);
  FillRect(c.dc(), &r, hatch);
  EXPECT_EQ(c.At(5, 0) & 0xFFFFFF, 0xFF0000u);
  DeleteObject(hatch);
}

TEST(DrawTest, SurfaceDCDrawsAtItsOriginInsideItsVisibleRegion) {
  // A back-buffer owned by the window system, 8x4, and a child window at (3, 1).
  auto surface = lumira::gdi::Surface::Create(8, 4, 32);
  ASSERT_NE(surface, nullptr);
  HDC dc = lumira::gdi::CreateSurfaceDC(surface.get(), POINT{3, 1});
  ASSERT_NE(dc, nullptr);
  HRGN visible = CreateRectRgn(3, 1, 6, 3);  // part of the child hidden at the right
  // The region is given in surface coordinates, not relative to the DC's origin, so it lets
  // through surface columns 3 to 5 and rows 1 to 2.
  ASSERT_TRUE(lumira::gdi::SetSurfaceDCVisibleRgn(dc, visible));
  DeleteObject(visible);
  RECT all{0, 0, 10, 10};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(surface->Pixel(x, y) != 0, x >= 3 && x < 6 && y >= 1 && y < 3) << x << "," << y;
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  // The clip box comes back relative to the DC's origin: surface bounds 3 and 6, less the origin's
  // 3, give 0 and 3.
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 3);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  // Blits read from the surface at the DC's origin too.
  TestCanvas copy(1, 1);
  ASSERT_TRUE(BitBlt(copy.dc(), 0, 0, 1, 1, dc, 0, 0, SRCCOPY));
  EXPECT_EQ(copy.At(0, 0) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(lumira::gdi::CreateSurfaceDC(nullptr, POINT{0, 0}), nullptr);
}

}  // namespace

namespace {

TEST(DrawTest, EdgesUseTheThreeDimensionalColoursAndAdjustTheRectangle) {
  const COLORREF light = GetSysColor(COLOR_3DLIGHT), white = GetSysColor(COLOR_BTNHIGHLIGHT),
                 shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW),
                 face = GetSysColor(COLOR_BTNFACE);
  const struct {
    const char* what;
    UINT edge;
    COLORREF outerTopLeft, innerTopLeft, innerBottomRight, outerBottomRight;
  } cases[] = {
      {"raised", EDGE_RAISED, light, white, shadow, dark},
      {"sunken", EDGE_SUNKEN, shadow, dark, light, white},
      {"etched", EDGE_ETCHED, shadow, white, shadow, white},
      {"bump", EDGE_BUMP, light, dark, light, dark},
  };
  // Converts a canvas pixel to a COLORREF so that it can be compared with GetSysColor: 0x00D4D0C8
  // becomes RGB(212, 208, 200).
  auto colorAt = [](const TestCanvas& c, int x, int y) {
    const uint32_t p = c.At(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  };
  for (const auto& k : cases) {
    // Canvas and rectangle are renewed for each edge. BF_ADJUST moves the rectangle inwards past
    // two one-pixel rings, from 0..8 to 2..6, so a reused one would make the next edge smaller.
    TestCanvas c(8, 8);
    RECT r{0, 0, 8, 8};
    ASSERT_TRUE(DrawEdge(c.dc(), &r, k.edge, BF_RECT | BF_ADJUST | BF_MIDDLE)) << k.what;
    EXPECT_EQ(colorAt(c, 3, 0), k.outerTopLeft) << k.what << ": outer top";
    EXPECT_EQ(colorAt(c, 0, 3), k.outerTopLeft) << k.what << ": outer left";
    EXPECT_EQ(colorAt(c, 3, 1), k.innerTopLeft) << k.what << ": inner top";
    EXPECT_EQ(colorAt(c, 6, 3), k.innerBottomRight) << k.what << ": inner right";
    EXPECT_EQ(colorAt(c, 3, 7), k.outerBottomRight) << k.what << ": outer bottom";
    EXPECT_EQ(colorAt(c, 7, 0), k.outerTopLeft) << k.what << ": the top-right corner takes the top-left colour";
    EXPECT_EQ(colorAt(c, 0, 7), k.outerTopLeft) << k.what << ": so does the bottom-left corner";
    EXPECT_EQ(colorAt(c, 4, 4), face) << k.what << ": middle";
    EXPECT_EQ(r.left, 2) << k.what;
    EXPECT_EQ(r.top, 2) << k.what;
    EXPECT_EQ(r.right, 6) << k.what;
    EXPECT_EQ(r.bottom, 6) << k.what;
  }
  // Only the sides asked for are drawn, and without BF_ADJUST the rectangle stays.
  TestCanvas c(6, 6);
  RECT r{0, 0, 6, 6};
  // A single inner edge is one pixel thick, so the bottom side fills only row 5, in the same
  // shadow colour as the inner bottom right of the raised case.
  ASSERT_TRUE(DrawEdge(c.dc(), &r, BDR_RAISEDINNER, BF_BOTTOM));
  EXPECT_EQ(colorAt(c, 2, 5), shadow);
  EXPECT_EQ(c.At(2, 0), 0u);
  EXPECT_EQ(c.At(0, 2), 0u);
  EXPECT_EQ(r.bottom, 6);
  EXPECT_FALSE(DrawEdge(c.dc(), nullptr, EDGE_RAISED, BF_RECT));
}

TEST(DrawTest, PatternBrushTilesItsBitmapFromTheBrushOrigin) {
  // A 2x2 checker of red and blue.
  HDC screen = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  HBITMAP tile = CreateCompatibleBitmap(screen, 2, 2);
  const uint32_t px[4] = {0x00FF0000, 0x000000FF, 0x000000FF, 0x00FF0000};
  ASSERT_EQ(SetBitmapBits(tile, sizeof px, px), 16);
  HBRUSH brush = CreatePatternBrush(tile);
  ASSERT_NE(brush, nullptr);
  DeleteObject(tile);  // the brush keeps its own copy
  TestCanvas c(4, 4);
  RECT r{0, 0, 4, 4};
  ASSERT_EQ(FillRect(c.dc(), &r, brush), 1);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(c.At(x, y) & 0xFFFFFF, (x + y) % 2 ? 0x0000FFu : 0xFF0000u) << x << "," << y;
  // With the origin at 1, pixel x takes tile column (x - 1) mod 2, so (0, 0) now shows column 1,
  // which is blue, and the checker swaps.
  SetBrushOrgEx(c.dc(), 1, 0, nullptr);
  ASSERT_EQ(FillRect(c.dc(), &r, brush), 1);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(c.At(x, y) & 0xFFFFFF, (x + y) % 2 ? 0xFF0000u : 0x0000FFu) << "shifted " << x << "," << y;
  LOGBRUSH lb{};
  ASSERT_EQ(GetObject(brush, sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbStyle, BS_PATTERN);
  EXPECT_EQ(CreatePatternBrush(nullptr), nullptr);
  DeleteObject(brush);
  DeleteDC(screen);
}

TEST(DrawTest, PixelsAndMappingMode) {
  TestCanvas c(3, 3);
  EXPECT_TRUE(SetPixelV(c.dc(), 1, 1, RGB(10, 20, 30)));
  EXPECT_EQ(GetPixel(c.dc(), 1, 1), RGB(10, 20, 30));
  // Compared without the usual mask so that the top byte counts too; red 10 is the 0x0A in bits 16
  // to 23.
  EXPECT_EQ(c.At(1, 1), 0x000A141Eu) << "the fourth byte stays 0";
  EXPECT_FALSE(SetPixelV(c.dc(), 3, 0, RGB(1, 1, 1))) << "outside the bitmap";
  EXPECT_FALSE(SetPixelV(nullptr, 0, 0, RGB(1, 1, 1)));
  EXPECT_EQ(GetMapMode(c.dc()), MM_TEXT);
  // Success returns the previous mode, here also MM_TEXT, which keeps it distinct from the 0 of a
  // refused mode.
  EXPECT_EQ(SetMapMode(c.dc(), MM_TEXT), MM_TEXT);
  EXPECT_EQ(SetMapMode(c.dc(), 2), 0) << "only MM_TEXT is offered";
  EXPECT_EQ(GetMapMode(c.dc()), MM_TEXT);
}

}  // namespace
