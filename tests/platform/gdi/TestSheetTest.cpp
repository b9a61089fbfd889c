/*
 * Guards the drawing layer and its PNG output through whole pictures. DrawSheet paints a fixed
 * scene that is saved, read back and compared with a stored reference, within a tolerance. The
 * other tests save small bitmaps and check what comes back: exact pixels, row order for top-down
 * and bottom-up storage, and a folder free of stray files. Saving with FALSE gives opaque pixels,
 * with TRUE it keeps the alpha.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/PngFile.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/support/TempDir.h"

using lumira::test::TestCanvas;

namespace {

// Lines, figures, a blend and text in three faces: the picture a change to
// the drawing layer must not alter beyond antialiasing noise.
void DrawSheet(HDC dc) {
  RECT all{0, 0, 240, 120};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  HPEN pen = CreatePen(PS_SOLID, 2, RGB(200, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 120, 200));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  MoveToEx(dc, 4, 4, nullptr);
  LineTo(dc, 60, 40);
  Rectangle(dc, 70, 4, 110, 36);
  Ellipse(dc, 120, 4, 170, 36);
  RoundRect(dc, 180, 4, 236, 36, 12, 12);
  // The points follow a five-pointed star whose lines cross. WINDING fills its centre too, which
  // ALTERNATE would leave open.
  const POINT star[] = {{20, 44}, {30, 76}, {4, 56}, {36, 56}, {10, 76}};
  SetPolyFillMode(dc, WINDING);
  Polygon(dc, star, 5);
  // The DC's own pen and brush go back before the new ones are deleted, as a DC must not be left
  // holding a deleted object.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  const char* faces[] = {"Arial", "Times New Roman", "Courier New"};
  int y = 44;
  for (const char* face : faces) {
    HFONT font = CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0, face);
    HGDIOBJ old = SelectObject(dc, font);
    // The lines start at 44, 68 and 92, so the last box ends at 112, inside the sheet's 120 rows.
    RECT line{50, y, 236, y + 20};
    // DT_NOPREFIX is absent, so "&p" draws an underlined p and the prefix handling is part of the
    // picture.
    DrawText(dc, "Lumira &photo 0123", -1, &line, DT_SINGLELINE | DT_VCENTER);
    SelectObject(dc, old);
    DeleteObject(font);
    y += 24;
  }
  RECT focus{4, 100, 40, 116};
  DrawFocusRect(dc, &focus);
}

TEST(TestSheetTest, RenderingMatchesTheReferencePicture) {
  TestCanvas canvas(240, 120);
  DrawSheet(canvas.dc());
  const std::string golden = std::string(LUMIRA_GDI_TEST_DATA) + "/test-sheet.png";
  // Setting the variable, whatever its value, rewrites the reference and ends the test before any
  // comparison. Look at the new picture before keeping it, since later runs are measured against
  // it.
  if (std::getenv("LUMIRA_UPDATE_GOLDEN")) {
    ASSERT_TRUE(SaveDCToPng(canvas.dc(), golden.c_str(), FALSE));
    GTEST_SKIP() << "reference picture written";
  }
  lumira::test::TempDir dir;
  // Our picture goes through a file as well, so both sides have passed the same PNG reader.
  const std::string written = (dir.path() / "sheet.png").string();
  ASSERT_TRUE(SaveDCToPng(canvas.dc(), written.c_str(), FALSE));
  auto ours = lumira::gdi::ReadPng(written);
  auto reference = lumira::gdi::ReadPng(golden);
  ASSERT_NE(ours, nullptr);
  ASSERT_NE(reference, nullptr) << golden;
  ASSERT_EQ(ours->Width(), reference->Width());
  ASSERT_EQ(ours->Height(), reference->Height());
  // Counts pixels, not channels. The limit for 240 x 120 = 28800 pixels is 28800 / 200 = 144.
  int differing = 0;
  for (int y = 0; y < ours->Height(); ++y)
    for (int x = 0; x < ours->Width(); ++x) {
      const uint32_t a = ours->Pixel(x, y), b = reference->Pixel(x, y);
      // Shifts 0, 8 and 16 cover the three colour channels and skip alpha. The break keeps a pixel
      // from being counted twice.
      for (int shift = 0; shift <= 16; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 24) {
          ++differing;
          break;
        }
    }
  // A newer font rasteriser may move a few edge pixels, nothing more.
  EXPECT_LE(differing, ours->Width() * ours->Height() / 200);
}

TEST(TestSheetTest, PngWriteRefusesAMissingFolderAndKeepsNoTemporary) {
  lumira::test::TempDir dir;
  TestCanvas canvas(2, 2);
  // The parent folder does not exist, and saving must fail rather than create it.
  const std::string bad = (dir.path() / "missing" / "x.png").string();
  EXPECT_FALSE(SaveDCToPng(canvas.dc(), bad.c_str(), FALSE));
  EXPECT_FALSE(SaveBitmapToPng(reinterpret_cast<HBITMAP>(0x77), bad.c_str(), FALSE));
  const std::string good = (dir.path() / "x.png").string();
  // An alpha of 0x80 shows that TRUE carries the top byte through the file.
  canvas.Set(1, 0, 0x80102030);
  ASSERT_TRUE(SaveBitmapToPng(canvas.bitmap(), good.c_str(), TRUE));
  // Only x.png may be there: the failed saves leave nothing, and the good one no temporary.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1) << "a temporary file was left behind";
  auto back = lumira::gdi::ReadPng(good);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Pixel(1, 0), 0x80102030u);
}


TEST(TestSheetTest, SavedBitmapsReadBackInTheirRowOrder) {
  struct Case {
    const char* what;
    int bits;
    int height;  // signed, as in the header: positive is bottom-up
  } cases[] = {
      {"32-bit top-down", 32, -3},
      {"32-bit bottom-up", 32, 3},
      {"24-bit bottom-up, rows padded", 24, 3},
  };
  lumira::test::TempDir dir;
  for (const Case& c : cases) {
    BITMAPINFO info = lumira::test::Header32(5, c.height);
    // Header32 sets 32 bits, so the depth is replaced afterwards. At 24 bits a row of 5 pixels
    // takes 15 bytes, padded to 16.
    info.bmiHeader.biBitCount = static_cast<WORD>(c.bits);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr) << c.what;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Pixels are set by coordinate, not by memory position, so all cases hold the same picture.
    // Red follows the column and green the row, so a flip shows at once: green is 0 in the top row
    // and 160 in the bottom one.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) SetPixelV(dc, x, y, RGB(40 * x, 80 * y, 7 + x + y));
    // The name is the same for each case, so later saves replace the earlier file.
    const std::string path = dir.file("order.png");
    EXPECT_TRUE(SaveDCToPng(dc, path.c_str(), FALSE)) << c.what;
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    auto back = lumira::gdi::ReadPng(path);
    ASSERT_NE(back, nullptr) << c.what;
    ASSERT_EQ(back->Width(), 5);
    ASSERT_EQ(back->Height(), 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) {
        // RGB() keeps red in its low byte, while Pixel() returns 0xAARRGGBB, so the value is built
        // again here. The largest channel is 160 and none spills into the next.
        const uint32_t expected = 0xFF000000u | (40u * x << 16) | (80u * y << 8) | (7u + x + y);
        EXPECT_EQ(back->Pixel(x, y), expected) << c.what << " at " << x << "," << y;
      }
  }
}

}  // namespace
