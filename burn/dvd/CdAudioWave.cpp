/*
 * Locates the sound inside a wave file whose first bytes are already in memory. FindCdAudioData
 * checks the RIFF/WAVE header, then walks the chunks; a "fmt " chunk must pass CdAudioFormat
 * before a "data" chunk is accepted. Numbers are assembled byte by byte, so alignment and host
 * byte order do not matter.
 */
#include "burn/dvd/CdAudioWave.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t CdAudioLe32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

uint16_t CdAudioLe16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool CdAudioFormat(const unsigned char* fmt, uint32_t size) {
  // The fields read below end at byte 16, so a shorter chunk is refused before any read.
  if (size < 16) return false;
  constexpr uint16_t kPcm = 1;
  return CdAudioLe16(fmt) == kPcm && CdAudioLe16(fmt + 2) == 2 && CdAudioLe32(fmt + 4) == 44100 &&
         CdAudioLe16(fmt + 12) == 4 && CdAudioLe16(fmt + 14) == 16;
}

}  // namespace

bool FindCdAudioData(const unsigned char* head, size_t headSize, uint64_t fileSize, CdAudioData& data) {
  data = CdAudioData{};
  if (!head) return false;
  // From here headSize is at most fileSize, so fileSize - body below cannot wrap.
  headSize = std::min({headSize, kCdAudioHeadLimit, static_cast<size_t>(std::min<uint64_t>(fileSize, SIZE_MAX))});
  if (headSize < 12 || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return false;
  bool format = false;
  size_t at = 12;
  for (int chunk = 0; chunk < kCdAudioChunkLimit && at + 8 <= headSize; ++chunk) {
    const unsigned char* id = head + at;
    const uint32_t size = CdAudioLe32(head + at + 4);
    const size_t body = at + 8;
    if (std::memcmp(id, "fmt ", 4) == 0) {
      if (body + std::min<uint32_t>(size, 16) > headSize || !CdAudioFormat(head + body, size)) return false;
      format = true;
    } else if (std::memcmp(id, "data", 4) == 0) {
      if (!format) return false;
      // A size the writer never patched, or a cut file, ends at the file's end.
      data.offset = body;
      data.bytes = std::min<uint64_t>(size, fileSize - body);
      return data.bytes > 0;
    }
    // Chunks are padded to even length: 5 bytes at body 20 put the next chunk at 26. The 64-bit
    // sum cannot wrap.
    const uint64_t next = static_cast<uint64_t>(body) + size + (size & 1);
    if (next > headSize) return false;
    at = static_cast<size_t>(next);
  }
  return false;
}
