#pragma once
// Scratch files of the fuzz targets whose parsers read files: one folder per
// target and per process under the temporary folder, rewritten for every
// input. A folder shared with another run of the same target (a second
// checkout fuzzing at the same time, CI beside a developer) would let that
// run rewrite the file between two reads of one input, so that a finding
// would not reproduce from its unit.

#include <sys/stat.h>
#include <utime.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>

namespace fuzz {

// Removes the folder when the target ends normally; a crashed run leaves it
// beside its finding.
class ScratchFolders {
 public:
  ~ScratchFolders() {
    for (const auto& [name, path] : folders_) {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  }
  const std::filesystem::path& For(const std::string& name) {
    auto found = folders_.find(name);
    if (found != folders_.end()) return found->second;
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    // Without a folder of its own the target cannot run at all.
    if (!::mkdtemp(pattern.data())) std::abort();
    return folders_.emplace(name, pattern).first->second;
  }

 private:
  std::map<std::string, std::filesystem::path> folders_;
};

// The same folder for every call with one name in one process.
inline std::filesystem::path ScratchFolder(const char* name) {
  static ScratchFolders folders;
  return folders.For(name);
}

// The place below a made folder that a line of an input names
// ("DCIM/100CANON/IMG_0001.JPG"), or false when it names none: a file
// system holds no empty, "." or ".." parts.
inline bool PlaceOf(const std::string& text, std::filesystem::path& place) {
  if (text.empty() || text.size() > 160 || text.find('\0') != std::string::npos) return false;
  std::istringstream parts(text);
  for (std::string part; std::getline(parts, part, '/');) {
    if (part.empty() || part == "." || part == ".." || part.size() > 80) return false;
    place /= part;
  }
  return true;
}

// A file of `size` bytes, with its folders; `time` (seconds since 1970) is
// its write time unless 0.
inline void MakeFile(const std::filesystem::path& file, size_t size, long long time) {
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(size, 'x');
  if (time != 0) {
    const utimbuf times{static_cast<time_t>(time), static_cast<time_t>(time)};
    utime(file.c_str(), &times);
  }
}

inline void WriteBytes(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz
