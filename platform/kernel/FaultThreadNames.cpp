// The fixed table of thread names that fault reports read. Writers take a
// lock of their own; a reader takes none and uses each slot's sequence
// number to notice a name being rewritten under it.

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

#include "platform/base/Utf8.h"
#include "platform/kernel/Threads.h"

namespace platform {

namespace {

constexpr size_t kFaultThreadNamesSlots = 512;
constexpr size_t kNameBytes = 128;

struct Slot {
  std::atomic<DWORD> threadId{0};
  std::atomic<unsigned> sequence{0};  // odd while the name is written
  std::array<std::atomic<char>, kNameBytes> name{};
};

Slot g_slots[kFaultThreadNamesSlots];
std::mutex g_writers;

void Put(Slot& slot, DWORD threadId, const char* name, size_t length) {
  slot.sequence.fetch_add(1, std::memory_order_acq_rel);
  for (size_t i = 0; i < kNameBytes; ++i) slot.name[i].store(i < length ? name[i] : '\0', std::memory_order_relaxed);
  slot.threadId.store(threadId, std::memory_order_relaxed);
  slot.sequence.fetch_add(1, std::memory_order_release);
}

}  // namespace

void KeepThreadNameForFaults(DWORD threadId, LPCSTR name) {
  if (threadId == 0) return;
  std::lock_guard guard(g_writers);
  Slot* free = nullptr;
  for (Slot& slot : g_slots) {
    const DWORD id = slot.threadId.load(std::memory_order_relaxed);
    if (id == threadId) {
      free = &slot;
      break;
    }
    if (id == 0 && !free) free = &slot;
  }
  if (!name) {
    if (free && free->threadId.load(std::memory_order_relaxed) == threadId) Put(*free, 0, "", 0);
    return;
  }
  // A full table keeps the names it has; the thread is reported unnamed.
  if (!free) return;
  Put(*free, threadId, name, utf8::FitLength(name, std::strlen(name), kNameBytes - 1));
}

bool CopyThreadNameForFaults(DWORD threadId, char* out, size_t size) {
  if (!out || size == 0 || threadId == 0) return false;
  out[0] = '\0';
  for (const Slot& slot : g_slots) {
    if (slot.threadId.load(std::memory_order_acquire) != threadId) continue;
    for (int attempt = 0; attempt < 100; ++attempt) {
      const unsigned before = slot.sequence.load(std::memory_order_acquire);
      if (before % 2) continue;
      size_t i = 0;
      for (; i + 1 < size && i < kNameBytes; ++i) {
        out[i] = slot.name[i].load(std::memory_order_relaxed);
        if (!out[i]) break;
      }
      out[i < size ? i : size - 1] = '\0';
      std::atomic_thread_fence(std::memory_order_acquire);
      if (slot.sequence.load(std::memory_order_relaxed) == before &&
          slot.threadId.load(std::memory_order_relaxed) == threadId)
        return true;
    }
    return false;
  }
  return false;
}

}  // namespace platform
