#pragma once
// The frame table of an MPEG stream: one entry per picture in the order of
// showing (its presentation time, where its data starts, how far it lies
// from the key picture decoding must start at) and the stored form the host
// keeps so that a file opened again needs no new scan. The stored form is a
// "LUT1" table, or "LUT2": the pictures' table followed by the sound's.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rvmpeg2 {

struct FrameEntry {
  // In 90 kHz ticks; INT64_MIN when the stream gave none.
  int64_t time = 0;
  // The byte where the data of the key picture before this one starts.
  int64_t keyPosition = 0;
  // Pictures from that key picture to this one, in the order of showing.
  uint32_t keyDistance = 0;
  uint32_t flags = 0;
  uint32_t decodeIndex = 0;

  static constexpr uint32_t kKey = 1;
};

constexpr uint32_t kTableMagic1 = 0x3154554C;  // "LUT1"
constexpr uint32_t kTableMagic2 = 0x3254554C;  // "LUT2"
constexpr size_t kTableHeader = 16;
constexpr size_t kEntrySize = 32;
constexpr size_t kOldEntrySize = 24;
// More pictures than any stream holds: 24 hours at 60 pictures a second.
constexpr uint32_t kMostEntries = 24u * 3600u * 60u;

// One table in the stored form: header, then 32-byte entries.
std::vector<uint8_t> PackTable(const std::vector<FrameEntry>& entries);
// The pictures' table and the sound's as one "LUT2" block; an empty
// pictures' table gives the 16-byte header alone.
std::vector<uint8_t> PackDoubleTable(const std::vector<FrameEntry>& video, const std::vector<FrameEntry>& audio);

// A stored block taken apart: "LUT2" gives both tables (only the first
// when `videoOnly`), "LUT1" one; a block with neither is the old form of
// 24-byte entries. False for a block whose sizes or counts disagree with
// its length. A table whose count is 0 is dropped.
bool UnpackStored(const uint8_t* block, size_t size, bool videoOnly, std::vector<FrameEntry>& video,
                  std::vector<FrameEntry>& audio);

}  // namespace rvmpeg2
