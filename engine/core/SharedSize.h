#pragma once
// A size the render thread writes and the window thread reads: both halves
// travel in one atomic word, so a reader never sees the width of one frame
// with the height of another.

#include <atomic>
#include <cstdint>

#include "platform/base/WinTypes.h"

class SharedSize {
 public:
  SharedSize() = default;
  SharedSize(const SharedSize&) = delete;
  SharedSize& operator=(const SharedSize&) = delete;

  SharedSize& operator=(SIZE size) {
    m_packed.store(Pack(size), std::memory_order_release);
    return *this;
  }
  operator SIZE() const { return Unpack(m_packed.load(std::memory_order_acquire)); }

 private:
  static uint64_t Pack(SIZE s) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(s.cx)) << 32) | static_cast<uint32_t>(s.cy);
  }
  static SIZE Unpack(uint64_t v) {
    return SIZE{static_cast<LONG>(static_cast<int32_t>(v >> 32)), static_cast<LONG>(static_cast<int32_t>(v))};
  }

  std::atomic<uint64_t> m_packed{0};
};
