#pragma once
// MPEG audio frame headers and the scan of a byte window for a chain of
// frames, as the MP3 readers find the stream in a file. Every function reads
// only inside the window or the four header bytes it is given.

#include <cstddef>
#include <cstdint>

// Over the four bytes of a frame header; -1 (0 for the length) when a field
// is invalid.
int MP3BitRate(const uint8_t* header);
int MP3SampleRate(const uint8_t* header);
int MP3SamplesPerFrame(const uint8_t* header);
int MP3FrameLength(const uint8_t* header);
// 0 MPEG-1, 1 MPEG-2, 2 MPEG-2.5; -1 reserved.
int MP3Version(const uint8_t* header);
// 1, 2 or 3; -1 reserved.
int MP3Layer(const uint8_t* header);
bool MP3IsSingleChannel(const uint8_t* header);
bool MP3IsValidHeader(const uint8_t* header);

// The first valid header in the window; null when none.
const uint8_t* MP3FindSync(const uint8_t* window, size_t length);
// The valid header right after `header`'s frame, with the same second byte;
// null when there is none inside the window.
const uint8_t* MP3NextFrame(const uint8_t* window, size_t length, const uint8_t* header);

struct MP3ScanStatistics {
  static constexpr uint32_t kVariable = 1;
  static constexpr uint32_t kSomePadded = 2;
  static constexpr uint32_t kAllPadded = 4;
  static constexpr uint32_t kCdRate = 8;

  const uint8_t* firstFrame = nullptr;
  // End of the last whole frame of the chain in the window; null when the
  // chain runs past it.
  const uint8_t* chainEnd = nullptr;
  uint64_t bitRateSum = 0;
  uint32_t frameCount = 0;
  uint32_t flags = 0;
};

// Finds the first header followed by four chained frames and walks the
// chain; false when the window holds no such header. With `wholeData`
// (the window is all the audio data), a shorter chain of two or more
// frames from its first byte to its last stands too: a very short song.
bool MP3ScanFrames(const uint8_t* window, size_t length, MP3ScanStatistics& statistics, bool wholeData = false);

// What the "Xing" header of a variable-rate file (or the "Info" header of a
// constant-rate one, which LAME writes in the same form) holds.
struct MP3XingRecord {
  static constexpr uint32_t kFrames = 1;
  static constexpr uint32_t kBytes = 2;
  static constexpr uint32_t kTable = 4;
  static constexpr uint32_t kQuality = 8;

  uint32_t flags = 0;
  uint32_t frames = 0;
  uint32_t bytes = 0;
  uint8_t table[100] = {};
  int32_t quality = -1;
  // The frame said "Info": a constant-rate stream's count.
  bool info = false;
};

// Reads the header inside the frame at `frame` (of `length` bytes left in
// the window); false when there is none or it is cut short. The "VBRI"
// header some encoders write instead, 32 bytes into the frame's data, is
// read into the same record: its frame and byte counts, no table.
bool ReadXingHeader(MP3XingRecord& record, const uint8_t* frame, size_t length);
// Whether `frames` frames like `header` can fill `bytes` bytes of data:
// between the shortest and the longest frame the header's version, layer
// and sample rate allow. A count outside is damage, not a length.
bool MP3FrameCountFits(const uint8_t* header, uint64_t frames, uint64_t bytes);
