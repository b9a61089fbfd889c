#pragma once
// The sizes a RIFF reader relies on in a 16-bit stereo wave file as the
// encoder writes it (a 46-byte header): the RIFF size and the data size
// match the file, the data whole frames.
#include <cstdint>
#include <string>

#include "tests/support/TempDir.h"

namespace lumira::test {

// The data bytes of the file, -1 when its sizes do not match it.
inline long CheckedWaveData(const std::string& path) {
  const std::string bytes = TempDir::read(path);
  if (bytes.size() < 46) return -1;
  auto at = [&](size_t offset) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[offset + static_cast<size_t>(i)]);
    return value;
  };
  if (bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(38, 4, "data") != 0) return -1;
  if (at(4) != bytes.size() - 8 || at(42) != bytes.size() - 46 || at(42) % 4 != 0) return -1;
  return static_cast<long>(at(42));
}

}  // namespace lumira::test
