#pragma once
// One named byte frame of a container: a name of 1 to 255 bytes and its
// data. A frame with an empty name is invalid (a frame cut short on reading
// is marked so). The data is followed by a zero byte that is not part of
// it, so that text frames can be read as zero-terminated text.

#include <cstdint>
#include <string>
#include <vector>

class CMetaFrameBase {
 public:
  virtual ~CMetaFrameBase() = default;
};

class SMetaFrame : public CMetaFrameBase {
 public:
  SMetaFrame() = default;
  SMetaFrame(uint32_t nameLength, uint32_t dataLength, const void* name, const void* data) {
    set(nameLength, dataLength, name, data);
  }

  // New blocks of the given lengths, filled from the given bytes when there
  // are any (else zeros); returns the data block for filling in place.
  unsigned char* set(uint32_t nameLength, uint32_t dataLength, const void* name, const void* data);

  uint32_t nameLength() const { return static_cast<uint32_t>(m_name.size()); }
  uint32_t dataLength() const { return static_cast<uint32_t>(m_data.size() - 1); }
  const std::string& name() const { return m_name; }
  const unsigned char* data() const { return m_data.data(); }
  unsigned char* data() { return m_data.data(); }
  bool isNamed(const char* name, uint32_t length) const {
    return m_name.size() == length && m_name.compare(0, length, name, length) == 0;
  }

 private:
  std::string m_name;
  std::vector<unsigned char> m_data = std::vector<unsigned char>(1, 0);
};
