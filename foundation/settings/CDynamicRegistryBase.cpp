#include "foundation/settings/CDynamicRegistryBase.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// Made by the first setting and deleted with the last, so that the list
// exists whatever order the source files' statics are built in (a plain
// pointer is zero before any constructor runs).
std::vector<IDynamicRegistry*>* g_settings = nullptr;

// Settings are also members of singletons that are made on first use, on
// any thread; entering and leaving the list is therefore locked. The lock is
// constant-initialised, so statics of other files may use it at any time.
std::mutex g_settingsLock;

// The sweeps call the settings outside the lock, so that a setting that is
// made while one loads does not wait for itself.
std::vector<IDynamicRegistry*> Snapshot() {
  std::lock_guard guard(g_settingsLock);
  return g_settings ? *g_settings : std::vector<IDynamicRegistry*>();
}

}  // namespace

CDynamicRegistryBase::CDynamicRegistryBase() {
  std::lock_guard guard(g_settingsLock);
  if (!g_settings) {
    g_settings = new std::vector<IDynamicRegistry*>();
    g_settings->reserve(1000);
  }
  g_settings->push_back(this);
}

CDynamicRegistryBase::~CDynamicRegistryBase() {
  std::lock_guard guard(g_settingsLock);
  if (!g_settings) return;
  const auto it = std::find(g_settings->begin(), g_settings->end(), static_cast<IDynamicRegistry*>(this));
  if (it != g_settings->end()) g_settings->erase(it);
  if (g_settings->empty()) {
    delete g_settings;
    g_settings = nullptr;
  }
}

void CDynamicRegistryBase::LoadAll() {
  for (IDynamicRegistry* setting : Snapshot()) setting->Load();
}

void CDynamicRegistryBase::SaveAll() {
  for (IDynamicRegistry* setting : Snapshot()) setting->Save();
}

int CDynamicRegistryBase::GetCount() {
  std::lock_guard guard(g_settingsLock);
  return g_settings ? static_cast<int>(g_settings->size()) : 0;
}
