#include "foundation/settings/CDynamicRegistryBase.h"

#include <algorithm>
#include <vector>

namespace {

// Made by the first setting and deleted with the last, so that the list
// exists whatever order the source files' statics are built in (a plain
// pointer is zero before any constructor runs).
std::vector<IDynamicRegistry*>* g_settings = nullptr;

}  // namespace

CDynamicRegistryBase::CDynamicRegistryBase() {
  if (!g_settings) {
    g_settings = new std::vector<IDynamicRegistry*>();
    g_settings->reserve(1000);
  }
  g_settings->push_back(this);
}

CDynamicRegistryBase::~CDynamicRegistryBase() {
  if (!g_settings) return;
  const auto it = std::find(g_settings->begin(), g_settings->end(), static_cast<IDynamicRegistry*>(this));
  if (it != g_settings->end()) g_settings->erase(it);
  if (g_settings->empty()) {
    delete g_settings;
    g_settings = nullptr;
  }
}

void CDynamicRegistryBase::LoadAll() {
  if (!g_settings) return;
  for (IDynamicRegistry* setting : *g_settings) setting->Load();
}

void CDynamicRegistryBase::SaveAll() {
  if (!g_settings) return;
  for (IDynamicRegistry* setting : *g_settings) setting->Save();
}

int CDynamicRegistryBase::GetCount() { return g_settings ? static_cast<int>(g_settings->size()) : 0; }
