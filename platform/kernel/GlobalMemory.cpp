/*
 * Keeps one process-wide registry of memory blocks that can be searched by handle or by address.
 * GlobalAlloc enters a block in both maps, GlobalLock counts a lock and gives the address,
 * GlobalHandle goes back from address to handle, and GlobalFree takes both entries out again. The
 * registry's mutex is held whenever the maps or lock counts are touched, but it does not guard the
 * bytes of a block.
 */
#include "platform/kernel/GlobalMemory.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>

#include "platform/base/WinError.h"
#include "platform/kernel/Errors.h"

namespace {

struct Block {
  std::unique_ptr<BYTE[]> bytes;
  SIZE_T size = 0;
  UINT locks = 0;
};

struct Blocks {
  std::mutex mutex;
  std::map<HGLOBAL, Block> byHandle;
  std::map<const void*, HGLOBAL> byAddress;
  uintptr_t next = 0x40000;
};
Blocks& TheBlocks() {
  static Blocks* blocks = new Blocks();  // blocks may be freed by any thread until the process ends
  return *blocks;
}

// With the lock held: the block of a handle, or null (ERROR_INVALID_HANDLE).
Block* FindLocked(Blocks& blocks, HGLOBAL handle) {
  auto it = blocks.byHandle.find(handle);
  if (it != blocks.byHandle.end()) return &it->second;
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
  // A block of no bytes still has an address of its own.
  std::unique_ptr<BYTE[]> memory(new (std::nothrow) BYTE[bytes ? bytes : 1]);
  if (!memory) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (flags & GMEM_ZEROINIT) std::memset(memory.get(), 0, bytes);
  Blocks& blocks = TheBlocks();
  std::lock_guard lock(blocks.mutex);
  // A moveable handle is a counter value: the first is 0x40008, the next 0x40010.
  HGLOBAL handle = (flags & GMEM_MOVEABLE) ? reinterpret_cast<HGLOBAL>(blocks.next += 8)
                                           : static_cast<HGLOBAL>(memory.get());
  // The address has to be read here, before the next line moves the memory into the map.
  blocks.byAddress[memory.get()] = handle;
  blocks.byHandle[handle] = Block{std::move(memory), bytes, 0};
  return handle;
}

LPVOID GlobalLock(HGLOBAL block) {
  Blocks& blocks = TheBlocks();
  std::lock_guard lock(blocks.mutex);
  Block* b = FindLocked(blocks, block);
  if (!b) return nullptr;
  ++b->locks;
  return b->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL block) {
  Blocks& blocks = TheBlocks();
  std::lock_guard lock(blocks.mutex);
  Block* b = FindLocked(blocks, block);
  if (!b) return FALSE;
  if (b->locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  // After two GlobalLock calls the first unlock returns TRUE and the second FALSE; NO_ERROR tells
  // that FALSE from the failures above.
  if (--b->locks == 0) {
    SetLastError(NO_ERROR);
    return FALSE;
  }
  return TRUE;
}

SIZE_T GlobalSize(HGLOBAL block) {
  Blocks& blocks = TheBlocks();
  std::lock_guard lock(blocks.mutex);
  auto it = blocks.byHandle.find(block);
  return it == blocks.byHandle.end() ? 0 : it->second.size;
}

HGLOBAL GlobalHandle(LPCVOID address) {
  Blocks& blocks = TheBlocks();
  std::lock_guard lock(blocks.mutex);
  auto it = blocks.byAddress.find(address);
  return it == blocks.byAddress.end() ? nullptr : it->second;
}

HGLOBAL GlobalFree(HGLOBAL block) {
  Blocks& blocks = TheBlocks();
  // Declared before the lock and so destroyed after it: the memory is given back once the mutex is
  // free. The lock count is not consulted, so a block that is still locked is freed too.
  std::unique_ptr<BYTE[]> freed;
  std::lock_guard lock(blocks.mutex);
  Block* b = FindLocked(blocks, block);
  if (!b) return block;
  blocks.byAddress.erase(b->bytes.get());
  freed = std::move(b->bytes);
  blocks.byHandle.erase(block);
  return nullptr;
}
