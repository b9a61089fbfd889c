#pragma once
// The byte stream in memory that face and photo identification data is
// saved to and loaded from: writes append, reads go forward from the start.
// The face libraries take it as their stream; the caches read and write it
// directly.

#include <cstdint>
#include <vector>

#include "libs/lentix/IGXR_CBStream.h"
#include "platform/base/WinTypes.h"

class CCBMemoryStream : public IGXR_CBStream {
 public:
  CCBMemoryStream() = default;
  // Over the bytes of `block`, read from the start.
  explicit CCBMemoryStream(std::vector<BYTE> block) : m_data(std::move(block)) {}

  // Copies up to `length` bytes from the read position on; 0 when no byte
  // is left.
  int Read(void* buffer, DWORD length);
  // 0 when memory runs out.
  int Write(const void* data, DWORD length);
  int GetSize() override { return static_cast<int>(m_data.size()); }
  // The libraries' calls: a read leaves `length` as it was, as they expect.
  EGXRReturn Read(unsigned char* buffer, int& length) override;
  EGXRReturn Write(const unsigned char* data, int length) override;
  const BYTE* GetData() const { return m_data.data(); }

 private:
  std::vector<BYTE> m_data;
  size_t m_position = 0;
};
