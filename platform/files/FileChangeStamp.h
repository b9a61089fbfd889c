#pragma once
// What tells one state of a file from the next, finer than a last-write time
// and a size: a rewrite of the same length within the time stamp's
// resolution, or a replacement by rename, still changes the stamp.

#include <cstdint>

#include "platform/base/WinTypes.h"

namespace platform {

struct FileChangeStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  int64_t modifiedNanoseconds = 0;
  int64_t changedNanoseconds = 0;

  bool operator==(const FileChangeStamp&) const = default;
};

// False (and a zero stamp) when the file cannot be examined.
bool ReadFileChangeStamp(LPCSTR windowsPath, FileChangeStamp& stamp);

// File systems take their time stamps from a coarse clock, so a change made
// within the same tick as the one a stamp records may leave every field
// alone. A stamp is only trusted to tell changes apart once the system's
// time has moved well past its times.
bool IsSettled(const FileChangeStamp& stamp);

}  // namespace platform
