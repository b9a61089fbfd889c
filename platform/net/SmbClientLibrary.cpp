#include "platform/net/SmbClientLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace platform {

namespace {

template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

bool ResolveAll(void* library, SmbClientLibrary& smb) {
  return Resolve(library, "smbc_new_context", smb.newContext) &&
         Resolve(library, "smbc_free_context", smb.freeContext) &&
         Resolve(library, "smbc_init_context", smb.initContext) &&
         Resolve(library, "smbc_setDebug", smb.setDebug) &&
         Resolve(library, "smbc_setTimeout", smb.setTimeout) &&
         Resolve(library, "smbc_setOptionUseCCache", smb.setOptionUseCCache) &&
         Resolve(library, "smbc_setFunctionAuthDataWithContext", smb.setFunctionAuthDataWithContext) &&
         Resolve(library, "smbc_setPort", smb.setPort) && Resolve(library, "smbc_urlencode", smb.urlencode) &&
         Resolve(library, "smbc_getFunctionOpendir", smb.getFunctionOpendir) &&
         Resolve(library, "smbc_getFunctionReaddir", smb.getFunctionReaddir) &&
         Resolve(library, "smbc_getFunctionClosedir", smb.getFunctionClosedir);
}

}  // namespace

const SmbClientLibrary* OpenSmbClientLibrary() {
  static std::once_flag once;
  static SmbClientLibrary smb;
  static bool usable = false;
  std::call_once(once, [] {
    void* library = dlopen("libsmbclient.so.0", RTLD_NOW | RTLD_LOCAL);
    usable = library && ResolveAll(library, smb);
  });
  return usable ? &smb : nullptr;
}

}  // namespace platform
