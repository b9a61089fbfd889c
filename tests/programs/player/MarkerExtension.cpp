// A library that tells when it is loaded: its constructor writes a file
// named after the library into $LUMIRA_TEST_MARKERS, so a test sees which
// copies of it any program loaded. Without that variable it does nothing.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

__attribute__((constructor)) void Mark() {
  const char* folder = std::getenv("LUMIRA_TEST_MARKERS");
  Dl_info info{};
  if (folder == nullptr || dladdr(reinterpret_cast<void*>(&Mark), &info) == 0 || info.dli_fname == nullptr) return;
  const char* name = std::strrchr(info.dli_fname, '/');
  const std::string path = std::string(folder) + "/" + (name != nullptr ? name + 1 : info.dli_fname);
  if (FILE* file = std::fopen(path.c_str(), "w")) {
    std::fputs(info.dli_fname, file);
    std::fclose(file);
  }
}

}  // namespace
