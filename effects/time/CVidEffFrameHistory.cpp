/*
 * Hands out one buffer per key, first dropping all of them if the frame size changed, and creates
 * a buffer when the key is not found.
 */
#include "effects/time/CVidEffFrameHistory.h"

#include <cstring>
#include <new>

#include "effects/colour/FrameRows.h"

void CVidEffFrameHistory::FreeAll() { m_buffers.clear(); }

bool CVidEffFrameHistory::HasBuffer(int32_t key) const {
  for (const Buffer& b : m_buffers)
    if (b.key == key) return true;
  return false;
}

BYTE* CVidEffFrameHistory::GetBuffer(int32_t key, int width, int height, const BYTE* initial) {
  if (width <= 0 || height <= 0) return nullptr;
  if (width != m_width || height != m_height) {
    FreeAll();
    m_width = width;
    m_height = height;
  }
  for (Buffer& b : m_buffers)
    if (b.key == key) return b.bytes.get();
  if (++m_count > kLimit) {
    FreeAll();
    m_count = 1;
  }
  const size_t size = FrameStride(width) * static_cast<size_t>(height);
  // A failed allocation returns null, which callers must check for.
  std::unique_ptr<BYTE[]> bytes(new (std::nothrow) BYTE[size]);
  if (!bytes) return nullptr;
  if (initial)
    std::memcpy(bytes.get(), initial, size);
  else
    std::memset(bytes.get(), 0, size);
  // The list may move its entries as it grows, but the bytes stay put, so earlier pointers still
  // hold.
  m_buffers.push_back(Buffer{key, std::move(bytes)});
  return m_buffers.back().bytes.get();
}
