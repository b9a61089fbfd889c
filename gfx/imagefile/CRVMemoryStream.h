#pragma once
// A byte stream in memory: what is written is appended, reads run from a
// position that starts at the beginning.

#include <cstdint>
#include <vector>

#include "gfx/imagefile/IRVInputStream.h"
#include "gfx/imagefile/IRVOutputStream.h"

class CRVMemoryStream : public IRVInputStream, public IRVOutputStream {
 public:
  CRVMemoryStream() = default;
  CRVMemoryStream(const uint8_t* data, size_t size) : m_data(data, data + size) {}

  size_t Read(void* buffer, size_t size) override;
  size_t Write(const void* buffer, size_t size) override;

  const std::vector<uint8_t>& Data() const { return m_data; }
  size_t Position() const { return m_position; }
  void Rewind() { m_position = 0; }

 private:
  std::vector<uint8_t> m_data;
  size_t m_position = 0;
};
