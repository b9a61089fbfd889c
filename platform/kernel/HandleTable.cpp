/*
 * Maps handle values to shared references on kernel objects, under one mutex. Insert stores a
 * reference under a new value, Lookup hands out a further reference, and Remove drops the table's
 * own.
 */
#include "platform/kernel/HandleTable.h"

#include <mutex>
#include <unordered_map>

namespace platform {

namespace {

struct Table {
  std::mutex mutex;
  std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>> objects;
  uintptr_t next = 4;
};

Table& TheTable() {
  // Never deleted, so handles can still be looked up and closed while static objects are destroyed
  // at exit.
  static Table* table = new Table;
  return *table;
}

}  // namespace

HANDLE HandleTable::Insert(std::shared_ptr<KernelObject> object) {
  if (!object) return nullptr;
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  // Counting starts at 4 (then 8, 12), which keeps 0 free to mean no handle.
  uintptr_t value = table.next;
  table.next += 4;
  table.objects.emplace(value, std::move(object));
  return reinterpret_cast<HANDLE>(value);
}

std::shared_ptr<KernelObject> HandleTable::Lookup(HANDLE handle) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  auto it = table.objects.find(reinterpret_cast<uintptr_t>(handle));
  // The copied reference keeps the object alive for the caller even if another thread removes the
  // handle right after.
  return it == table.objects.end() ? nullptr : it->second;
}

bool HandleTable::Remove(HANDLE handle) {
  std::shared_ptr<KernelObject> released;
  Table& table = TheTable();
  {
    std::lock_guard lock(table.mutex);
    auto it = table.objects.find(reinterpret_cast<uintptr_t>(handle));
    if (it == table.objects.end()) return false;
    released = std::move(it->second);
    table.objects.erase(it);
  }
  // The object may be destroyed here, outside the table's lock, so that a
  // destructor may itself close handles.
  return true;
}

}  // namespace platform
