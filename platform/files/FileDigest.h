#pragma once
// The MD5 digest and size of a file's contents, which is how a copy kept
// for safety is proved byte-identical to what it was taken from (the
// digest that users compare with their own tools).

#include <cstdint>
#include <string>

namespace platform {

struct FileDigest {
  uint64_t size = 0;
  std::string md5;  // 32 lower-case hex digits
};

// `path` in drive form. False when the file cannot be opened or read.
bool ReadFileDigest(const char* path, FileDigest& digest);

}  // namespace platform
