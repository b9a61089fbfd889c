#include "programs/player/BlockArray.h"

#include <cstring>

#include "programs/player/MemoryBlock.h"

namespace {

DWORD ItemCount(const BYTE* block, DWORD itemSize) {
  if (block == nullptr || itemSize == 0) return 0;
  return static_cast<DWORD>(BlockSize(block)) / itemSize;
}

bool FieldFits(DWORD itemSize, DWORD offset) { return itemSize >= 4 && offset <= itemSize - 4; }

DWORD KeyAt(const BYTE* item, DWORD offset) {
  DWORD key = 0;
  std::memcpy(&key, item + offset, 4);
  return key;
}

}  // namespace

DWORD ArrayForEach(BYTE* block, DWORD itemSize, DWORD fieldOffset, ArrayItemCallback callback, void* context) {
  if (callback == nullptr || fieldOffset >= itemSize) return 0;
  DWORD answered = 0;
  const DWORD count = ItemCount(block, itemSize);
  for (DWORD i = 0; i < count; ++i) {
    if (callback(block + i * itemSize + fieldOffset, i, context) == 0) break;
    ++answered;
  }
  return answered;
}

LONG ArrayForEachReverse(BYTE* block, DWORD itemSize, DWORD fieldOffset, ArrayItemCallback callback, void* context,
                         bool* stopped) {
  if (stopped != nullptr) *stopped = false;
  if (callback == nullptr || fieldOffset >= itemSize) return -1;
  LONG i = static_cast<LONG>(ItemCount(block, itemSize)) - 1;
  for (; i >= 0; --i) {
    if (callback(block + static_cast<DWORD>(i) * itemSize + fieldOffset, static_cast<DWORD>(i), context) == 0) {
      if (stopped != nullptr) *stopped = true;
      break;
    }
  }
  return i;
}

DWORD ArrayForEachLive(BYTE** block, DWORD itemSize, DWORD fieldOffset, ArrayItemCallback callback, void* context) {
  if (block == nullptr || callback == nullptr || itemSize == 0 || fieldOffset >= itemSize) return 0;
  DWORD answered = 0;
  DWORD position = 0;
  DWORD index = 0;
  while (*block != nullptr) {
    const DWORD size = static_cast<DWORD>(BlockSize(*block));
    if (size < itemSize || position > size - itemSize) break;
    const int answer = callback(*block + position + fieldOffset, index, context);
    if (answer != 0) ++answered;
    if (answer == 0 || *block == nullptr) break;
    // An item removed under the walk brings the next one to this position.
    if (static_cast<DWORD>(BlockSize(*block)) == size) {
      position += itemSize;
      ++index;
    }
  }
  return answered;
}

LONG ArrayFind(const BYTE* block, DWORD itemSize, DWORD keyOffset, DWORD key) {
  if (!FieldFits(itemSize, keyOffset)) return kArrayNotFound;
  const DWORD count = ItemCount(block, itemSize);
  for (DWORD i = 0; i < count; ++i) {
    if (KeyAt(block + i * itemSize, keyOffset) == key) return static_cast<LONG>(i * itemSize);
  }
  return kArrayNotFound;
}

DWORD ArrayReplaceKey(BYTE* block, DWORD itemSize, DWORD keyOffset, DWORD oldKey, DWORD newKey) {
  if (!FieldFits(itemSize, keyOffset)) return 0;
  DWORD replaced = 0;
  const DWORD count = ItemCount(block, itemSize);
  for (DWORD i = 0; i < count; ++i) {
    BYTE* item = block + i * itemSize;
    if (KeyAt(item, keyOffset) == oldKey) {
      std::memcpy(item + keyOffset, &newKey, 4);
      ++replaced;
    }
  }
  return replaced;
}

BYTE* ArrayRemoveKey(BYTE* block, DWORD itemSize, DWORD keyOffset, DWORD key) {
  if (!FieldFits(itemSize, keyOffset)) return block;
  DWORD i = 0;
  while (i < ItemCount(block, itemSize)) {
    if (KeyAt(block + i * itemSize, keyOffset) == key) {
      if (BlockRemove(&block, i * itemSize, itemSize, nullptr) != 0) break;
    } else {
      ++i;
    }
  }
  return block;
}
