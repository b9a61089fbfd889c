/*
 * Fills a table of libsmbclient entry points on first use and hands out the same table afterwards,
 * so that callers need no link-time dependency on the library.
 */
#include "platform/net/SmbClientLibrary.h"

#include "platform/net/RuntimeLibrary.h"

namespace platform {

namespace {

// The chain stops at the first missing symbol and leaves the later pointers unset; the false
// result keeps such a partial table from being handed out.
bool ResolveAll(void* library, SmbClientLibrary& smb) {
  return ResolveSymbol(library, "smbc_new_context", smb.newContext) &&
         ResolveSymbol(library, "smbc_free_context", smb.freeContext) &&
         ResolveSymbol(library, "smbc_init_context", smb.initContext) &&
         ResolveSymbol(library, "smbc_setDebug", smb.setDebug) &&
         ResolveSymbol(library, "smbc_setTimeout", smb.setTimeout) &&
         ResolveSymbol(library, "smbc_setOptionUseCCache", smb.setOptionUseCCache) &&
         ResolveSymbol(library, "smbc_setFunctionAuthDataWithContext", smb.setFunctionAuthDataWithContext) &&
         ResolveSymbol(library, "smbc_setPort", smb.setPort) && ResolveSymbol(library, "smbc_urlencode", smb.urlencode) &&
         ResolveSymbol(library, "smbc_getFunctionOpendir", smb.getFunctionOpendir) &&
         ResolveSymbol(library, "smbc_getFunctionReaddir", smb.getFunctionReaddir) &&
         ResolveSymbol(library, "smbc_getFunctionClosedir", smb.getFunctionClosedir);
}

}  // namespace

const SmbClientLibrary* OpenSmbClientLibrary() {
  // A failed first attempt is remembered too: later calls return null without trying again.
  return OpenRuntimeLibrary<SmbClientLibrary>("libsmbclient.so.0", ResolveAll);
}

}  // namespace platform
