/*
 * Ties a temporary folder's life to an object, with the process id in its name.
 */
#include "bench/support/ScratchFolder.h"

#include <unistd.h>

namespace lumira::bench {

ScratchFolder::ScratchFolder(const std::string& name)
    : path_(std::filesystem::temp_directory_path() / ("lumira-" + name + "-" + std::to_string(::getpid()))) {
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  // With an error code remove_all reports failure without a filesystem exception, which would end
  // the program if it left a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace lumira::bench
