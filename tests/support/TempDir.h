#pragma once
// A temporary folder made for one test and removed with everything in it
// when the test ends.

#include <filesystem>
#include <string>

namespace lumira::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Linux path of `name` inside the folder.
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  // Writes `content` to `name` inside the folder and returns its Linux path.
  std::string write(const std::string& name, const std::string& content) const;
  static std::string read(const std::string& linuxPath);

 private:
  std::filesystem::path path_;
};

}  // namespace lumira::test
