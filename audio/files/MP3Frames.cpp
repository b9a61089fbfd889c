/*
 * Interprets MPEG audio frame headers and finds where a stream of frames begins. The small
 * functions take single fields from the four header bytes, and MP3FrameLength combines them into
 * the distance to the next header. MP3ScanFrames relies on that distance: it accepts a start only
 * when further headers follow where they should, then gathers statistics along the chain.
 * ReadXingHeader and MP3FrameCountFits deal with the frame and byte counts that an encoder may
 * have stored in the first frame. The field functions check no length, so callers must supply four
 * readable bytes.
 */
#include "audio/files/MP3Frames.h"

#include <cstring>

namespace {

// Bits per second ÷ 1000 by version class (MPEG-1, MPEG-2/2.5), layer and index.
constexpr int kBitRates[2][3][16] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, -1},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, -1},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, -1},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1}},
};
// Rows follow MP3Version (0, 1, 2), columns the two-bit index of the header; index 3 has no column
// and is refused before the lookup.
constexpr int kSampleRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
// Bytes inside audio data can look like a header by chance; this many in a row at the right
// distances hardly do.
constexpr size_t kChainLength = 5;

bool Padded(const uint8_t* header) { return (header[2] & 0x02) != 0; }

}  // namespace

// Numbers the versions from 0: MPEG-1, MPEG-2, MPEG-2.5. The remaining bit pattern is reserved and
// answers -1. The second byte 0xFB holds the bits 3 and so gives 0.
int MP3Version(const uint8_t* header) {
  switch ((header[1] >> 3) & 3) {
    case 3: return 0;
    case 2: return 1;
    case 0: return 2;
    default: return -1;
  }
}

int MP3Layer(const uint8_t* header) {
  const int bits = (header[1] >> 1) & 3;
  // The bits count downwards: 3 is layer 1 and 1 is layer 3, while 0 is reserved. 0xFB gives 4 - 1
  // = 3.
  return bits == 0 ? -1 : 4 - bits;
}

bool MP3IsSingleChannel(const uint8_t* header) { return ((header[3] >> 6) & 3) == 3; }

int MP3BitRate(const uint8_t* header) {
  const int version = MP3Version(header);
  const int layer = MP3Layer(header);
  // Must come before the lookup, where a layer of -1 would index outside the table.
  if (version < 0 || layer < 0) return -1;
  const int rate = kBitRates[version == 0 ? 0 : 1][layer - 1][(header[2] >> 4) & 15];
  // Index 0 (no stated rate) and index 15 (invalid) both answer -1. FF FB 90 has index 9, which
  // for MPEG-1 layer 3 is 128000.
  return rate <= 0 ? -1 : rate * 1000;
}

int MP3SampleRate(const uint8_t* header) {
  const int version = MP3Version(header);
  const int index = (header[2] >> 2) & 3;
  if (version < 0 || index == 3) return -1;
  return kSampleRates[version][index];
}

int MP3SamplesPerFrame(const uint8_t* header) {
  switch (MP3Layer(header)) {
    case 1: return 384;
    case 2: return 1152;
    // Layer 3 frames of MPEG-2 and 2.5 hold half the samples of MPEG-1.
    case 3: return MP3Version(header) == 0 ? 1152 : 576;
    default: return -1;
  }
}

int MP3FrameLength(const uint8_t* header) {
  const int bitRate = MP3BitRate(header);
  const int sampleRate = MP3SampleRate(header);
  const int layer = MP3Layer(header);
  // A length of 0 tells callers that the next header cannot be located from this one.
  if (bitRate <= 0 || sampleRate <= 0 || layer < 0) return 0;
  const int padding = Padded(header) ? 1 : 0;
  // Layer 1 counts in slots of four bytes, padding included: at 384000 bits and 44100 Hz, 104
  // slots make 416 bytes.
  if (layer == 1) return (12 * bitRate / sampleRate + padding) * 4;
  // 1152 / 8 * 128000 / 44100 is 417 after the division cuts the fraction, or 418 with padding.
  return MP3SamplesPerFrame(header) / 8 * bitRate / sampleRate + padding;
}

bool MP3IsValidHeader(const uint8_t* header) {
  // The first eleven bits of a header are all set.
  if (header[0] != 0xFF || header[1] < 0xE0) return false;
  if (MP3Version(header) < 0 || MP3Layer(header) < 0) return false;
  // A bit rate index of 0 passes as valid, although such a frame has no computable length and
  // cannot lead to a next one.
  return ((header[2] >> 4) & 15) != 15 && ((header[2] >> 2) & 3) != 3;
}

