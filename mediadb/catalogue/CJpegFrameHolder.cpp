/*
 * Keeps one decoded frame as a single block of header and pixels and hands the same block out
 * again while the frame size stays the same. The accessors read the size and the pixel offset back
 * from the header.
 */
#include "mediadb/catalogue/CJpegFrameHolder.h"

#include <cstring>
#include <new>

namespace mediadb {

namespace {

uint32_t Word(const uint8_t* block, int index) {
  uint32_t value = 0;
  std::memcpy(&value, block + index * 4, 4);
  return value;
}

// A width of 5 needs 15 bytes and gets 16.
int RowStride(int width) { return (width * 3 + 3) & ~3; }

}  // namespace

int CJpegFrameHolder::Width() const { return m_block ? static_cast<int>(Word(m_block.get(), 1)) : 0; }

int CJpegFrameHolder::Height() const { return m_block ? static_cast<int>(Word(m_block.get(), 2)) : 0; }

int CJpegFrameHolder::Stride() const { return RowStride(Width()); }

uint8_t* CJpegFrameHolder::Pixels() const { return m_block ? m_block.get() + Word(m_block.get(), 0) : nullptr; }

uint8_t* CJpegFrameHolder::BitmapFor(int width, int height) {
  // Another size frees the old block before the new one is allocated, so earlier pointers end here
  // even when null is returned.
  if (m_block && (Width() != width || Height() != height)) Free();
  if (m_block) return m_block.get();
  if (width < 1 || height < 1 || width > (1 << 24)) return nullptr;
  const size_t bytes = kHeaderBytes + static_cast<size_t>(RowStride(width)) * static_cast<size_t>(height);
  m_block.reset(new (std::nothrow) uint8_t[bytes]());
  if (!m_block) return nullptr;
  const uint32_t header[3] = {kHeaderBytes, static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
  std::memcpy(m_block.get(), header, sizeof header);
  return m_block.get();
}

void CJpegFrameHolder::Free() { m_block.reset(); }

}  // namespace mediadb
