#pragma once
// A file of the work folder opened through the platform's file functions
// (paths in drive form), closed with the object.

#include <cstddef>
#include <cstdint>
#include <string>

namespace seamjoin {

class PanoFile {
 public:
  PanoFile() = default;
  ~PanoFile() { Close(); }
  PanoFile(const PanoFile&) = delete;
  PanoFile& operator=(const PanoFile&) = delete;

  bool OpenRead(const std::string& path);
  bool Create(const std::string& path);
  void Close();
  bool IsOpen() const { return handle_ != nullptr; }

  // All `count` bytes or false.
  bool Read(void* buffer, size_t count);
  bool Write(const void* buffer, size_t count);
  bool SeekTo(uint64_t position);
  uint64_t Size() const;

  static bool Remove(const std::string& path);

 private:
  void* handle_ = nullptr;
};

}  // namespace seamjoin
