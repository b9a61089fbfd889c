/*
 * Hands out process-wide slot numbers and keeps each thread's values for them in a vector of its
 * own. The slot table is shared and guarded by one mutex; the values need no lock. Reading or
 * setting a value first fetches the slot's current generation under the mutex, then works on the
 * calling thread's vector.
 */
#include <mutex>
#include <vector>

#include "platform/kernel/Threads.h"

namespace {

// As many slots as the original offers.
constexpr DWORD kSlots = 1088;

// A freed slot may be handed out again; each allocation has a new
// generation, so values a thread stored under the old one read as null.
struct Slots {
  std::mutex mutex;
  std::vector<uint64_t> generation = std::vector<uint64_t>(kSlots, 0);
  std::vector<bool> used = std::vector<bool>(kSlots, false);
  // Starts at 1, so a default Value with generation 0 matches no allocated slot.
  uint64_t nextGeneration = 1;
};

Slots& TheSlots() {
  static Slots* slots = new Slots;
  return *slots;
}

struct Value {
  uint64_t generation = 0;
  LPVOID value = nullptr;
};

thread_local std::vector<Value> t_values;

bool CurrentGeneration(DWORD index, uint64_t& generation) {
  if (index >= kSlots) return false;
  Slots& slots = TheSlots();
  std::lock_guard lock(slots.mutex);
  if (!slots.used[index]) return false;
  generation = slots.generation[index];
  return true;
}

}  // namespace

DWORD TlsAlloc() {
  Slots& slots = TheSlots();
  std::lock_guard lock(slots.mutex);
  for (DWORD index = 0; index < kSlots; ++index) {
    if (slots.used[index]) continue;
    slots.used[index] = true;
    slots.generation[index] = slots.nextGeneration++;
    return index;
  }
  SetLastError(ERROR_NO_MORE_ITEMS);
  return TLS_OUT_OF_INDEXES;
}

BOOL TlsFree(DWORD index) {
  Slots& slots = TheSlots();
  std::lock_guard lock(slots.mutex);
  if (index >= kSlots || !slots.used[index]) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  slots.used[index] = false;
  return TRUE;
}

LPVOID TlsGetValue(DWORD index) {
  uint64_t generation;
  if (!CurrentGeneration(index, generation)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Clears the last error so that a stored null can be told from a failure.
  SetLastError(ERROR_SUCCESS);
  // A value set under generation 1 reads as null once the slot is freed and allocated again as
  // generation 2.
  if (index >= t_values.size() || t_values[index].generation != generation) return nullptr;
  return t_values[index].value;
}

BOOL TlsSetValue(DWORD index, LPVOID value) {
  uint64_t generation;
  if (!CurrentGeneration(index, generation)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (index >= t_values.size()) t_values.resize(index + 1);
  t_values[index] = Value{generation, value};
  return TRUE;
}
