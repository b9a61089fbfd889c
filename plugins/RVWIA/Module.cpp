// The module's exports: the object that hosts reach the cameras through.

#include <new>

#include "plugins/RVWIA/CRVWIA.h"

extern "C" __attribute__((visibility("default"))) IRVWIA* CreateRVWIA() {
  return new (std::nothrow) rvwia::CRVWIA(&platform::GphotoCamera::Autodetect, true);
}

extern "C" __attribute__((visibility("default"))) BOOL DestroyRVWIA(IRVWIA* object) {
  if (!object) return FALSE;
  auto* module = static_cast<rvwia::CRVWIA*>(object);
  module->Shutdown();
  module->Release();
  return TRUE;
}
