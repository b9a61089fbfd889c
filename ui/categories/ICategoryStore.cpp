/*
 * Keeps the one registered category store in an atomic pointer, null at first.
 */
#include "ui/categories/ICategoryStore.h"

#include <atomic>

namespace {
std::atomic<ICategoryStore*> g_store{nullptr};
}  // namespace

ICategoryStore* GetCategoryStore() { return g_store.load(); }

void SetCategoryStore(ICategoryStore* store) { g_store.store(store); }
