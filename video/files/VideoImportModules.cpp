/*
 * Loads the listed plug-in libraries on first use, keeps each one's class factory and upper-cased
 * extensions, and creates video streams from them. CreateStreamFor takes the extension from the
 * path, walks the loaded modules in table order and returns the first stream whose Open succeeds.
 * The list is built under a once flag and only read afterwards, so later calls need no lock.
 */
#include "video/files/VideoImportModules.h"

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Utf8.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Modules.h"
#include "video/streams/IRVVideoImport.h"

namespace video_import {

namespace {

struct KnownModule {
  CLSID classId;
  const char* file;
};

// What an installation registers: the class and the module serving it.
constexpr KnownModule kKnownModules[] = {{CLSID_RVMpegReader, "RVMpeg2.so"}};
// A module record's extension list is the module's text: bounded.
constexpr size_t kLongestExtensionList = 4096;

struct LoadedModule {
  HMODULE handle = nullptr;
  IClassFactory* factory = nullptr;
  std::vector<std::string> extensions;
};

// The modules are loaded once, on the first video that asks, and stay for
// the rest of the run, as a loaded component does.
std::vector<LoadedModule>& Modules() {
  static std::vector<LoadedModule> modules;
  static std::once_flag loaded;
  std::call_once(loaded, [] {
    for (const KnownModule& known : kKnownModules) {
      LoadedModule module;
      module.handle = LoadLibrary(known.file);
      const auto get = module.handle
                           ? reinterpret_cast<DllGetClassObjectFunction>(GetProcAddress(module.handle, "DllGetClassObject"))
                           : nullptr;
      void* factory = nullptr;
      // Both steps must succeed before the module counts. Otherwise the library is unloaded again,
      // so no entry lacks a factory, which CreateStreamFor calls without a test.
      if (!get || get(known.classId, IID_IClassFactory, &factory) != S_OK || !factory) {
        if (module.handle) FreeLibrary(module.handle);
        continue;
      }
      module.factory = static_cast<IClassFactory*>(factory);
      void* plugIn = nullptr;
      // A module whose plug-in or info record fails is still kept, but with no extensions, so it
      // matches no file.
      if (module.factory->CreateInstance(nullptr, IID_IRVVideoImportPlugIn, &plugIn) == S_OK && plugIn) {
        RVVideoModuleInfo info;
        if (static_cast<IRVVideoImportPlugIn*>(plugIn)->GetInfo(&info) == S_OK && info.extensions) {
          const std::string line = std::string("video import module ") + known.file + ": " +
                                   (info.name ? std::string(info.name, strnlen(info.name, 256)) : std::string()) + "\n";
          OutputDebugString(line.c_str());
          const std::string list(info.extensions, strnlen(info.extensions, kLongestExtensionList));
          size_t start = 0;
          // "mpg||mpeg" gives MPG and MPEG: the empty piece is skipped, and the last one, with no
          // bar after it, ends the loop.
          while (start <= list.size()) {
            const size_t bar = list.find('|', start);
            const std::string one = list.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
            if (!one.empty()) module.extensions.push_back(utf8::ToUpper(one));
            if (bar == std::string::npos) break;
            start = bar + 1;
          }
        }
        // The extensions were copied into the module's own strings above, so they outlive the
        // record.
        FreeVideoModuleInfo(info);
        static_cast<IRVVideoImportPlugIn*>(plugIn)->Release();
      }
      modules.push_back(std::move(module));
    }
  });
  return modules;
}

}  // namespace

IRVVideoStream* CreateStreamFor(const char* path) {
  if (!path) return nullptr;
  const char* dot = std::strrchr(path, '.');
  const char* slash = std::strrchr(path, '\\');
  // A dot before the last backslash belongs to a folder: "C:\a.b\clip" has no extension and gets
  // null.
  if (!dot || (slash && dot < slash)) return nullptr;
  const std::string extension = utf8::ToUpper(dot + 1);
  for (LoadedModule& module : Modules()) {
    bool serves = false;
    for (const std::string& one : module.extensions) serves = serves || one == extension;
    if (!serves) continue;
    void* object = nullptr;
    if (module.factory->CreateInstance(nullptr, IID_IRVVideoStream, &object) != S_OK || !object) continue;
    auto* stream = static_cast<IRVVideoStream*>(object);
    LONG first = 0, second = 0;
    if (stream->Open(path, &first, &second) == S_OK) return stream;
    // A refusal ends only this stream; the loop goes on to the next module that serves the
    // extension.
    stream->Release();
  }
  return nullptr;
}

}  // namespace video_import
