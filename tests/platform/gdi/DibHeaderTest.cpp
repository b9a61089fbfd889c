#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/Gdi.h"

namespace {

// Reads the 32-bit pixels of a bitmap made with SetDIBits from the given header.
std::vector<uint32_t> PixelsThroughSetDIBits(const std::vector<uint8_t>& header, const void* bits, int width) {
  HDC screen = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
  HBITMAP bmp = CreateCompatibleBitmap(screen, width, 1);
  std::vector<uint32_t> out(width, 0xDEADBEEF);
  const auto* info = reinterpret_cast<const BITMAPINFO*>(header.data());
  if (SetDIBits(screen, bmp, 0, 1, bits, info, DIB_RGB_COLORS) != 1) out.clear();
  else GetBitmapBits(bmp, width * 4, out.data());
  DeleteObject(bmp);
  DeleteDC(screen);
  return out;
}

std::vector<uint8_t> HeaderBytes(DWORD size, LONG width, LONG height, WORD bitCount, DWORD compression,
                                 std::vector<DWORD> masks = {}) {
  // Exactly as long as the header and its masks, so that a read past them is caught.
  std::vector<uint8_t> bytes(std::max<size_t>(size, 40 + 4 * masks.size()), 0);
  BITMAPINFOHEADER h{};
  h.biSize = size;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = bitCount;
  h.biCompression = compression;
  std::memcpy(bytes.data(), &h, sizeof h);
  if (!masks.empty()) std::memcpy(bytes.data() + 40, masks.data(), 4 * masks.size());
  return bytes;
}

TEST(DibHeaderTest, BitFieldMasksAreReadBehindTheFortyByteHeader) {
  // 16-bit 5-6-5 after the plain header: full-scale channels stay full scale.
  const WORD rgb565[4] = {0xF800, 0x07E0, 0x001F, 0x8410};
  const auto plain = HeaderBytes(40, 4, 1, 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F});
  EXPECT_EQ(PixelsThroughSetDIBits(plain, rgb565, 4),
            (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0x848284}));
  // Without bit fields 16-bit pixels are 5-5-5.
  const WORD rgb555[2] = {0x7C00, 0x03E0};
  EXPECT_EQ(PixelsThroughSetDIBits(HeaderBytes(40, 2, 1, 16, BI_RGB), rgb555, 2),
            (std::vector<uint32_t>{0xFF0000, 0x00FF00}));
  // The later header versions hold the masks as their own fields at the same place.
  const uint32_t rgba[2] = {0x00112233, 0x000000FF};
  for (const DWORD size : {108u, 124u}) {
    const auto v5 = HeaderBytes(size, 2, 1, 32, BI_BITFIELDS, {0x000000FF, 0x0000FF00, 0x00FF0000});
    EXPECT_EQ(PixelsThroughSetDIBits(v5, rgba, 2), (std::vector<uint32_t>{0x332211, 0xFF0000})) << size;
  }
  // A header size beyond every version is no header.
  EXPECT_TRUE(PixelsThroughSetDIBits(HeaderBytes(4096, 2, 1, 32, BI_RGB), rgba, 2).empty());
  void* bits = reinterpret_cast<void*>(1);
  const auto odd = HeaderBytes(4096, 2, 1, 32, BI_RGB);
  EXPECT_EQ(CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(odd.data()), DIB_RGB_COLORS, &bits,
                             nullptr, 0),
            nullptr);
}

TEST(DibHeaderTest, CoreHeaderDibSectionDescribesItselfWithAFullHeader) {
  BITMAPCOREHEADER core{sizeof(BITMAPCOREHEADER), 3, 2, 1, 24};
  std::vector<uint8_t> bytes(sizeof core);  // nothing behind the 12 bytes
  std::memcpy(bytes.data(), &core, sizeof core);
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(bytes.data()), DIB_RGB_COLORS, &bits,
                                 nullptr, 0);
  ASSERT_NE(bmp, nullptr);
  ASSERT_NE(bits, nullptr);
  DIBSECTION ds{};
  ASSERT_EQ(GetObject(bmp, sizeof ds, &ds), static_cast<int>(sizeof ds));
  EXPECT_EQ(ds.dsBmih.biSize, sizeof(BITMAPINFOHEADER));
  EXPECT_EQ(ds.dsBmih.biWidth, 3);
  EXPECT_EQ(ds.dsBmih.biHeight, 2);
  EXPECT_EQ(ds.dsBmih.biBitCount, 24);
  EXPECT_EQ(ds.dsBmih.biSizeImage, 2u * 12);  // rows of 9 bytes padded to 12
  EXPECT_EQ(ds.dsBm.bmBits, bits);
  // Bottom-up: the first stored row is the bottom one.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  SetPixel(dc, 2, 1, RGB(1, 2, 3));
  const auto* stored = static_cast<const uint8_t*>(bits);
  EXPECT_EQ(stored[6], 3);
  EXPECT_EQ(stored[7], 2);
  EXPECT_EQ(stored[8], 1);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bmp);
}

}  // namespace
