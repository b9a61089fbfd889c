/*
 * Builds the "Info" frame for a stretch of MP3 audio. The first header fixes the format, a walk
 * from frame to frame yields the frame count and the byte count, and both are written into an
 * otherwise zeroed frame of that format. An empty string means that no such frame can or need be
 * added.
 */
#include "files/media/Mp3InfoFrame.h"

#include <cstdint>

namespace {

struct FrameHeader {
  int version = 0;  // 1 for MPEG-1, 2 for MPEG-2 and 2.5
  bool mono = false;
  int bitRate = 0;  // bits per second
  int sampleRate = 0;
  int padding = 0;
  size_t size = 0;
};

constexpr int kBitRates[2][16] = {
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
};
constexpr int kSampleRates[3] = {44100, 48000, 32000};

// The bits that must stay the same from frame to frame: version, layer,
// sample rate and channel mode.
constexpr uint32_t kFormatMask = 0xFFFE0CC0;

// Needs four bytes from `at`, which callers check. The unsigned casts keep bytes above 0x7F from
// being sign-extended.
uint32_t Word(const std::string& bytes, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

bool Parse(uint32_t word, FrameHeader& header) {
  if ((word & 0xFFE00000) != 0xFFE00000) return false;
  const uint32_t versionBits = (word >> 19) & 3;
  const uint32_t layerBits = (word >> 17) & 3;
  const uint32_t rateIndex = (word >> 12) & 15;
  const uint32_t sampleIndex = (word >> 10) & 3;
  // Layer III only, no free or forbidden rates, no reserved version.
  if (versionBits == 1 || layerBits != 1 || rateIndex == 0 || rateIndex == 15 || sampleIndex == 3) return false;
  header.version = versionBits == 3 ? 1 : 2;
  header.bitRate = kBitRates[header.version - 1][rateIndex] * 1000;
  // The table holds MPEG-1 rates; MPEG-2 halves them and MPEG-2.5 quarters them: 44100, 22050,
  // 11025.
  header.sampleRate = kSampleRates[sampleIndex] >> (versionBits == 3 ? 0 : versionBits == 2 ? 1 : 2);
  header.padding = static_cast<int>((word >> 9) & 1);
  header.mono = ((word >> 6) & 3) == 3;
  const int factor = header.version == 1 ? 144 : 72;
  // For MPEG-1 at 128000 bits per second and 44100 Hz: 144 * 128000 / 44100 = 417 bytes, or 418
  // with padding.
  header.size = static_cast<size_t>(factor * header.bitRate / header.sampleRate + header.padding);
  return true;
}

size_t SideInfoSize(const FrameHeader& header) {
  if (header.version == 1) return header.mono ? 17 : 32;
  return header.mono ? 9 : 17;
}

void PutBigEndian(std::string& out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}

}  // namespace

std::string BuildMp3InfoFrame(const std::string& audio) {
  FrameHeader first;
  if (audio.size() < 4 || !Parse(Word(audio, 0), first)) return {};
  const uint32_t format = Word(audio, 0) & kFormatMask;
  const size_t tagAt = 4 + SideInfoSize(first);
  if (audio.size() >= tagAt + 4) {
    const std::string mark = audio.substr(tagAt, 4);
    if (mark == "Info" || mark == "Xing") return {};
  }

  uint32_t frames = 0;
  size_t at = 0;
  while (at + 4 <= audio.size() && frames < UINT32_MAX - 1) {
    FrameHeader header;
    const uint32_t word = Word(audio, at);
    // Bit rate lies outside the mask, so frames that differ in it are still counted. A last frame
    // cut off by the end of `audio` is not.
    if ((word & kFormatMask) != format || !Parse(word, header) || at + header.size > audio.size()) break;
    at += header.size;
    ++frames;
  }
  if (frames == 0) return {};

  // Same format as the first frame, without checksum or padding.
  const uint32_t header = (Word(audio, 0) | 0x00010000) & ~uint32_t{0x200};
  FrameHeader info;
  Parse(header, info);
  // Mark, flags and two counts take 16 bytes. MPEG-2 stereo at 8000 bits per second and 24000 Hz
  // has 24-byte frames, but 21 + 16 = 37 are needed, so the result is empty.
  if (info.size < tagAt + 16) return {};
  std::string frame(info.size, '\0');
  PutBigEndian(frame, 0, header);
  frame.replace(tagAt, 4, "Info");
  PutBigEndian(frame, tagAt + 4, 3);  // frame count and byte count follow
  PutBigEndian(frame, tagAt + 8, frames);
  // The byte total includes the new frame, the frame count does not: 100 frames of 417 bytes give
  // 100 and 42117.
  const uint64_t bytes = static_cast<uint64_t>(at) + frame.size();
  PutBigEndian(frame, tagAt + 12, bytes > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(bytes));
  return frame;
}
