#include "programs/player/MemoryBlock.h"

#include <cstdlib>
#include <cstring>

namespace {

DWORD RoundedCapacity(DWORD size) {
  const DWORD bytes = size + kBlockHeaderBytes;
  return (bytes + kBlockPageBytes - 1) / kBlockPageBytes * kBlockPageBytes;
}

MemoryBlockHeader* Header(const BYTE* block) {
  return reinterpret_cast<MemoryBlockHeader*>(const_cast<BYTE*>(block) - kBlockHeaderBytes);
}

}  // namespace

BYTE* BlockAlloc(DWORD size) {
  if (size > kMaxBlockSize) return nullptr;
  const DWORD capacity = RoundedCapacity(size);
  auto* base = static_cast<BYTE*>(std::calloc(1, capacity));
  if (base == nullptr) return nullptr;
  auto* header = reinterpret_cast<MemoryBlockHeader*>(base);
  header->handle = capacity;
  header->size = size;
  return base + kBlockHeaderBytes;
}

void BlockFree(BYTE* block) {
  if (block != nullptr) std::free(block - kBlockHeaderBytes);
}

void BlockFreeRef(BYTE** block) {
  if (block == nullptr) return;
  BlockFree(*block);
  *block = nullptr;
}

LONG BlockSize(const BYTE* block) { return block == nullptr ? -1 : static_cast<LONG>(Header(block)->size); }

DWORD BlockCapacity(const BYTE* block) { return block == nullptr ? 0 : Header(block)->handle; }

MemoryBlockHeader* BlockHeaderOf(BYTE* block) { return block == nullptr ? nullptr : Header(block); }

BYTE* BlockResize(BYTE* block, DWORD newSize) {
  if (block == nullptr || newSize > kMaxBlockSize) return nullptr;
  MemoryBlockHeader* header = Header(block);
  if ((newSize + kBlockHeaderBytes) / kBlockPageBytes == header->size / kBlockPageBytes &&
      newSize + kBlockHeaderBytes <= header->handle) {
    header->size = newSize;
    return block;
  }
  const DWORD oldSize = header->size;
  const DWORD capacity = RoundedCapacity(newSize);
  auto* base = static_cast<BYTE*>(std::realloc(block - kBlockHeaderBytes, capacity));
  if (base == nullptr) return nullptr;
  header = reinterpret_cast<MemoryBlockHeader*>(base);
  header->handle = capacity;
  header->size = newSize;
  if (newSize > oldSize) std::memset(base + kBlockHeaderBytes + oldSize, 0, newSize - oldSize);
  return base + kBlockHeaderBytes;
}

DWORD BlockInsert(BYTE** block, LONG position, const void* source, DWORD count) {
  if (block == nullptr || *block == nullptr) return kBlockBadArgument;
  const DWORD size = Header(*block)->size;
  const DWORD at = position < 0 ? size : static_cast<DWORD>(position);
  if (at > size || count > kMaxBlockSize - size) return kBlockBadArgument;
  if (count == 0) return 0;
  BYTE* grown = BlockResize(*block, size + count);
  if (grown == nullptr) return kBlockResizeFailed;
  *block = grown;
  std::memmove(grown + at + count, grown + at, size - at);
  if (source != nullptr) {
    std::memcpy(grown + at, source, count);
  } else {
    std::memset(grown + at, 0, count);
  }
  return 0;
}

DWORD BlockRemove(BYTE** block, DWORD position, DWORD count, BYTE** removed) {
  if (removed != nullptr) *removed = nullptr;
  if (block == nullptr || *block == nullptr) return kBlockBadArgument;
  const DWORD size = Header(*block)->size;
  if (position > size || count > size - position) return kBlockBadArgument;
  if (removed != nullptr) {
    *removed = BlockDuplicate(*block, position, count);
    if (*removed == nullptr) return kBlockResizeFailed;
  }
  std::memmove(*block + position, *block + position + count, size - position - count);
  BYTE* shrunk = BlockResize(*block, size - count);
  if (shrunk == nullptr) {
    // Shrinking in place cannot fail; only the size field is left to set.
    Header(*block)->size = size - count;
    return 0;
  }
  *block = shrunk;
  return 0;
}

BYTE* BlockDuplicate(const void* source, DWORD offset, DWORD count) {
  if (source == nullptr && count > 0) return nullptr;
  BYTE* copy = BlockAlloc(count);
  if (copy != nullptr && count > 0) std::memcpy(copy, static_cast<const BYTE*>(source) + offset, count);
  return copy;
}

void CopyBytes(const void* source, void* destination, DWORD count) {
  if (count > 0) std::memmove(destination, source, count);
}

void MoveBytes(void* destination, const void* source, DWORD count) {
  if (count > 0) std::memmove(destination, source, count);
}

void ZeroBytes(void* destination, DWORD count) {
  if (count > 0) std::memset(destination, 0, count);
}

BYTE* TextBufferAlloc(DWORD bytes) {
  if (bytes > kMaxBlockSize) return nullptr;
  const DWORD capacity = (bytes + 31 + kBlockPageBytes - 1) / kBlockPageBytes * kBlockPageBytes;
  auto* base = static_cast<BYTE*>(std::calloc(1, capacity));
  if (base == nullptr) return nullptr;
  auto* header = reinterpret_cast<MemoryBlockHeader*>(base);
  header->handle = capacity;
  header->size = bytes;
  return base + kBlockHeaderBytes;
}

void TextBufferFree(BYTE* buffer) { BlockFree(buffer); }
