#pragma once
// The pixel rows of one image. Rows of a large image are spread over blocks
// of at most `blockLimit` bytes, so no single allocation needs a large
// contiguous range; code reaches pixels only through Row().

#include <cstddef>
#include <cstdint>
#include <vector>

namespace seamjoin {

class RowBuffer {
 public:
  static constexpr uint32_t kBlockLimit = 0x1000000;

  explicit RowBuffer(uint32_t blockLimit = kBlockLimit) : blockLimit_(blockLimit) {}
  ~RowBuffer() { Free(); }
  RowBuffer(const RowBuffer&) = delete;
  RowBuffer& operator=(const RowBuffer&) = delete;

  // Lays out and allocates zero-filled rows; throws std::bad_alloc when a
  // block cannot be had, with nothing left allocated.
  void Allocate(uint32_t width, uint32_t height, uint32_t bytesPerPixel);
  uint8_t* Row(size_t y) const { return rowTable_[y]; }
  void Free();

  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }
  uint32_t bytesPerPixel() const { return bytesPerPixel_; }
  bool segmented() const { return segmented_; }
  size_t stride() const { return stride_; }
  size_t rowsPerChunk() const { return rowsPerChunk_; }
  size_t chunkCount() const { return chunks_.size(); }

 private:
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  uint32_t bytesPerPixel_ = 0;
  uint32_t blockLimit_;
  bool segmented_ = false;
  std::vector<void*> chunks_;
  void* block_ = nullptr;
  size_t rowsPerChunk_ = 0;
  size_t stride_ = 0;
  std::vector<uint8_t*> rowTable_;
};

}  // namespace seamjoin
