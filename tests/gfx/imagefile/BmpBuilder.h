#pragma once
// Builds BMP images byte by byte, so that tests can forge any field.

#include <cstdint>
#include <string>
#include <vector>

namespace gfx_test {

struct BmpFields {
  int32_t width = 5;
  int32_t height = 3;
  uint16_t bitCount = 24;
  uint32_t clrUsed = 0;
  uint32_t compression = 0;
  // Filled in from the rest when left at their markers.
  int64_t fileSize = -1;
  int64_t pixelOffset = -1;
  uint32_t headerSize = 40;
  int colourTableEntries = -1;  // written entries; -1: as the header implies
  int64_t pixelBytes = -1;      // written pixel bytes; -1: stride × |height|
};

std::vector<uint8_t> BuildBmp(const BmpFields& fields);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace gfx_test
