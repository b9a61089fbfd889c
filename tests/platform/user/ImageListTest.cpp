/*
 * Builds small 32-bit bitmaps in memory, feeds them to an image list and judges each drawing by
 * single pixels of a white 64x64 canvas. One list lives through the whole test: strips, a
 * colour-keyed image and an icon are added, drawn plain and stretched, then replaced and removed
 * until the list is destroyed. The steps depend on their order, because every expected index and
 * count follows from what was added or removed before it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/user/CommonControls.h"
#include "platform/user/User.h"

namespace {

// A 32-bit DIB section of `width` x `height`, filled by `colour(x, y)` (0x00RRGGBB).
template <class Colour>
HBITMAP MakeBitmap(int width, int height, Colour colour) {
  BITMAPINFO info{};
  // The negative height makes the rows run from the top down, so pixel (x, y) lies at y * width +
  // x. Rows of 32-bit pixels have no padding to allow for.
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* pixels = static_cast<uint32_t*>(bits);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[y * width + x] = colour(x, y);
  return bitmap;
}

// A white canvas to draw on, read back by pixel.
struct Canvas {
  // The members are initialised in the order they are declared: SelectObject needs both the DC and
  // the bitmap made before it.
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = MakeBitmap(64, 64, [](int, int) { return 0xFFFFFFu; });
  HGDIOBJ old = SelectObject(dc, bitmap);
  // The bitmap has to leave the DC before it is deleted, since GDI does not delete a bitmap that
  // is still selected.
  ~Canvas() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
};

TEST(ImageList, ImagesAreCutFromStripsWithTheirTransparency) {
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 4);
  ASSERT_NE(list, nullptr);
  // Three images: red, green, blue; the mask clears each one's left half.
  HBITMAP strip = MakeBitmap(48, 16, [](int x, int) {
    return x < 16 ? 0xFF0000u : x < 32 ? 0x00FF00u : 0x0000FFu;
  });
  // White in the mask means clear and black means opaque, so in each 16-pixel cell columns 0 to 7
  // let the canvas through.
  HBITMAP mask = MakeBitmap(48, 16, [](int x, int) { return (x % 16) < 8 ? 0xFFFFFFu : 0u; });
  EXPECT_EQ(ImageList_Add(list, strip, mask), 0);
  EXPECT_EQ(ImageList_GetImageCount(list), 3);
  HBITMAP keyed = MakeBitmap(16, 16, [](int x, int) { return x < 4 ? 0xFF00FFu : 0x000000u; });
  // The pixels are written as 0x00RRGGBB while RGB() puts red in the low byte; magenta reads the
  // same both ways.
  EXPECT_EQ(ImageList_AddMasked(list, keyed, RGB(255, 0, 255)), 3);
  int cx = 0, cy = 0;
  ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
  EXPECT_EQ(cx, 16);

  Canvas canvas;
  struct Case {
    int image;
    int x;
    COLORREF expected;
  } cases[] = {
      {1, 12, RGB(0, 255, 0)},     // the opaque half of green
      {1, 3, RGB(255, 255, 255)},  // its clear half
      {2, 12, RGB(0, 0, 255)},
      {3, 2, RGB(255, 255, 255)},  // the key colour is clear
      {3, 10, RGB(0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    RECT all{0, 0, 64, 64};
    // Painted white again for each case, or a clear pixel would show what the previous image left
    // there.
    FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(ImageList_Draw(list, c.image, canvas.dc, 0, 0, ILD_TRANSPARENT));
    EXPECT_EQ(canvas.At(c.x, 8), c.expected);
  }
  EXPECT_FALSE(ImageList_Draw(list, 9, canvas.dc, 0, 0, ILD_NORMAL)) << "no such image";

  // Stretched: image 0's opaque half covers the right half of a 32-pixel square.
  RECT all{0, 0, 64, 64};
  FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  IMAGELISTDRAWPARAMS params{};
  params.cbSize = sizeof params;
  params.himl = list;
  params.i = 0;
  params.hdcDst = canvas.dc;
  // Doubling 16 to 32 moves the mask's edge from column 8 to 16: x = 28 falls in the opaque half,
  // x = 8 in the clear one, and x = 40 lies outside.
  params.cx = params.cy = 32;
  params.rgbBk = CLR_NONE;
  params.fState = ILS_SCALE;
  ASSERT_TRUE(ImageList_DrawIndirect(&params));
  EXPECT_EQ(canvas.At(28, 28), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(8, 28), RGB(255, 255, 255));
  EXPECT_EQ(canvas.At(40, 28), RGB(255, 255, 255)) << "nothing beyond the stretched size";

  HICON icon = ImageList_GetIcon(list, 2, ILD_NORMAL);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(ImageList_AddIcon(list, icon), 4);
  FillRect(canvas.dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ImageList_Draw(list, 4, canvas.dc, 0, 0, ILD_TRANSPARENT);
  EXPECT_EQ(canvas.At(12, 8), RGB(0, 0, 255)) << "an icon made from an image comes back the same";
  EXPECT_EQ(canvas.At(3, 8), RGB(255, 255, 255));
  EXPECT_EQ(ImageList_ReplaceIcon(list, 0, LoadIcon(nullptr, IDI_HAND)), 0) << "a 32-pixel icon is fitted";
  EXPECT_TRUE(ImageList_Remove(list, 1));
  EXPECT_EQ(ImageList_GetImageCount(list), 4);
  // Index -1 stands for all images at once.
  EXPECT_TRUE(ImageList_Remove(list, -1));
  EXPECT_EQ(ImageList_GetImageCount(list), 0);
  DestroyIcon(icon);
  EXPECT_TRUE(ImageList_Destroy(list));
  EXPECT_FALSE(ImageList_Destroy(list));
  EXPECT_EQ(ImageList_Add(list, strip, nullptr), -1) << "a destroyed list takes nothing";
  DeleteObject(strip);
  DeleteObject(mask);
  DeleteObject(keyed);
}

}  // namespace
