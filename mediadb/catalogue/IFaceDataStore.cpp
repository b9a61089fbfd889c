#include "mediadb/catalogue/IFaceDataStore.h"

#include <atomic>

namespace {

std::atomic<IFaceDataStore*> g_store{nullptr};

}  // namespace

void SetFaceDataStore(IFaceDataStore* store) { g_store.store(store); }

void SaveFaceData() {
  if (IFaceDataStore* store = g_store.load()) store->SaveMirvoDatabase();
}

bool RemoveFaceDataPersons(const int* ids, int count) {
  IFaceDataStore* store = g_store.load();
  return store && store->RemovePersons(ids, count);
}
