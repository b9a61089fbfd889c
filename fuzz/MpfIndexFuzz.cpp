// Feeds arbitrary bytes to the reader of a JPEG's Multi-Picture index: a
// forged index must never crash, loop or name bytes outside the file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/imaging/MpfImages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const lumira::imaging::ReadAt read = [&](unsigned long long offset, size_t count, BYTE* out) {
    if (offset > size || count > size - offset) return false;
    if (count) std::memcpy(out, data + offset, count);
    return true;
  };
  for (const lumira::imaging::MpfImage& image : lumira::imaging::FindMpfImages(read, 0, size))
    if (image.offset > size || image.length > size - image.offset) std::abort();
  return 0;
}
