#pragma once
// Frame buffers kept between frames under a key (a context id), all of one
// frame size. A size change drops every buffer; so does a seventh key, which
// keeps the number of contexts an effect remembers small.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"

class CVidEffFrameHistory {
 public:
  static constexpr int32_t kLimit = 6;

  // The buffer for `key` (stride x height bytes, rows padded to 4 bytes);
  // a new one starts as a copy of `initial`, or zero without it. A pointer
  // stays valid until a later call drops the buffers.
  BYTE* GetBuffer(int32_t key, int width, int height, const BYTE* initial);
  bool HasBuffer(int32_t key) const;
  int GetBufferCount() const { return static_cast<int>(m_buffers.size()); }

 private:
  struct Buffer {
    int32_t key;
    std::unique_ptr<BYTE[]> bytes;
  };
  void FreeAll();

  std::vector<Buffer> m_buffers;
  int m_width = 0;
  int m_height = 0;
  int32_t m_count = 0;
};
