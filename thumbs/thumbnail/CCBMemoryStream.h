#pragma once
// The byte stream in memory that face and photo identification data is
// saved to and loaded from: writes append, reads go forward from the start.

#include <cstdint>
#include <vector>

#include "platform/base/WinTypes.h"

class CCBMemoryStream {
 public:
  CCBMemoryStream() = default;
  // Over the bytes of `block`, read from the start.
  explicit CCBMemoryStream(std::vector<BYTE> block) : m_data(std::move(block)) {}

  // Copies up to `length` bytes from the read position on; 0 when no byte
  // is left.
  int Read(void* buffer, DWORD length);
  // 0 when memory runs out.
  int Write(const void* data, DWORD length);
  DWORD GetSize() const { return static_cast<DWORD>(m_data.size()); }
  const BYTE* GetData() const { return m_data.data(); }

 private:
  std::vector<BYTE> m_data;
  size_t m_position = 0;
};