const uint8_t* MP3FindSync(const uint8_t* window, size_t length) {
  // Stops where fewer than four bytes remain, as a header would not fit.
  for (size_t i = 0; i + 4 <= length; ++i)
    if (MP3IsValidHeader(window + i)) return window + i;
  return nullptr;
}

const uint8_t* MP3NextFrame(const uint8_t* window, size_t length, const uint8_t* header) {
  const int frameLength = MP3FrameLength(header);
  if (frameLength <= 0) return nullptr;
  const size_t at = static_cast<size_t>(header - window) + static_cast<size_t>(frameLength);
  // The short window is ruled out first, since length - 4 would wrap around.
  if (length < 4 || at > length - 4) return nullptr;
  const uint8_t* next = window + at;
  // The second byte must be equal, so version, layer and the check-word bit stay the same through
  // a chain; bit rate and padding may change.
  return MP3IsValidHeader(next) && next[1] == header[1] ? next : nullptr;
}

namespace {

// A chain of two or more frames that fills the whole window exactly.
bool FillsWindow(const uint8_t* window, size_t length) {
  if (length < 4 || !MP3IsValidHeader(window)) return false;
  size_t at = 0, chained = 0;
  // Each step jumps by the length of the frame it stands on, and a header unlike the first one
  // ends the walk.
  while (at + 4 <= length && MP3IsValidHeader(window + at) && window[at + 1] == window[1]) {
    const int frameLength = MP3FrameLength(window + at);
    if (frameLength <= 0) return false;
    at += static_cast<size_t>(frameLength);
    ++chained;
  }
  // The last frame has to end exactly at the window's end: two frames of 417 bytes fill 834, while
  // a cut-off one overshoots and fails.
  return at == length && chained >= 2;
}

}  // namespace

// Returns false with reset statistics when no start is found. The pointers it stores point into
// the caller's window and live only as long as that does.
bool MP3ScanFrames(const uint8_t* window, size_t length, MP3ScanStatistics& statistics, bool wholeData) {
  statistics = {};
  const uint8_t* first = nullptr;
  for (size_t from = 0; from < length && !first;) {
    const uint8_t* candidate = MP3FindSync(window + from, length - from);
    if (!candidate) break;
    const uint8_t* frame = candidate;
    // The candidate counts as the first link, so four more headers must follow it.
    size_t chained = 1;
    while (chained < kChainLength && (frame = MP3NextFrame(window, length, frame))) ++chained;
    if (chained == kChainLength) first = candidate;
    // After a failed candidate the search goes on one byte later, as a false header may overlap a
    // real one.
    from = static_cast<size_t>(candidate - window) + 1;
  }
  // Data of fewer than five frames can still be accepted, but only when the caller says that the
  // window is all there is.
  if (!first && wholeData && FillsWindow(window, length)) first = window;
  if (!first) return false;
  statistics.firstFrame = first;
  // Holds until the first frame without padding clears it.
  statistics.flags = MP3ScanStatistics::kAllPadded;
  int previousRate = -1;
  const uint8_t* last = nullptr;
  for (const uint8_t* frame = first; frame; frame = MP3NextFrame(window, length, frame)) {
    last = frame;
    const int rate = MP3BitRate(frame);
    if (rate > 0) {
      if (previousRate > 0 && rate != previousRate) statistics.flags |= MP3ScanStatistics::kVariable;
      previousRate = rate;
      // Sum and count cover the same frames, those with a stated rate, so dividing them gives the
      // average rate.
      statistics.bitRateSum += static_cast<uint64_t>(rate);
      ++statistics.frameCount;
    }
    const int sampleRate = MP3SampleRate(frame);
    if (sampleRate == 44100 || sampleRate == 22050) statistics.flags |= MP3ScanStatistics::kCdRate;
    if (Padded(frame)) statistics.flags |= MP3ScanStatistics::kSomePadded;
    else statistics.flags &= ~MP3ScanStatistics::kAllPadded;
  }
  const size_t end = static_cast<size_t>(last - window) + static_cast<size_t>(MP3FrameLength(last));
  // When the last frame runs past the window, chainEnd keeps its reset value.
  if (end <= length) statistics.chainEnd = window + end;
  return true;
}

