/*
 * Answers Windows attribute calls from Linux file metadata. Each call converts the caller's path
 * first, then examines the entry; the two queries hand the stat result, last name and link flag to
 * shared helpers, while the setter turns the read-only flag into permission bits and ignores other
 * attributes.
 */
#include <sys/stat.h>

#include <cerrno>
#include <string_view>

#include "platform/files/FileApi.h"
#include "platform/files/FileSupport.h"

using namespace platform;

namespace {

std::string_view LastName(const std::string& path) {
  // The search starts before a trailing slash, so "/a/b/" yields "b" rather than an empty name.
  const size_t slash = path.find_last_of('/', path.size() > 1 ? path.size() - 2 : 0);
  std::string_view name(path);
  if (!name.empty() && name.back() == '/') name.remove_suffix(1);
  // The root ("/") has no name of its own.
  return slash == std::string::npos || slash >= name.size() ? name : name.substr(slash + 1);
}

}  // namespace

DWORD GetFileAttributes(LPCSTR fileName) {
  std::string path;
  if (!LinuxPathOf(fileName, path)) return INVALID_FILE_ATTRIBUTES;
  struct stat st {};
  bool isLink = false;
  if (!StatEntry(path, st, isLink)) {
    FailFromErrno(path);
    return INVALID_FILE_ATTRIBUTES;
  }
  return AttributesFromStat(st, LastName(path), isLink);
}

BOOL GetFileAttributesEx(LPCSTR fileName, GET_FILEEX_INFO_LEVELS level, LPVOID info) {
  if (level != GetFileExInfoStandard || !info) return Fail(ERROR_INVALID_PARAMETER);
  std::string path;
  if (!LinuxPathOf(fileName, path)) return FALSE;
  struct stat st {};
  bool isLink = false;
  if (!StatEntry(path, st, isLink)) return FailFromErrno(path);
  auto* data = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(info);
  FillFromStat(data, path, st, LastName(path), isLink);
  return TRUE;
}

BOOL SetFileAttributes(LPCSTR fileName, DWORD attributes) {
  std::string path;
  if (!LinuxPathOf(fileName, path)) return FALSE;
  struct stat st {};
  // stat and chmod both follow a link, so the target's mode is read and changed.
  if (::stat(path.c_str(), &st) != 0) return FailFromErrno(path);
  if (S_ISDIR(st.st_mode)) return TRUE;  // a folder's read-only mark means nothing to its contents
  mode_t mode = st.st_mode & 07777;
  if (attributes & FILE_ATTRIBUTE_READONLY) {
    mode &= ~static_cast<mode_t>(0222);
  } else if (!(mode & S_IWUSR)) {
    // Writable again for whom the process's umask would have made it writable.
    mode |= 0222 & ~CurrentUmask();
    // A umask that masks the owner's write bit would otherwise leave the file read-only. With
    // umask 022, 0444 becomes 0644.
    mode |= S_IWUSR;
  }
  if (mode != (st.st_mode & 07777) && ::chmod(path.c_str(), mode) != 0) return FailFromErrno(path);
  return TRUE;
}
