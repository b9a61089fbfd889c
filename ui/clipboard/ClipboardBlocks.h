#pragma once
// The checks every clipboard block passes before the program uses it. The
// blocks may come from other programs, so nothing in them is trusted: a
// block whose records do not all read cleanly is ignored as a whole.
//
// A playlist entry is exchanged by value: its first bytes are the player
// file record of the entry's file, the rest are plain values. Entries never
// carry addresses, which would mean nothing in another process.

#include <cstddef>
#include <vector>

#include "platform/base/WinTypes.h"

namespace clipboard_blocks {

constexpr size_t kPlayerRecordSize = 1328;
constexpr size_t kPlaylistEntrySize = 7168;
// Offset of the entry's player file record inside a playlist entry.
constexpr size_t kEntryRecordOffset = 0;
// More records than this in one block are not read.
constexpr size_t kMaxItems = 100000;

// Whether each fixed text field of a player file record ends inside its field.
bool IsSoundPlayerRecord(const BYTE* record);

// The records of a block of `recordSize`-byte records (a trailing part
// shorter than one record is ignored), each checked; empty when the block
// is too short, holds too many records or any record fails its check.
// The pointers point into the block.
std::vector<const BYTE*> FileRecordsOf(const BYTE* block, size_t size);
std::vector<const BYTE*> PlaylistEntriesOf(const BYTE* block, size_t size);

}  // namespace clipboard_blocks
