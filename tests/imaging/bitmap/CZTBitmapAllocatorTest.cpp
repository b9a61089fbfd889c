// The working image's allocator hands out packed 24-bit bitmaps whose blocks
// come from its memory function and go back to it.
#include <gtest/gtest.h>

#include "app/memory/TypedAlloc.h"
#include "imaging/bitmap/CZTBitmapAllocFunc.h"
#include "imaging/bitmap/CZTBitmapAllocator.h"
#include "imaging/bitmap/CZTBitmapWrapper.h"
#include "platform/gdi/GdiTypes.h"

namespace {

TEST(CZTBitmapAllocatorTest, AllocatesPackedBlocksOfTheStrideRule) {
  struct Case {
    int width, height;
    bool ok;
    DWORD blockSize;
  };
  const Case cases[] = {
      {3, 2, true, 64},   // stride 12
      {1, 1, true, 44},   // stride 4
      {4, 1, true, 52},   // stride 12, no padding
      {0, 10, false, 0},  // empty width refused
      {10, -1, false, 0},
      {0x7FFFFFFF, 0x7FFFFFFF, false, 0},  // beyond any block
  };
  auto* func = new CZTBitmapAllocFunc;
  // The test takes no reference of its own on the memory function here, so it must not use it
  // after the allocator is released.
  auto* allocator = new CZTBitmapAllocator(func);
  allocator->AddRef();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    // The count is shared by the program, so only its change from here is compared.
    const int32_t before = GetTypedAllocCount(31);
    // Starts as a non-null pointer, so the null check below proves that a refused request clears
    // it.
    IBitmapAbstraction* bitmap = reinterpret_cast<IBitmapAbstraction*>(1);
    const SIZE size{c.width, c.height};
    EXPECT_EQ(allocator->Allocate(&bitmap, &size), c.ok ? TRUE : FALSE);
    if (!c.ok) {
      EXPECT_EQ(bitmap, nullptr);
      EXPECT_EQ(GetTypedAllocCount(31), before);
      continue;
    }
    auto* packed = static_cast<CZTBitmapWrapper*>(bitmap);
    EXPECT_EQ(packed->GetBlockSize(), c.blockSize);
    EXPECT_EQ(packed->GetImageSize(), c.blockSize - 40);
    const BITMAPINFOHEADER* h = packed->GetHeader();
    EXPECT_EQ(h->biSize, 40u);
    EXPECT_EQ(h->biBitCount, 24);
    EXPECT_EQ(h->biSizeImage, c.blockSize - 40);
    EXPECT_EQ(h->biXPelsPerMeter, 180);
    EXPECT_EQ(packed->GetBits(), reinterpret_cast<const BYTE*>(h) + 40);
    SIZE got{};
    EXPECT_EQ(packed->GetSize(&got)->cx, c.width);
    EXPECT_EQ(got.cy, c.height);
    // The count grows by 24 more than the block: the 3 × 2 bitmap has 40 + 2 · 12 = 64 bytes and
    // adds 88.
    EXPECT_EQ(GetTypedAllocCount(31), before + static_cast<int32_t>(c.blockSize) + 24);
    // Gives the block back while the wrapper lives on, which must then report no bits and no size.
    packed->FreeDib();
    EXPECT_EQ(packed->GetImageSize(), 0u);
    EXPECT_EQ(packed->GetBits(), nullptr);
    EXPECT_EQ(GetTypedAllocCount(31), before);
    EXPECT_EQ(bitmap->Release(), 0);
  }
  EXPECT_EQ(allocator->Release(), 0);
}

TEST(CZTBitmapAllocatorTest, AWrapperGivesItsBlockBackWhenReleased) {
  auto* func = new CZTBitmapAllocFunc;
  // This reference keeps the memory function alive past the wrapper, so the final Release can show
  // that no other holder is left.
  func->AddRef();
  const int32_t before = GetTypedAllocCount(31);
  auto* wrapper = new CZTBitmapWrapper(func);
  wrapper->AddRef();
  // Rows of 15 bytes are padded to 16, so the block takes 40 + 80 bytes. No FreeDib follows: the
  // last Release alone has to return it.
  ASSERT_EQ(wrapper->AllocateDib(5, 5), 1);
  EXPECT_GT(GetTypedAllocCount(31), before);
  EXPECT_EQ(wrapper->Release(), 0);
  EXPECT_EQ(GetTypedAllocCount(31), before);
  // The wrapper's reference on the memory function is gone with it.
  EXPECT_EQ(func->Release(), 0);
}

}  // namespace
