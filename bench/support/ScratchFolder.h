#pragma once

#include <filesystem>
#include <string>

namespace lumira::bench {

// A folder of one benchmark run's own under the system's temporary folder,
// made at once and removed with all it holds when the object goes, so that
// runs side by side and a run cut short leave each other's files alone.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace lumira::bench
