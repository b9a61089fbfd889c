/*
 * Assembles a BMP image in memory from a set of fields and can save the bytes to disk. BuildBmp
 * first derives the values left negative, then appends file header, info header, colour table,
 * padding and pixels in that order, with Put writing the numbers. It does not check that the
 * fields agree, so a header may contradict the data behind it.
 */
#include "tests/gfx/imagefile/BmpBuilder.h"

#include <cstdlib>
#include <fstream>

namespace gfx_test {
namespace {

// Lowest byte first, the BMP byte order: 0x4D42 in two bytes becomes 'B', 'M'.
void Put(std::vector<uint8_t>& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> BuildBmp(const BmpFields& f) {
  // Rows are padded to 4 bytes: 5 pixels of 24 bits give (120 + 31) / 32 = 4 words, so 16 bytes.
  // The 64-bit type keeps the absolute value of INT_MIN defined.
  const int64_t stride = ((int64_t{f.bitCount} * std::abs(int64_t{f.width}) + 31) / 32) * 4;
  const int64_t rows = std::abs(int64_t{f.height});
  // Capped at 1 MiB, or forged huge dimensions would make the builder itself allocate that much.
  const int64_t pixelBytes = f.pixelBytes >= 0 ? f.pixelBytes : std::min<int64_t>(stride * rows, 1 << 20);
  int entries = f.colourTableEntries;
  if (entries < 0) entries = f.clrUsed ? static_cast<int>(f.clrUsed) : (f.bitCount <= 8 ? 1 << f.bitCount : 0);
  const int entrySize = f.headerSize == 12 ? 3 : 4;
  const int64_t offset = f.pixelOffset >= 0 ? f.pixelOffset : 14 + f.headerSize + int64_t{entries} * entrySize;
  const int64_t fileSize = f.fileSize >= 0 ? f.fileSize : offset + pixelBytes;
  std::vector<uint8_t> out;
  Put(out, 0x4D42, 2);
  Put(out, static_cast<uint64_t>(fileSize), 4);
  Put(out, 0, 4);
  Put(out, static_cast<uint64_t>(offset), 4);
  if (f.headerSize == 12) {
    Put(out, 12, 4);
    Put(out, static_cast<uint16_t>(f.width), 2);
    Put(out, static_cast<uint16_t>(f.height), 2);
    Put(out, 1, 2);
    Put(out, f.bitCount, 2);
  } else {
    Put(out, f.headerSize, 4);
    Put(out, static_cast<uint32_t>(f.width), 4);
    Put(out, static_cast<uint32_t>(f.height), 4);
    Put(out, 1, 2);
    Put(out, f.bitCount, 2);
    Put(out, f.compression, 4);
    Put(out, 0, 4);
    Put(out, 0, 4);
    Put(out, 0, 4);
    Put(out, f.clrUsed, 4);
    Put(out, 0, 4);
    for (uint32_t i = 40; i < f.headerSize; ++i) out.push_back(0);
  }
  for (int i = 0; i < entries; ++i)
    for (int k = 0; k < entrySize; ++k) out.push_back(static_cast<uint8_t>(i * 7 + k));
  while (static_cast<int64_t>(out.size()) < offset) out.push_back(0);
  for (int64_t i = 0; i < pixelBytes; ++i) out.push_back(static_cast<uint8_t>(i * 13));
  return out;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace gfx_test
