// Icon-style pictures with a mask: loading from icons, masked drawing and
// turning the pair into a bitmap over a background.
#include <gtest/gtest.h>

#include <cstdint>

#include "gfx/dib/CRV_AlphaDIB.h"
#include "platform/gdi/Gdi.h"
#include "tests/gfx/dib/TestCanvas.h"

namespace {

using gfx_test::Canvas;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBackground = RGB(10, 20, 30);

// A 4 × 2 icon: the left column of each row is transparent (mask bit set,
// colour black), the rest red on top and green below.
HICON MakeIcon() {
  const BYTE maskBits[4] = {0x80, 0, 0x80, 0};  // rows padded to 16 bits
  HBITMAP mask = CreateBitmap(4, 2, 1, 1, maskBits);
  const uint32_t colourBits[8] = {0, 0xFF0000, 0xFF0000, 0xFF0000, 0, 0x00FF00, 0x00FF00, 0x00FF00};
  HBITMAP colour = CreateBitmap(4, 2, 1, 32, colourBits);
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(colour);
  return icon;
}

class CRV_AlphaDIBTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_icon = MakeIcon();
    ASSERT_NE(m_icon, nullptr);
    ASSERT_TRUE(m_pair.LoadFromIcon(m_icon));
  }
  void TearDown() override {
    if (m_icon) DestroyIcon(m_icon);
  }

  HICON m_icon = nullptr;
  CRV_AlphaDIB m_pair;
};

TEST_F(CRV_AlphaDIBTest, IconLoadsAs24BitColourAndItsOwnMask) {
  EXPECT_EQ(m_pair.GetBitCount(), 24);
  EXPECT_EQ(m_pair.GetWidth(), 4);
  EXPECT_EQ(m_pair.GetHeight(), 2);
  ASSERT_TRUE(m_pair.HasMask());
  EXPECT_EQ(m_pair.Mask().GetBitCount(), 1);
  EXPECT_EQ(m_pair.Mask().GetWidth(), 4);
  EXPECT_EQ(m_pair.GetPixelColor({1, 0}), kRed);
  EXPECT_EQ(m_pair.GetPixelColor({3, 1}), kGreen);
  EXPECT_EQ(m_pair.GetPixelColor({0, 1}), 0u);
}

TEST_F(CRV_AlphaDIBTest, FailedLoadsLeaveNoHalfPair) {
  EXPECT_FALSE(m_pair.LoadFromIcon(nullptr));
  EXPECT_TRUE(m_pair.IsEmpty());
  EXPECT_FALSE(m_pair.HasMask());

  // A monochrome icon has no colour bitmap.
  const BYTE maskBits[4] = {0x80, 0, 0x80, 0};
  HBITMAP mask = CreateBitmap(4, 2, 1, 1, maskBits);
  ICONINFO info{TRUE, 0, 0, mask, nullptr};
  HICON mono = CreateIconIndirect(&info);
  DeleteObject(mask);
  if (mono) {
    EXPECT_FALSE(m_pair.LoadFromIcon(mono));
    EXPECT_TRUE(m_pair.IsEmpty());
    EXPECT_FALSE(m_pair.HasMask());
    DestroyIcon(mono);
  }
}

TEST_F(CRV_AlphaDIBTest, MaskedDrawingShowsTheBackgroundWhereTheMaskIsSet) {
  Canvas canvas(6, 3, kBackground);
  m_pair.DrawMasked(canvas.dc(), 1, 1);
  EXPECT_EQ(canvas.At(1, 1), kBackground);
  EXPECT_EQ(canvas.At(2, 1), kRed);
  EXPECT_EQ(canvas.At(1, 2), kBackground);
  EXPECT_EQ(canvas.At(4, 2), kGreen);
  EXPECT_EQ(canvas.At(5, 1), kBackground) << "nothing beyond the picture";

  // Doubled in size; pixels next to a change of colour are smoothed, so
  // only those of whole source pixels are checked.
  Canvas stretched(8, 4, kBackground);
  m_pair.StretchDrawMasked(stretched.dc(), 0, 0, 8, 4, 0, 0, 4, 2);
  EXPECT_EQ(stretched.At(0, 0), kBackground);
  EXPECT_EQ(stretched.At(0, 3), kBackground);
  EXPECT_EQ(stretched.At(5, 0), kRed);
  EXPECT_EQ(stretched.At(6, 3), kGreen);

  m_pair.Mask().Free();
  Canvas opaque(4, 2, kBackground);
  m_pair.DrawMasked(opaque.dc(), 0, 0);
  EXPECT_EQ(opaque.At(0, 0), 0u) << "without a mask the picture is one opaque copy";
  EXPECT_EQ(opaque.At(1, 0), kRed);
}

TEST_F(CRV_AlphaDIBTest, BitmapOverABackgroundAtIconSizeOrScaledWithoutMask) {
  CRV_DIB read;
  HBITMAP bitmap = nullptr;
  ASSERT_TRUE(m_pair.ToBitmapHandle(bitmap, -1, -1, kBackground));
  ASSERT_TRUE(read.LoadFromBitmapHandle(bitmap));
  ASSERT_TRUE(read.ConvertBitDepth(24));
  EXPECT_EQ(read.GetWidth(), 4);
  EXPECT_EQ(read.GetPixelColor({0, 0}), kBackground);
  EXPECT_EQ(read.GetPixelColor({2, 0}), kRed);
  EXPECT_EQ(read.GetPixelColor({2, 1}), kGreen);

  // Another size: the colour image alone, scaled; black where the icon was
  // transparent.
  ASSERT_TRUE(m_pair.ToBitmapHandle(bitmap, 8, 4, kBackground));
  ASSERT_TRUE(read.LoadFromBitmapHandle(bitmap));
  ASSERT_TRUE(read.ConvertBitDepth(24));
  EXPECT_EQ(read.GetWidth(), 8);
  EXPECT_EQ(read.GetHeight(), 4);
  EXPECT_EQ(read.GetPixelColor({0, 0}), 0u);
  EXPECT_EQ(read.GetPixelColor({6, 0}), kRed);
  DeleteObject(bitmap);
}

}  // namespace
