/*
 * Splits a clipboard block into fixed-size records and returns pointers to them only if each one
 * passes the text check. Both public readers share Records and differ in record size and in where
 * the player record lies.
 */
#include "ui/clipboard/ClipboardBlocks.h"

#include <cstring>

#include "foundation/records/PlayerFileRecord.h"

namespace clipboard_blocks {
namespace {

static_assert(kPlayerRecordSize == PlayerFileRecord::Size);
static_assert(kEntryRecordOffset + kPlayerRecordSize <= kPlaylistEntrySize);

std::vector<const BYTE*> Records(const BYTE* block, size_t size, size_t recordSize, size_t recordOffset) {
  std::vector<const BYTE*> records;
  if (!block) return records;
  // Division drops a trailing part: 3,000 bytes of file records give 2, with 344 left over.
  const size_t count = size / recordSize;
  if (count > kMaxItems) return records;
  records.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const BYTE* record = block + i * recordSize + recordOffset;
    if (!IsSoundPlayerRecord(record)) return {};
    // Points at the start of the entry, not at the checked record inside it; the reader adds
    // kEntryRecordOffset itself.
    records.push_back(block + i * recordSize);
  }
  return records;
}

}  // namespace

bool IsSoundPlayerRecord(const BYTE* record) {
  for (const auto& field : PlayerFileRecord::TextFields) {
    // A terminator inside the field keeps later string reads from running past it.
    if (!std::memchr(record + field[0], 0, static_cast<size_t>(field[1]))) return false;
  }
  return true;
}

std::vector<const BYTE*> FileRecordsOf(const BYTE* block, size_t size) {
  return Records(block, size, kPlayerRecordSize, 0);
}

std::vector<const BYTE*> PlaylistEntriesOf(const BYTE* block, size_t size) {
  return Records(block, size, kPlaylistEntrySize, kEntryRecordOffset);
}

}  // namespace clipboard_blocks
