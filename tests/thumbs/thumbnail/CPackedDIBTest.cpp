// Packed bitmaps own one 24-bit block, move it only when the target takes
// it, and the counted thumbnail allocation keeps its byte count right.
#include <gtest/gtest.h>

#include "platform/gdi/GdiTypes.h"
#include "thumbs/thumbnail/CPackedDIB.h"
#include "thumbs/thumbnail/CThumbnailAllocFunc.h"
#include "thumbs/thumbnail/ThumbnailMemory.h"

namespace {

BITMAPINFOHEADER* MakeBlock(CPackedDIB& owner, int width, int height, int bitCount, unsigned* size) {
  // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits take 9 bytes and become 12, so a
  // picture of 3 by 2 needs 2 * 12 + 40 = 64 bytes.
  const unsigned stride = ((width * bitCount / 8) + 3) & ~3u;
  *size = stride * height + 40;
  // The memory comes from the owner's allocator but is not attached yet. Until Attach returns TRUE
  // the caller has to free it.
  auto* h = static_cast<BITMAPINFOHEADER*>(owner.AllocMemory(*size));
  h->biSize = 40;
  h->biWidth = width;
  h->biHeight = height;
  h->biPlanes = 1;
  h->biBitCount = static_cast<WORD>(bitCount);
  h->biSizeImage = *size - 40;
  return h;
}

TEST(CPackedDIBTest, AttachTakesOnly24BitBlocks) {
  struct Case {
    int bitCount;
    BOOL taken;
  };
  const Case cases[] = {{24, TRUE}, {32, FALSE}, {8, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bitCount);
    CPackedDIB dib;
    unsigned firstSize = 0;
    // A block is attached beforehand to show that a refusal leaves the old picture in place.
    BITMAPINFOHEADER* first = MakeBlock(dib, 3, 2, 24, &firstSize);
    ASSERT_TRUE(dib.Attach(first, firstSize));
    unsigned size = 0;
    // One pixel takes a padded row of 4 bytes at each of the three depths, so every block has 44
    // bytes and the bit count alone decides.
    BITMAPINFOHEADER* block = MakeBlock(dib, 1, 1, c.bitCount, &size);
    EXPECT_EQ(dib.Attach(block, size), c.taken);
    EXPECT_EQ(dib.GetHeader(), c.taken ? block : first);
    // A refused block still belongs to the caller and goes back to the allocator it came from,
    // with its size.
    if (!c.taken) dib.FreeMemory(block, size);
  }
  CPackedDIB dib;
  EXPECT_FALSE(dib.Attach(nullptr, 44));
}

TEST(CPackedDIBTest, BlockSizesFollowTheStrideRule) {
  struct Case {
    int width, height;
    unsigned size;
  };
  // A row of 3 bytes is padded to 4, one of 9 to 12, and one of 12 needs no padding: 3 * 12 + 40 =
  // 76.
  const Case cases[] = {{1, 1, 44}, {3, 2, 64}, {4, 3, 76}};
  for (const Case& c : cases) {
    CPackedDIB dib;
    unsigned size = 0;
    BITMAPINFOHEADER* block = MakeBlock(dib, c.width, c.height, 24, &size);
    ASSERT_TRUE(dib.Attach(block, size));
    EXPECT_EQ(dib.GetBlockSize(), c.size);
    SIZE got{};
    dib.GetSize(&got);
    EXPECT_EQ(got.cx, c.width);
    EXPECT_EQ(got.cy, c.height);
    // A 24-bit bitmap has no colour table here, so the pixels start right after the 40-byte
    // header.
    EXPECT_EQ(dib.GetBits(), reinterpret_cast<BYTE*>(dib.GetHeader()) + 40);
  }
}

TEST(CPackedDIBTest, EmptyBitmapsAnswerZeroAndFreeNothing) {
  CPackedDIB dib;
  // The size starts at 7 by 7 so that zeros prove that GetSize wrote them.
  SIZE got{7, 7};
  dib.GetSize(&got);
  EXPECT_EQ(got.cx, 0);
  EXPECT_EQ(got.cy, 0);
  EXPECT_EQ(dib.GetWidth(), 0);
  EXPECT_EQ(dib.GetHeight(), 0);
  EXPECT_EQ(dib.GetBits(), nullptr);
  dib.Free();
  EXPECT_EQ(dib.GetBlockSize(), 0u);
}

TEST(CPackedDIBTest, HandOverMovesTheBlockOnlyWhenTheTargetTakesIt) {
  // A target that refuses everything keeps nothing; the source keeps its block.
  class Refusing : public CPackedDIB {
   public:
    BOOL Attach(BITMAPINFOHEADER*, unsigned) override { return FALSE; }
  };
  CPackedDIB source;
  unsigned size = 0;
  BITMAPINFOHEADER* block = MakeBlock(source, 2, 2, 24, &size);
  ASSERT_TRUE(source.Attach(block, size));
  Refusing refusing;
  // HandOver returns 0 whether the block moved or not; the header pointers tell which happened.
  EXPECT_EQ(source.HandOver(&refusing), 0);
  EXPECT_EQ(source.GetHeader(), block);
  CPackedDIB target;
  EXPECT_EQ(source.HandOver(&target), 0);
  // The pointer is the same, so the block was moved and not copied. The source must be empty
  // afterwards, or both would free it.
  EXPECT_EQ(target.GetHeader(), block);
  EXPECT_EQ(source.GetHeader(), nullptr);
  EXPECT_EQ(source.GetBlockSize(), 0u);
}

TEST(CPackedDIBTest, ThumbnailAllocationCountsItsBytes) {
  // The counter is shared by all thumbnail memory, so the checks compare with its value at the
  // start.
  const LONG before = GetThumbnailMemoryUsed();
  void* block = ThumbnailAlloc(1000);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GetThumbnailMemoryUsed(), before + 1000);
  // The count is lowered by the size passed in, which must therefore be the size that was
  // allocated.
  ThumbnailFree(block, 1000);
  EXPECT_EQ(GetThumbnailMemoryUsed(), before);
  // A size that cannot be had counts nothing.
  EXPECT_EQ(ThumbnailAlloc(0xFFFFFFF0u), nullptr);
  EXPECT_EQ(GetThumbnailMemoryUsed(), before);

  auto* func = new CThumbnailAllocFunc;
  // One AddRef followed by one Release ends at 0, so a new object starts without a reference and
  // its user has to take the first.
  func->AddRef();
  void* viaFunc = func->Alloc(64);
  EXPECT_EQ(GetThumbnailMemoryUsed(), before + 64);
  func->Free(viaFunc, 64);
  EXPECT_EQ(GetThumbnailMemoryUsed(), before);
  EXPECT_EQ(func->Release(), 0);
}

}  // namespace
