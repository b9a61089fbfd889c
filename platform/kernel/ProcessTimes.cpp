#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/base/SmallFile.h"
#include "platform/base/WinError.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Time.h"

namespace {

constexpr unsigned long long kUnixEpochIn100ns = 116444736000000000ull;

FILETIME FromCount(unsigned long long count) {
  return FILETIME{static_cast<DWORD>(count & 0xFFFFFFFFu), static_cast<DWORD>(count >> 32)};
}

unsigned long long Hundreds(const timeval& t) {
  return static_cast<unsigned long long>(t.tv_sec) * 10000000ull + static_cast<unsigned long long>(t.tv_usec) * 10ull;
}

// The kernel's files of this process and machine, at most 1 MiB of each.
std::string KernelFile(const char* path) {
  std::string text;
  platform::ReadSmallFile(path, text, 1 << 20);
  return text;
}

// Seconds since 1970 at which this process started: its start in clock ticks
// after boot (field 22 of /proc/self/stat) plus the boot time of /proc/stat.
bool ProcessStartSeconds(double& seconds) {
  const std::string stat = KernelFile("/proc/self/stat");
  // The command name may hold blanks and parentheses: fields follow the last ')'.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return false;
  unsigned long long start = 0;
  const char* p = stat.c_str() + close + 1;
  for (int field = 3; field <= 22 && *p; ++field) {
    while (*p == ' ') ++p;
    if (field == 22) start = std::strtoull(p, nullptr, 10);
    while (*p && *p != ' ') ++p;
  }
  const std::string all = KernelFile("/proc/stat");
  const size_t at = all.find("\nbtime ");
  const long ticks = sysconf(_SC_CLK_TCK);
  if (at == std::string::npos || ticks <= 0 || start == 0) return false;
  const unsigned long long boot = std::strtoull(all.c_str() + at + 7, nullptr, 10);
  seconds = static_cast<double>(boot) + static_cast<double>(start) / static_cast<double>(ticks);
  return true;
}

}  // namespace

BOOL GetProcessTimes(HANDLE process, LPFILETIME creationTime, LPFILETIME exitTime, LPFILETIME kernelTime,
                     LPFILETIME userTime) {
  if (process != GetCurrentProcess()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  double started = 0;
  rusage usage{};
  if (!ProcessStartSeconds(started) || getrusage(RUSAGE_SELF, &usage) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (creationTime) *creationTime = FromCount(kUnixEpochIn100ns + static_cast<unsigned long long>(started * 1e7));
  if (exitTime) *exitTime = FILETIME{0, 0};
  if (kernelTime) *kernelTime = FromCount(Hundreds(usage.ru_stime));
  if (userTime) *userTime = FromCount(Hundreds(usage.ru_utime));
  return TRUE;
}
