#include "platform/net/CurlLibrary.h"

#include "platform/files/CryptoLibrary.h"
#include "platform/net/RuntimeLibrary.h"

namespace platform {

const CurlLibrary* OpenCurlLibrary() {
  // By the major version of the headers compiled against: another one has
  // another binary interface.
  return OpenRuntimeLibrary<CurlLibrary>("libcurl.so.4", [](void* library, CurlLibrary& curl) {
    decltype(&curl_global_init) globalInit = nullptr;
    if (!(ResolveSymbol(library, "curl_global_init", globalInit) &&
          ResolveSymbol(library, "curl_easy_init", curl.easyInit) &&
          ResolveSymbol(library, "curl_easy_setopt", curl.easySetopt) &&
          ResolveSymbol(library, "curl_easy_getinfo", curl.easyGetinfo) &&
          ResolveSymbol(library, "curl_easy_perform", curl.easyPerform) &&
          ResolveSymbol(library, "curl_easy_cleanup", curl.easyCleanup) &&
          ResolveSymbol(library, "curl_easy_strerror", curl.easyStrerror) &&
          ResolveSymbol(library, "curl_slist_append", curl.slistAppend) &&
          ResolveSymbol(library, "curl_slist_free_all", curl.slistFreeAll)))
      return false;
    // The TLS library curl sets up must outlive every transfer, to the
    // process's end.
    KeepCryptoLibraryToExit();
    return globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  });
}

}  // namespace platform
