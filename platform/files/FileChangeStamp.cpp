/*
 * Takes a file's identity, size and times as a stamp, and judges by the clock whether that stamp
 * is old enough to rely on.
 */
#include "platform/files/FileChangeStamp.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>

#include <string>

#include "platform/files/FileSupport.h"

namespace platform {

namespace {

int64_t Nanoseconds(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }

// Several ticks of the kernel's coarse clock on any common configuration.
constexpr int64_t kSettleNanoseconds = 20'000'000;

}  // namespace

bool ReadFileChangeStamp(LPCSTR windowsPath, FileChangeStamp& stamp) {
  stamp = {};
  std::string linuxPath;
  if (!windowsPath || !LinuxPathOf(windowsPath, linuxPath)) return false;
  struct stat st {};
  if (::stat(linuxPath.c_str(), &st) != 0) return FailFromErrno(linuxPath) != FALSE;
  stamp.device = static_cast<uint64_t>(st.st_dev);
  stamp.inode = static_cast<uint64_t>(st.st_ino);
  stamp.size = static_cast<uint64_t>(st.st_size);
  stamp.modifiedNanoseconds = Nanoseconds(st.st_mtim);
  // The change time moves even when a program sets the modification time back after a rewrite.
  stamp.changedNanoseconds = Nanoseconds(st.st_ctim);
  return true;
}

bool IsSettled(const FileChangeStamp& stamp) {
  timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  // The later of the two times counts: a change 5 ms ago gives 5,000,000, below the limit, so
  // false. A time in the future gives a negative age, also false.
  return Nanoseconds(now) - std::max(stamp.modifiedNanoseconds, stamp.changedNanoseconds) >= kSettleNanoseconds;
}

}  // namespace platform
