// A library that tells when it is loaded: its constructor adds a line with
// the loading program's path to a file named after the library in
// $LUMIRA_TEST_MARKERS, so a test sees which copies of it which programs
// loaded. Without that variable it does nothing.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

__attribute__((constructor)) void Mark() {
  const char* folder = std::getenv("LUMIRA_TEST_MARKERS");
  Dl_info info{};
  if (folder == nullptr || dladdr(reinterpret_cast<void*>(&Mark), &info) == 0 || info.dli_fname == nullptr) return;
  const char* name = std::strrchr(info.dli_fname, '/');
  const std::string path = std::string(folder) + "/" + (name != nullptr ? name + 1 : info.dli_fname);
  std::error_code ec;
  const std::string program = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  if (FILE* file = std::fopen(path.c_str(), "a")) {
    std::fprintf(file, "%s\n", program.c_str());
    std::fclose(file);
  }
}

}  // namespace
