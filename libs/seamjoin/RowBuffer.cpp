/*
 * Provides zeroed pixel rows, in one block while the image fits blockLimit_ and otherwise in
 * chunks of whole rows. A row table holds the start of each row, so both forms are read the same
 * way. Allocate drops the previous contents first, and Free returns the object to its empty state.
 */
#include "libs/seamjoin/RowBuffer.h"

#include <new>

#include "libs/seamjoin/MemBlock.h"

namespace seamjoin {
namespace {

// Far above any panorama of six photos, far below what would make the
// allocator thrash: a size beyond it comes from a damaged record.
constexpr uint64_t kMaxImageBytes = uint64_t{1} << 34;

}  // namespace

void RowBuffer::Allocate(uint32_t width, uint32_t height, uint32_t bytesPerPixel) {
  Free();
  const uint64_t rowBytes = uint64_t{width} * bytesPerPixel;
  uint64_t stride = rowBytes;
  // Rows of a segmented image start on 8-byte boundaries.
  if (rowBytes * height > blockLimit_) stride = (rowBytes + 7) / 8 * 8;
  if (stride == 0 || height == 0 || stride * height > kMaxImageBytes) throw std::bad_alloc();
  try {
    rowTable_.resize(height);
    if (stride * height <= blockLimit_) {
      block_ = MemAllocZeroed(static_cast<size_t>(stride * height));
      if (!block_) throw std::bad_alloc();
      for (uint32_t y = 0; y < height; ++y) rowTable_[y] = static_cast<uint8_t*>(block_) + y * stride;
    } else {
      segmented_ = true;
      // A row longer than the limit gets a chunk to itself. With a limit of 1000 and a stride of
      // 304, a chunk holds 3 rows, and row 7 is in chunk 2 at offset 304.
      uint64_t rowsPerChunk = blockLimit_ / stride;
      if (rowsPerChunk == 0) rowsPerChunk = 1;
      const uint64_t chunkCount = (height + rowsPerChunk - 1) / rowsPerChunk;
      chunks_.assign(static_cast<size_t>(chunkCount), nullptr);
      for (auto& chunk : chunks_) {
        chunk = MemAllocZeroed(static_cast<size_t>(stride * rowsPerChunk));
        if (!chunk) throw std::bad_alloc();
      }
      rowsPerChunk_ = static_cast<size_t>(rowsPerChunk);
      for (uint32_t y = 0; y < height; ++y)
        rowTable_[y] = static_cast<uint8_t*>(chunks_[y / rowsPerChunk_]) + (y % rowsPerChunk_) * stride;
    }
  } catch (const std::bad_alloc&) {
    // Chunks obtained so far are already listed in chunks_, so Free finds them, and a failed call
    // leaves an empty buffer.
    Free();
    throw;
  }
  width_ = width;
  height_ = height;
  bytesPerPixel_ = bytesPerPixel;
  stride_ = static_cast<size_t>(stride);
}

void RowBuffer::Free() {
  for (void* chunk : chunks_) MemFree(chunk);
  chunks_.clear();
  MemFree(block_);
  block_ = nullptr;
  rowTable_.clear();
  rowTable_.shrink_to_fit();
  segmented_ = false;
  rowsPerChunk_ = 0;
  stride_ = 0;
  width_ = height_ = bytesPerPixel_ = 0;
}

}  // namespace seamjoin
