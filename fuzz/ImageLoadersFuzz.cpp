// Image files from anywhere (photos, skins, streams of saved pictures) through
// the BMP reader in both its file and stream layouts, and the JPEG and PNG
// decoders that load into pictures: any input may be refused, nothing may
// crash, hang or read outside the input. Loaded pictures are also brought to
// 24 bits, so that forged colour tables and bit-field masks reach the row
// converters.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>

#include "gfx/dib/CRV_DIB.h"
#include "gfx/dib/DIBData.h"
#include "gfx/imagefile/BmpReader.h"
#include "gfx/imagefile/CRVMemoryStream.h"
#include "gfx/imagefile/DecodeIntoDIB.h"
#include "platform/imaging/ImageCodecs.h"

namespace {

// The input as a file that can be read and positioned, as the file loader sees it.
class MemoryFile : public BmpByteSource {
 public:
  MemoryFile(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  size_t Read(void* buffer, size_t size) override {
    const size_t n = m_position < m_size ? std::min(size, m_size - m_position) : 0;
    if (n) std::memcpy(buffer, m_data + m_position, n);
    m_position += n;
    return n;
  }
  bool SeekTo(uint64_t offset) override {
    if (offset > 0x7FFFFFFF) return false;
    m_position = static_cast<size_t>(offset);
    return true;
  }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_position = 0;
};

// Takes a loader's record into a picture and converts it as the program does
// before pixel work.
void Exercise(DIBData& data) {
  CRV_DIB picture;
  picture.Attach(data.header, data.bits, (data.flags & RVDIB_FLAG_OWNED) != 0, false);
  data = DIBData{};
  picture.GetPixelColor(POINT{0, 0});
  if (picture.GetBitCount() != 24) picture.ConvertBitDepth(24);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    MemoryFile file(data, size);
    DIBData record;
    if (ReadBmp(file, false, record)) Exercise(record);
  }
  {
    CRVMemoryStream stream(data, size);
    CRV_DIB picture;
    if (picture.LoadFromStream(stream) && picture.GetBitCount() != 24) picture.ConvertBitDepth(24);
  }
  {
    DIBData record;
    if (DecodeIntoDIB([&](const auto& allocate) { return lumira::imaging::DecodeJpegMemory(data, size, allocate); },
                      24, record))
      Exercise(record);
  }
  {
    DIBData record;
    if (DecodeIntoDIB([&](const auto& allocate) { return lumira::imaging::DecodePngMemory(data, size, allocate); },
                      32, record))
      Exercise(record);
  }
  return 0;
}
