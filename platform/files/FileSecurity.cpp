/*
 * Reads and changes permissions, links and folders for callers that pass Windows paths. Each
 * function converts its path first, and most failures of a system call pass through one helper
 * that records the error from errno. Functions that act on a link itself strip trailing slashes
 * beforehand, because a trailing slash makes Linux follow the link.
 */
#include "platform/files/FileSecurity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>

#include "platform/base/WinError.h"
#include "platform/files/FileSupport.h"
#include "platform/files/PathConversion.h"

namespace platform {

namespace {

bool Converted(std::string_view path, std::string& linuxPath) {
  if (ResolveLinuxPath(path, linuxPath)) return true;
  // Gives the caller an error code even when the resolver left none.
  if (GetLastError() == ERROR_SUCCESS) SetLastError(ERROR_INVALID_NAME);
  return false;
}

// Must run straight after the failed call, while errno still holds its error.
bool FileSecurityFailed(const std::string& linuxPath) {
  FailFromErrno(linuxPath);
  return false;
}

// The path without the trailing separators a folder name may carry.
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

bool GetFilePermissions(std::string_view path, unsigned& bits) {
  std::string linuxPath;
  if (!Converted(path, linuxPath)) return false;
  struct stat st {};
  if (::stat(linuxPath.c_str(), &st) != 0) return FileSecurityFailed(linuxPath);
  bits = st.st_mode & 07777;
  return true;
}

bool SetFilePermissions(std::string_view path, unsigned bits) {
  std::string linuxPath;
  if (!Converted(path, linuxPath)) return false;
  if (::chmod(linuxPath.c_str(), static_cast<mode_t>(bits & 07777)) != 0) return FileSecurityFailed(linuxPath);
  return true;
}

bool IsSymbolicLink(std::string_view path) {
  std::string linuxPath;
  if (!Converted(path, linuxPath)) return false;
  struct stat st {};
  return ::lstat(WithoutTrailingSlash(linuxPath).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool RemoveSymbolicLink(std::string_view path) {
  std::string linuxPath;
  if (!Converted(path, linuxPath)) return false;
  linuxPath = WithoutTrailingSlash(linuxPath);
  struct stat st {};
  if (::lstat(linuxPath.c_str(), &st) != 0) return FileSecurityFailed(linuxPath);
  // Refuses real files and folders, so unlink below can remove just a link.
  if (!S_ISLNK(st.st_mode)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (::unlink(linuxPath.c_str()) != 0) return FileSecurityFailed(linuxPath);
  return true;
}

bool ResolvedPath(std::string_view path, std::string& resolved) {
  std::string linuxPath;
  if (!Converted(path, linuxPath)) return false;
  linuxPath = WithoutTrailingSlash(linuxPath);
  // The longest part that exists is resolved; what follows it is kept.
  std::string head = linuxPath, tail;
  // Each failed pass moves one name from head to tail. If "/a/link" points to "/b" and "x" is
  // missing, "/a/link/x/y" shrinks to "/a/link" with tail "x/y" and gives "/b/x/y".
  for (;;) {
    if (char* real = ::realpath(head.c_str(), nullptr)) {
      std::string result = real;
      std::free(real);
      // A root result already ends in a slash, so none is added.
      if (!tail.empty()) result += (result == "/" ? "" : "/") + tail;
      resolved = ToDrivePath(result);
      return true;
    }
    const size_t slash = head.find_last_of('/');
    if (slash == std::string::npos || head.size() <= 1) return FileSecurityFailed(linuxPath);
    tail = head.substr(slash + 1) + (tail.empty() ? "" : "/" + tail);
    head = slash == 0 ? "/" : head.substr(0, slash);
  }
}

bool PointLinkAt(std::string_view link, std::string_view target) {
  std::string linkPath, targetPath;
  if (!Converted(link, linkPath) || !Converted(target, targetPath)) return false;
  linkPath = WithoutTrailingSlash(linkPath);
  char current[4096];
  const ssize_t n = ::readlink(linkPath.c_str(), current, sizeof current);
  // A completely filled buffer may hold a cut-off target, so it counts as no match and the link is
  // made anew.
  if (n > 0 && static_cast<size_t>(n) < sizeof current && std::string(current, static_cast<size_t>(n)) == targetPath)
    return true;
  // Made under a name of its own and renamed over the old entry, so that a
  // reader never finds the name missing.
  std::random_device random;
  const std::string temporary = linkPath + "." + std::to_string(random()) + ".tmp";
  if (::symlink(targetPath.c_str(), temporary.c_str()) != 0) return FileSecurityFailed(temporary);
  if (::rename(temporary.c_str(), linkPath.c_str()) != 0) {
    // unlink may overwrite errno, so the rename's error is kept for the report.
    const int error = errno;
    ::unlink(temporary.c_str());
    errno = error;
    return FileSecurityFailed(linkPath);
  }
  return true;
}

bool CreateFolderTree(std::string_view path, unsigned mode) {
  std::string linuxPath;
  if (!Converted(path, linuxPath)) return false;
  linuxPath = WithoutTrailingSlash(linuxPath);
  struct stat st {};
  // Starts past the root slash: "/a/b/c" gives "/a", "/a/b", then the whole path when no slash is
  // left. Folders already present keep their mode.
  for (size_t slash = linuxPath.find('/', 1);; slash = linuxPath.find('/', slash + 1)) {
    const std::string folder = linuxPath.substr(0, slash);
    const bool present = ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    // EEXIST is accepted because another process may have just made the folder.
    if (!present && ::mkdir(folder.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) return FileSecurityFailed(folder);
    if (slash == std::string::npos) break;
  }
  // The accepted EEXIST may also stand for a plain file, so the final entry is checked to be a
  // folder.
  if (::stat(linuxPath.c_str(), &st) != 0) return FileSecurityFailed(linuxPath);
  if (!S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return false;
  }
  return true;
}

}  // namespace platform
