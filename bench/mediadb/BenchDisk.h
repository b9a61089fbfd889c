#pragma once
// A fixed disk D: of the benchmark's own: a folder mounted through a mount
// table the drive map reads instead of the machine's, so that a search of
// "every drive" can be held to the benchmark's generated tree. C: stays the
// machine's root.

#include <filesystem>
#include <string>

namespace lumira::bench {

class BenchDisk {
 public:
  explicit BenchDisk(const std::filesystem::path& root);
  ~BenchDisk();
  BenchDisk(const BenchDisk&) = delete;
  BenchDisk& operator=(const BenchDisk&) = delete;

  // The Linux folder D: stands for.
  const std::filesystem::path& Folder() const { return m_disk; }

 private:
  std::filesystem::path m_root;
  std::filesystem::path m_disk;
};

}  // namespace lumira::bench
