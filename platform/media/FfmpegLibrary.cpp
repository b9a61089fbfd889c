#include "platform/media/FfmpegLibrary.h"

#include <dlfcn.h>

#include <cerrno>
#include <system_error>
#include <thread>
#include <type_traits>

#include "platform/kernel/Errors.h"

namespace platform::ffmpeg {

namespace {

// By the major versions of the headers compiled against: another major
// version has another binary interface.
constexpr const char* kLibraryNames[] = {
    "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
    "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
    "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
};
constexpr size_t kLibraryCount = sizeof kLibraryNames / sizeof kLibraryNames[0];

template <typename Result, typename... Arguments>
void MakeUnavailable(Result (*&function)(Arguments...)) {
  function = [](Arguments...) -> Result {
    if constexpr (std::is_void_v<Result>) {
      return;
    } else if constexpr (std::is_pointer_v<Result>) {
      return nullptr;
    } else {
      static_assert(std::is_integral_v<Result>, "an entry point whose failure has no value");
      return static_cast<Result>(AVERROR(ENOSYS));
    }
  };
}

// Each name is looked up in every library in turn; a library's own
// dependencies answer for it too, which is harmless: a symbol has one home.
template <typename Function>
bool Resolve(void* const (&libraries)[kLibraryCount], const char* name, Function& function, std::string& missing) {
  for (void* library : libraries) {
    if (void* symbol = dlsym(library, name)) {
      function = reinterpret_cast<Function>(symbol);
      return true;
    }
  }
  missing = std::string("FFmpeg lacks ") + name;
  return false;
}

Library Load() {
  Library library;
  void* libraries[kLibraryCount] = {};
  for (size_t i = 0; i < kLibraryCount && library.missing.empty(); ++i) {
    libraries[i] = dlopen(kLibraryNames[i], RTLD_NOW | RTLD_LOCAL);
    if (!libraries[i]) {
      const char* reason = dlerror();
      library.missing = reason ? reason : kLibraryNames[i];
    }
  }
  bool resolved = library.missing.empty();
#define LUMIRA_FFMPEG_RESOLVE(name) resolved = resolved && Resolve(libraries, #name, library.name, library.missing);
  LUMIRA_FFMPEG_FUNCTIONS(LUMIRA_FFMPEG_RESOLVE)
#undef LUMIRA_FFMPEG_RESOLVE
  library.loaded = resolved;
  if (library.loaded) return library;
#define LUMIRA_FFMPEG_UNAVAILABLE(name) MakeUnavailable(library.name);
  LUMIRA_FFMPEG_FUNCTIONS(LUMIRA_FFMPEG_UNAVAILABLE)
#undef LUMIRA_FFMPEG_UNAVAILABLE
  for (void* opened : libraries)
    if (opened) dlclose(opened);
  OutputDebugString(("Videos and songs cannot be read: " + library.missing + "\n").c_str());
  return library;
}

}  // namespace

const Library& Api() {
  static const Library library = [] {
    // Loaded on a thread of its own that ends at once: the initialiser of one
    // of FFmpeg's dependencies (the SRT protocol's) keeps an object for the
    // thread that loads it, freed when that thread ends. On one of the
    // program's workers it would be lost whenever the worker outlives the
    // library, as at the end of the process.
    Library loaded;
    try {
      std::thread([&loaded] { loaded = Load(); }).join();
    } catch (const std::system_error&) {
      loaded = Load();
    }
    return loaded;
  }();
  return library;
}

}  // namespace platform::ffmpeg
