#pragma once
// libsmbclient, opened the first time the network neighbourhood is listed.
// The library brings about a hundred of Samba's own libraries with it; linked
// at start-up they would be loaded and bound by every start of the program,
// its helpers and its tests, while most users never browse the network.

#include <libsmbclient.h>

namespace platform {

struct SmbClientLibrary {
  decltype(&smbc_new_context) newContext;
  decltype(&smbc_free_context) freeContext;
  decltype(&smbc_init_context) initContext;
  decltype(&smbc_setDebug) setDebug;
  decltype(&smbc_setTimeout) setTimeout;
  decltype(&smbc_setOptionUseCCache) setOptionUseCCache;
  decltype(&smbc_setFunctionAuthDataWithContext) setFunctionAuthDataWithContext;
  decltype(&smbc_setPort) setPort;
  decltype(&smbc_urlencode) urlencode;
  decltype(&smbc_getFunctionOpendir) getFunctionOpendir;
  decltype(&smbc_getFunctionReaddir) getFunctionReaddir;
  decltype(&smbc_getFunctionClosedir) getFunctionClosedir;
};

// The library's entry points, or null when it is not installed or lacks one
// of them (then the neighbourhood has no network). Opened once per process
// and never closed: the library keeps process-wide state of its own.
const SmbClientLibrary* OpenSmbClientLibrary();

}  // namespace platform
