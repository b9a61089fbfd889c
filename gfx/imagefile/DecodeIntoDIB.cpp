/*
 * Joins a decoder to a picture record: the decoder reports the size it found through a callback,
 * which allocates the record and returns the memory for the rows.
 */
#include "gfx/imagefile/DecodeIntoDIB.h"

#include <cstring>

#include "gfx/dib/DIBData.h"
#include "gfx/dib/HeapBlock.h"
#include "gfx/imagefile/DibLimits.h"
#include "platform/base/DibTypes.h"

bool DecodeIntoDIB(const DibDecoder& decode, int bitCount, DIBData& data) {
  data = DIBData{};
  data.flags = RVDIB_FLAG_OWNED;
  auto allocate = [&](int width, int height, int stride) -> uint8_t* {
    // Once a header exists, a further request is refused, as it would overwrite the pointers to
    // the first blocks.
    if (!IsAcceptedDibSize(width, height, bitCount) || data.header) return nullptr;
    const size_t headerBytes = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);
    data.header = static_cast<BITMAPINFO*>(AllocIfNonZero(headerBytes));
    data.bits = static_cast<BYTE*>(AllocIfNonZero(static_cast<size_t>(stride) * height));
    if (!data.header || !data.bits) return nullptr;
    std::memset(data.header, 0, headerBytes);
    data.header->bmiHeader = DibHeader(width, height, static_cast<WORD>(bitCount));
    return data.bits;
  };
  // A decoder that succeeds without asking for memory counts as failed.
  if (!decode(allocate) || !data.header || !data.bits) {
    FreeDIBData(data);
    return false;
  }
  return true;
}
