#include "rvdba/client/FbClient.h"

#include "rvdba/client/FbException.h"
#include "rvdba/client/FbLibrary.h"

#include <mutex>

#include "platform/base/WinError.h"
#include "platform/kernel/Modules.h"
#include "platform/registry/RegistryApi.h"

namespace rvdba::fb {

namespace {

template <typename Fn>
void Resolve(const FbLibrary& library, const char* name, Fn& entry) {
  entry = reinterpret_cast<Fn>(library.Symbol(name));
  if (!entry) throw FbException("GDS:gds()", std::string("Entry-point ") + name + " not found");
}

// The client library, preferring a build in the program's own folder, then
// the one of the program's server installation (DefaultInstance ending in a
// backslash), then the system's. Linux builds of the client carry these
// file names in place of fbembed.dll, fbclient.dll and gds32.dll.
constexpr const char* kEmbeddedFile = "libfbembed.so";
constexpr const char* kLegacyFile = "libgds32.so";

std::unique_ptr<FbLibrary> LoadClient() {
  std::string diagnostics = "GDS::Call()";
  char program[MAX_PATH] = {};
  const DWORD length = GetModuleFileName(nullptr, program, MAX_PATH);
  const std::string file(program, length);
  if (const size_t cut = file.find_last_of('\\'); cut != std::string::npos) {
    for (const char* name : {kEmbeddedFile, FbClient::kLibraryName})
      if (auto library = std::make_unique<FbLibrary>(file.substr(0, cut) + "\\" + name); library->Loaded())
        return library;
  }
  HKEY key = nullptr;
  const char* const instanceKey = "Software\\Tavik\\Common\\Database";
  if (const LONG opened = RegOpenKeyEx(HKEY_LOCAL_MACHINE, instanceKey, 0, KEY_READ, &key); opened != ERROR_SUCCESS) {
    diagnostics += std::string("\nCould not open reg key ") + instanceKey + " Returnvalue :" + std::to_string(opened);
  } else {
    char value[261] = {};
    DWORD size = 260;
    DWORD type = 0;
    const LONG read = RegQueryValueEx(key, "DefaultInstance", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || type != REG_SZ) {
      diagnostics += "\nCould not query reg key DefaultInstance Returnvalue :" + std::to_string(read);
    } else {
      const std::string path = std::string(value) + "bin\\" + FbClient::kLibraryName;
      if (auto library = std::make_unique<FbLibrary>(path); library->Loaded()) return library;
      diagnostics += "\nCould not load dll from " + path + " Last Error :" + std::to_string(GetLastError());
    }
  }
  for (const char* name : {FbClient::kLibraryName, kLegacyFile})
    if (auto library = std::make_unique<FbLibrary>(name); library->Loaded()) return library;
  throw FbException(diagnostics, "");
}

}  // namespace

FbClient::FbClient() : library_(LoadClient()) {
#define RVDBA_FB_ENTRY(name) Resolve(*library_, #name, name);
  RVDBA_FB_ENTRIES(RVDBA_FB_ENTRY)
#undef RVDBA_FB_ENTRY
}

FbClient::~FbClient() = default;

namespace {

struct LoadedClient {
  std::mutex guard;
  std::unique_ptr<FbClient> client;
};

LoadedClient& TheLoadedClient() {
  static LoadedClient loaded;
  return loaded;
}

}  // namespace

const FbClient& FbClient::Get() {
  // A failed load is retried on the next call (the pointer stays unset), so
  // a client library installed later is still found.
  LoadedClient& loaded = TheLoadedClient();
  std::lock_guard<std::mutex> lock(loaded.guard);
  if (!loaded.client) loaded.client.reset(new FbClient());
  return *loaded.client;
}

const FbClient* FbClient::IfLoaded() {
  LoadedClient& loaded = TheLoadedClient();
  std::lock_guard<std::mutex> lock(loaded.guard);
  return loaded.client.get();
}

}  // namespace rvdba::fb