namespace {

// Most significant byte first: 00 00 10 00 gives 4096. The result holds up to four bytes.
uint32_t BigEndian(const uint8_t* bytes, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
  return value;
}

// "VBRI", version, delay, quality (2 bytes each), then the byte and frame
// counts (4 each), right after the 32 bytes of side information whatever
// the version and channels.
bool ReadVbriHeader(MP3XingRecord& record, const uint8_t* frame, size_t length) {
  // 4 header bytes and 32 of side information. The 18 bytes checked next reach to the end of the
  // frame count.
  constexpr size_t kAt = 36;
  if (length < kAt + 18 || std::memcmp(frame + kAt, "VBRI", 4) != 0) return false;
  record.bytes = BigEndian(frame + kAt + 10, 4);
  record.frames = BigEndian(frame + kAt + 14, 4);
  record.flags = MP3XingRecord::kFrames | MP3XingRecord::kBytes;
  record.info = false;
  return true;
}

}  // namespace

// Tests a stored frame count against the size of the data, using the smallest and largest frame
// this version, layer and sample rate allow. For MPEG-1 layer 3 at 44100 Hz these are 104 and 1045
// bytes, so 1000 frames fit data of 104000 to 1049180 bytes.
bool MP3FrameCountFits(const uint8_t* header, uint64_t frames, uint64_t bytes) {
  const int version = MP3Version(header), layer = MP3Layer(header);
  const int sampleRate = MP3SampleRate(header);
  if (frames == 0 || version < 0 || layer < 0 || sampleRate <= 0) return false;
  // The mask 0x0C keeps the sample rate; 0x10 sets the lowest bit rate index without padding, and
  // 0xE2 below the highest one with it.
  uint8_t lowest[4] = {header[0], header[1], static_cast<uint8_t>((header[2] & 0x0C) | 0x10), header[3]};
  uint8_t highest[4] = {header[0], header[1], static_cast<uint8_t>((header[2] & 0x0C) | 0xE2), header[3]};
  const uint64_t shortest = static_cast<uint64_t>(MP3FrameLength(lowest));
  const uint64_t longest = static_cast<uint64_t>(MP3FrameLength(highest));
  if (shortest == 0 || longest == 0) return false;
  // A damaged frame or a stretch of junk may make the data a few frames
  // longer than its count; never shorter.
  return frames * shortest <= bytes && frames * longest + 4 * longest >= bytes;
}

bool ReadXingHeader(MP3XingRecord& record, const uint8_t* frame, size_t length) {
  record = {};
  if (length < 4) return false;
  const bool single = MP3IsSingleChannel(frame);
  // The tag follows the header and the side information, whose size depends on version and
  // channels: 4 + 32 or 4 + 17 bytes for MPEG-1, 4 + 17 or 4 + 9 otherwise.
  const size_t offset = MP3Version(frame) == 0 ? (single ? 21 : 36) : (single ? 13 : 21);
  size_t at = offset;
  // Reads one big-endian value and moves on, or fails without moving when the frame ends first.
  const auto word = [&](uint32_t& value) {
    if (at + 4 > length) return false;
    value = static_cast<uint32_t>(frame[at]) << 24 | static_cast<uint32_t>(frame[at + 1]) << 16 |
            static_cast<uint32_t>(frame[at + 2]) << 8 | frame[at + 3];
    at += 4;
    return true;
  };
  if (ReadVbriHeader(record, frame, length)) return true;
  if (at + 8 > length) return false;
  const bool xing = std::memcmp(frame + at, "Xing", 4) == 0;
  const bool info = std::memcmp(frame + at, "Info", 4) == 0;
  if (!xing && !info) return false;
  at += 4;
  uint32_t flags = 0;
  if (!word(flags)) return false;
  // Fields are present only when their flag is set and follow in this fixed order, so leaving out
  // one check would shift all later ones.
  if ((flags & MP3XingRecord::kFrames) && !word(record.frames)) return false;
  if ((flags & MP3XingRecord::kBytes) && !word(record.bytes)) return false;
  if (flags & MP3XingRecord::kTable) {
    if (at + 100 > length) return false;
    std::memcpy(record.table, frame + at, 100);
    at += 100;
  }
  if (flags & MP3XingRecord::kQuality) {
    uint32_t quality = 0;
    if (!word(quality)) return false;
    record.quality = static_cast<int32_t>(quality);
  }
  // Set only after every announced field was read; a cut-off record returns false before this.
  record.flags = flags & 15;
  record.info = info;
  return true;
}
