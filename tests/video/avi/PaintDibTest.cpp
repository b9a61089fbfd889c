// Frames painted 1:1 into a window's DC where the caller puts them.
#include "video/avi/PaintDib.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/Gdi.h"

namespace {

TEST(PaintDib, PaintsThePackedRowsOneToOneAtThePoint) {
  HDC screen = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 20);
  HGDIOBJ old = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, 20, 20, BLACKNESS);
  // 2 × 2, bottom-up: the lower row blue, the upper one red; rows of 8 bytes.
  std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + 16, 0);
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = 2;
  header->biHeight = 2;
  header->biPlanes = 1;
  header->biBitCount = 24;
  BYTE* rows = dib.data() + sizeof(BITMAPINFOHEADER);
  for (int x = 0; x < 2; ++x) {
    rows[x * 3] = 255;          // lower row: blue
    rows[8 + x * 3 + 2] = 255;  // upper row: red
  }
  EXPECT_TRUE(PaintDib(dc, 2, 2, header, 5, 7));
  EXPECT_EQ(GetPixel(dc, 5, 7), RGB(255, 0, 0)) << "the upper row at the point";
  EXPECT_EQ(GetPixel(dc, 6, 8), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 7, 8), RGB(0, 0, 0)) << "nothing beyond the picture";
  EXPECT_EQ(GetPixel(dc, 4, 7), RGB(0, 0, 0));
  EXPECT_FALSE(PaintDib(dc, 2, 2, nullptr, 0, 0));
  EXPECT_FALSE(PaintDib(nullptr, 2, 2, header, 0, 0));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  DeleteDC(screen);
}

}  // namespace
