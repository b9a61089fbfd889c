/*
 * Converts frame tables between vectors of FrameEntry and the little-endian block of bytes the
 * host stores. Packing writes a 16-byte header (magic, a zero word, total size, count) and then
 * eight 32-bit words per entry. Unpacking picks the layout by the first word and brings old and
 * new entries to the same eight words, which FromWords joins into an entry. Sizes and counts are
 * checked before entries are read, so a refused block leaves both output tables empty.
 */
#include "plugins/RVMpeg2/FrameTable.h"

#include <climits>
#include <cstring>

namespace rvmpeg2 {

namespace {

// Built by shifts, so neither alignment nor the machine's byte order matters: the bytes 4C 55 54
// 31 give 0x3154554C, which is kTableMagic1.
uint32_t Word(const uint8_t* bytes) {
  return uint32_t{bytes[0]} | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) | (uint32_t{bytes[3]} << 24);
}

void PutWord(uint8_t* bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The eight words of an entry: time (low, high), key position (low, high),
// key distance, flags, 0, decoding index.
FrameEntry FromWords(const uint32_t (&w)[8]) {
  FrameEntry entry;
  entry.time = static_cast<int64_t>((uint64_t{w[1]} << 32) | w[0]);
  entry.keyPosition = static_cast<int64_t>((uint64_t{w[3]} << 32) | w[2]);
  entry.keyDistance = w[4];
  entry.flags = w[5];
  entry.decodeIndex = w[7];
  return entry;
}

// One table of the new form at `block`, which holds `size` bytes; `used`
// receives the table's own size.
bool ReadTable(const uint8_t* block, size_t size, std::vector<FrameEntry>& entries, size_t& used) {
  entries.clear();
  if (size < kTableHeader) return false;
  const uint32_t tableSize = Word(block + 8);
  const uint32_t count = Word(block + 12);
  // Dividing the space instead of multiplying the count rules out overflow. A table of 80 bytes
  // has room for (80 - 16) / 32 = 2 entries, so a count of 3 is refused.
  if (tableSize < kTableHeader || tableSize > size || count > kMostEntries ||
      (tableSize - kTableHeader) / kEntrySize < count)
    return false;
  used = tableSize;
  entries.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* at = block + kTableHeader + size_t{i} * kEntrySize;
    uint32_t w[8];
    for (int k = 0; k < 8; ++k) w[k] = Word(at + 4 * k);
    entries.push_back(FromWords(w));
  }
  return true;
}

}  // namespace

std::vector<uint8_t> PackTable(const std::vector<FrameEntry>& entries) {
  std::vector<uint8_t> block(kTableHeader + entries.size() * kEntrySize, 0);
  PutWord(block.data(), kTableMagic1);
  PutWord(block.data() + 8, static_cast<uint32_t>(block.size()));
  PutWord(block.data() + 12, static_cast<uint32_t>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    const FrameEntry& e = entries[i];
    uint8_t* at = block.data() + kTableHeader + i * kEntrySize;
    // The unsigned copies let a negative value be split by shifts; INT64_MIN, the missing time, is
    // stored as the words 0 and 0x80000000 and comes back unchanged.
    const uint64_t time = static_cast<uint64_t>(e.time), place = static_cast<uint64_t>(e.keyPosition);
    const uint32_t w[8] = {static_cast<uint32_t>(time), static_cast<uint32_t>(time >> 32), static_cast<uint32_t>(place),
                           static_cast<uint32_t>(place >> 32), e.keyDistance, e.flags, 0, e.decodeIndex};
    for (int k = 0; k < 8; ++k) PutWord(at + 4 * k, w[k]);
  }
  return block;
}

std::vector<uint8_t> PackDoubleTable(const std::vector<FrameEntry>& video, const std::vector<FrameEntry>& audio) {
  // The sound's entries are dropped here as well. UnpackStored accepts the bare header and returns
  // two empty tables.
  if (video.empty()) {
    std::vector<uint8_t> header(kTableHeader, 0);
    PutWord(header.data(), kTableMagic2);
    PutWord(header.data() + 8, kTableHeader);
    return header;
  }
  std::vector<uint8_t> block = PackTable(video);
  const std::vector<uint8_t> second = PackTable(audio);
  block.insert(block.end(), second.begin(), second.end());
  // The size word still covers the first table alone, and that is how UnpackStored finds the
  // second: with one picture the sound's table starts at byte 16 + 32 = 48.
  PutWord(block.data(), kTableMagic2);
  return block;
}

bool UnpackStored(const uint8_t* block, size_t size, bool videoOnly, std::vector<FrameEntry>& video,
                  std::vector<FrameEntry>& audio) {
  video.clear();
  audio.clear();
  if (!block || size < 8) return false;
  const uint32_t magic = Word(block);
  if (magic == kTableMagic1 || magic == kTableMagic2) {
    size_t used = 0;
    if (!ReadTable(block, size, video, used)) return false;
    if (magic == kTableMagic2 && !videoOnly && used < size) {
      size_t second = 0;
      if (!ReadTable(block + used, size - used, audio, second)) {
        video.clear();
        return false;
      }
    }
    return true;
  }
  // The old form: the block's size, the count word, then 24-byte entries.
  const uint32_t blockSize = Word(block);
  // The number of entries follows from the size: 56 bytes hold (56 - 8) / 24 = 2.
  if (blockSize < 8 || blockSize > size) return false;
  const uint32_t count = (blockSize - 8) / kOldEntrySize;
  if (count > kMostEntries) return false;
  video.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* at = block + 8 + size_t{i} * kOldEntrySize;
    uint32_t o[6];
    for (int k = 0; k < 6; ++k) o[k] = Word(at + 4 * k);
    // Old entries carry one word for the key position, so its high half is filled with 0.
    const uint32_t w[8] = {o[0], o[1], o[2], 0, o[3], o[4], 0, o[5]};
    video.push_back(FromWords(w));
  }
  return true;
}

}  // namespace rvmpeg2
