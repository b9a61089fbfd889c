#pragma once
// A library opened at run time (dlopen) the first time it is needed, once
// per process and never closed: such libraries keep process-wide state of
// their own.

#include <dlfcn.h>

#include <mutex>

namespace platform {

// An entry point of `library`, into a function pointer of its declared type.
template <typename Function>
bool ResolveSymbol(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// The entries `fill` resolved from the library `soname` (and set up), or
// null when it is not installed or `fill` found it unusable. Each `Entries`
// type is one library.
template <typename Entries, typename Fill>
const Entries* OpenRuntimeLibrary(const char* soname, Fill fill) {
  static std::once_flag once;
  static Entries entries;
  static bool usable = false;
  std::call_once(once, [&] {
    void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    usable = library && fill(library, entries);
  });
  return usable ? &entries : nullptr;
}

}  // namespace platform
