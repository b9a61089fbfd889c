#include "rvdba/client/FbLibrary.h"

#include <dlfcn.h>

namespace rvdba::fb {

FbLibrary::FbLibrary(const std::string& name) {
  handle_ = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = why ? why : "cannot load " + name;
  }
}

FbLibrary::~FbLibrary() {
  // The client library keeps threads and atexit handlers of its own; unloading
  // it while they may still run is unsafe, so the mapping stays until exit.
}

void* FbLibrary::Symbol(const char* name) const {
  return handle_ ? dlsym(handle_, name) : nullptr;
}

}  // namespace rvdba::fb
