#pragma once
// Every setting value enters itself in one process-wide list on construction
// and leaves it on destruction, so that all of them load and save in one
// sweep. Entering and leaving the list may happen on any thread (settings
// are also members of singletons made on first use); a sweep must not run
// while a listed setting is being destroyed.

#include "foundation/settings/IDynamicRegistry.h"

class CDynamicRegistryBase : public IDynamicRegistry {
 public:
  CDynamicRegistryBase();
  CDynamicRegistryBase(const CDynamicRegistryBase&) = delete;
  CDynamicRegistryBase& operator=(const CDynamicRegistryBase&) = delete;
  ~CDynamicRegistryBase() override;

  // Load, respectively Save, of every listed setting in construction order.
  static void LoadAll();
  static void SaveAll();
  // Number of listed settings (0 when the list does not exist).
  static int GetCount();
};
