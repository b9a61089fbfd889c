/*
 * Translates between the Linux and the Win32 view of a file: errno values to last-error codes,
 * timespec to FILETIME and back, stat records to attribute bits. A failed system call ends in
 * FailFromErrno, which takes errno, has it turned into a Win32 code with the help of the path, and
 * stores that through Fail. StatEntry supplies the status and link flag from which the attributes
 * and the creation time are then derived.
 */
#include "platform/files/FileSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/base/WinError.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"

namespace platform {

namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr long long kEpochDifference = 11644473600LL;

bool ParentExists(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  // A bare name or an entry directly under the root counts as having its parent, so its absence is
  // reported as a missing file.
  if (slash == std::string::npos || slash == 0) return true;
  struct stat st {};
  return ::stat(path.substr(0, slash).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::vector<std::string_view> SplitElements(std::string_view path, std::string_view separators) {
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find_first_of(separators, i);
    if (j == std::string_view::npos) j = path.size();
    // Empty runs are dropped: "a//b/" split at "/" gives "a" and "b". The views point into the
    // caller's text and must not outlive it.
    if (j > i) parts.push_back(path.substr(i, j - i));
    i = j + 1;
  }
  return parts;
}

DWORD Win32ErrorFromErrno(int error, const std::string& path) {
  if (error == ENOENT && !path.empty() && !ParentExists(path)) return ERROR_PATH_NOT_FOUND;
  return Win32ErrorFromErrno(error);
}

// errno is copied into the argument before ParentExists makes its own stat call, which may
// overwrite it.
BOOL FailFromErrno(const std::string& path) { return Fail(Win32ErrorFromErrno(errno, path)); }

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

FILETIME FileTimeFromTimespec(const timespec& t) {
  // Counts ticks of 100 ns since 1601: the Unix epoch becomes 116444736000000000, split into high
  // 0x019DB1DE and low 0xD53E8000. Times before 1601 become 0.
  const long long ticks = (static_cast<long long>(t.tv_sec) + kEpochDifference) * 10000000LL + t.tv_nsec / 100;
  const auto v = static_cast<unsigned long long>(ticks < 0 ? 0 : ticks);
  return FILETIME{static_cast<DWORD>(v & 0xFFFFFFFFu), static_cast<DWORD>(v >> 32)};
}

timespec TimespecFromFileTime(const FILETIME& t) {
  const unsigned long long v = (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  timespec out{};
  // Dividing before the epoch is shifted keeps tv_nsec within 0 to 999999900, also for times
  // before 1970.
  out.tv_sec = static_cast<time_t>(static_cast<long long>(v / 10000000ULL) - kEpochDifference);
  out.tv_nsec = static_cast<long>((v % 10000000ULL) * 100);
  return out;
}

DWORD AttributesFromStat(const struct stat& st, std::string_view name, bool isLink) {
  DWORD attributes = isLink ? FILE_ATTRIBUTE_REPARSE_POINT : 0;
  if (S_ISDIR(st.st_mode)) {
    attributes |= FILE_ATTRIBUTE_DIRECTORY;
  } else if (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR)) {
    attributes |= FILE_ATTRIBUTE_READONLY;
  }
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") attributes |= FILE_ATTRIBUTE_HIDDEN;
  // FILE_ATTRIBUTE_NORMAL is valid only on its own, so it stands in when no other bit is set.
  return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

bool StatEntry(const std::string& linuxPath, struct stat& st, bool& isLink) {
  // A trailing separator would make the system name what a link leads to;
  // here it still names the link, as on Windows.
  std::string entry = linuxPath;
  while (entry.size() > 1 && entry.back() == '/') entry.pop_back();
  struct stat own {};
  const bool present = ::lstat(entry.c_str(), &own) == 0;
  isLink = present && S_ISLNK(own.st_mode);
  // What is no link is described by its own status; only a trailing
  // separator asks the system to look through the path again.
  if (!isLink && present && entry.size() == linuxPath.size()) {
    st = own;
    return true;
  }
  // Missing as named, it is missing followed too (errno tells why).
  if (!present && entry.size() == linuxPath.size()) return false;
  // With the separator kept, "file/" fails for a plain file, while "folder/" succeeds.
  if (!isLink) return ::stat(linuxPath.c_str(), &st) == 0;
  // A link whose target cannot be reached is described by its own status and still counts as
  // present.
  if (::stat(entry.c_str(), &st) != 0) st = own;
  return true;
}

FILETIME CreationTimeOf(const std::string& linuxPath, const struct stat& st) {
  struct statx sx {};
  if (::statx(AT_FDCWD, linuxPath.c_str(), 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME))
    return FileTimeFromTimespec(timespec{static_cast<time_t>(sx.stx_btime.tv_sec), sx.stx_btime.tv_nsec});
  return FileTimeFromTimespec(st.st_mtim);
}

mode_t CurrentUmask() {
  FILE* status = std::fopen("/proc/self/status", "re");
  // Stays in force when the status file cannot be opened or has no Umask line.
  unsigned mask = 022;
  if (status) {
    char line[256];
    while (std::fgets(line, sizeof line, status))
      if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
    std::fclose(status);
  }
  return static_cast<mode_t>(mask);
}

DWORD CopyToBuffer(std::string_view text, LPSTR buffer, DWORD size) {
  // "abc" needs a size of 4: with 3 the result is 4 and the buffer stays untouched, with 4 it is
  // 3.
  if (!buffer || size <= text.size()) return static_cast<DWORD>(text.size() + 1);
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  return static_cast<DWORD>(text.size());
}

bool LinuxPathOf(LPCSTR windowsPath, std::string& linuxPath) {
  if (!windowsPath) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return ResolveLinuxPath(windowsPath, linuxPath);
}

}  // namespace platform
