/*
 * Lets the BMP reader work on a stream that can only move forward. Offsets count from where the
 * stream stood when Load began, not from the start of the stream.
 */
#include "gfx/imagefile/CRV_DIBLoaderFromStream.h"

#include <algorithm>

#include "gfx/dib/DIBData.h"
#include "gfx/imagefile/BmpReader.h"
#include "gfx/imagefile/IRVInputStream.h"

namespace rvlibs::graphics {
namespace {

// Counts what was read so that "seeking" forward discards the gap.
class StreamSource : public BmpByteSource {
 public:
  explicit StreamSource(IRVInputStream& stream) : m_stream(stream) {}
  size_t Read(void* buffer, size_t size) override {
    const size_t read = m_stream.Read(buffer, size);
    m_position += read;
    return read;
  }
  bool SeekTo(uint64_t offset) override {
    // Bytes already read cannot be fetched again, so a backward seek fails.
    if (offset < m_position) return false;
    char scratch[512];
    while (m_position < offset) {
      // Going from 54 to 1078 discards 1024 bytes in two reads of 512.
      const size_t want = static_cast<size_t>(std::min<uint64_t>(sizeof scratch, offset - m_position));
      if (Read(scratch, want) != want) return false;
    }
    return true;
  }

 private:
  IRVInputStream& m_stream;
  uint64_t m_position = 0;
};

}  // namespace

bool CRV_DIBLoaderFromStream::Load(DIBData& data) {
  StreamSource source(m_stream);
  return ReadBmp(source, true, data);
}

}  // namespace rvlibs::graphics
