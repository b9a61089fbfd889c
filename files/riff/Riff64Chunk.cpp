// Walks the chunks of the 64-bit RIFF container.

#include "files/riff/Riff64Chunk.h"

#include <cstring>

#include "platform/files/Files.h"
#include "platform/base/LittleEndian.h"

namespace {

constexpr UINT kContainerHeaderSize = 24;
constexpr UINT kPlainHeaderSize = 16;

// Moves the file pointer; returns the new position or -1 on failure.
INT64 Seek(HANDLE file, INT64 distance, DWORD method) {
  LONG high = static_cast<LONG>(distance >> 32);
  SetLastError(NO_ERROR);
  const DWORD low = SetFilePointer(file, static_cast<LONG>(distance & 0xFFFFFFFF), &high, method);
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return -1;
  return (static_cast<INT64>(high) << 32) | low;
}

}  // namespace

UINT GetRiff64HeaderSize(const TRiff64Chunk& chunk) {
  return (std::memcmp(chunk.id, "RVRIFF64", 8) == 0 || std::memcmp(chunk.id, "RVLIST64", 8) == 0)
             ? kContainerHeaderSize
             : kPlainHeaderSize;
}

BOOL ReadRiff64Chunk(HANDLE file, TRiff64Chunk& chunk, const TRiff64Chunk* parent) {
  if (!parent) {
    if (Seek(file, 0, FILE_BEGIN) != 0) return FALSE;
  } else if (chunk.position != 0) {
    // Sizes come from the file: a sum that overflows cannot be a sibling.
    const UINT64 header = GetRiff64HeaderSize(chunk);
    // A size that wraps the sum round to the chunk itself would find the
    // same chunk for ever.
    if (chunk.dataSize > UINT64_MAX - header - chunk.position) return FALSE;
    const UINT64 next = chunk.position + header + chunk.dataSize;
    const UINT64 end = parent->position + kContainerHeaderSize + parent->dataSize;
    if (end < parent->position || next >= end) return FALSE;
    if (next > static_cast<UINT64>(INT64_MAX)) return FALSE;
    if (Seek(file, static_cast<INT64>(next), FILE_BEGIN) != static_cast<INT64>(next)) return FALSE;
  } else {
    const UINT64 first = parent->position + kContainerHeaderSize;
    if (first > static_cast<UINT64>(INT64_MAX)) return FALSE;
    if (Seek(file, static_cast<INT64>(first), FILE_BEGIN) != static_cast<INT64>(first)) return FALSE;
  }

  const INT64 position = Seek(file, 0, FILE_CURRENT);
  if (position < 0) return FALSE;
  // A plain chunk needs only its 16 header bytes: one at the end of the file
  // with fewer than 8 data bytes is still a chunk.
  BYTE header[kContainerHeaderSize] = {};
  DWORD read = 0;
  if (!ReadFile(file, header, sizeof(header), &read, nullptr) || read < kPlainHeaderSize) return FALSE;

  TRiff64Chunk result;
  std::memcpy(result.id, header, 8);
  le::Get(header, sizeof(header), 8, result.dataSize);
  std::memcpy(result.formType, header + 16, 8);
  result.position = static_cast<UINT64>(position);

  if (read < GetRiff64HeaderSize(result)) return FALSE;
  const INT64 back = static_cast<INT64>(read) - static_cast<INT64>(GetRiff64HeaderSize(result));
  if (back != 0 && Seek(file, -back, FILE_CURRENT) < 0) return FALSE;
  chunk = result;
  return TRUE;
}
