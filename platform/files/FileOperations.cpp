#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <set>
#include <string>

#include "platform/files/AbandonedTemporaries.h"
#include "platform/files/FileApi.h"
#include "platform/files/FileSupport.h"
#include "platform/files/NameEscape.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ShareLock.h"

using namespace platform;

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// The hidden temporary a copy is written to, then "<pid>-XXXXXX".
constexpr const char* kCopyMarker = ".lumira-copy-";

// The copier's id in the name lets a later copy into the folder remove the
// temporaries of copiers that were killed. Once a run for each folder: a
// batch of thousands of copies into one folder must not list it each time.
void RemoveAbandonedCopies(const std::string& folder) {
  static std::mutex lock;
  static std::set<std::string> swept;
  {
    std::lock_guard<std::mutex> guard(lock);
    if (swept.size() > 256) swept.clear();
    if (!swept.insert(folder).second) return;
  }
  platform::RemoveAbandonedTemporaries(folder, kCopyMarker, "", true);
}

std::string FileOperationsFolderOf(const std::string& linuxPath) {
  const size_t slash = linuxPath.find_last_of('/');
  return slash == 0 || slash == std::string::npos ? std::string("/") : linuxPath.substr(0, slash);
}

std::string FileOperationsNameOf(const std::string& path, char separator) {
  std::string p = path;
  while (p.size() > 1 && p.back() == separator) p.pop_back();
  const size_t cut = p.find_last_of(separator);
  return cut == std::string::npos ? p : p.substr(cut + 1);
}

// A target of a rename or copy: the Linux path it resolves to (an existing
// name of another case, if there is one) and the name as the caller spelled
// it, which a rename that changes only the case must keep.
struct Target {
  std::string resolved;
  std::string spelled;
};

bool TargetOf(LPCSTR windowsPath, Target& target) {
  std::string full;
  if (!windowsPath || !FullWindowsPath(windowsPath, full)) return Fail(windowsPath ? GetLastError() : ERROR_INVALID_PARAMETER);
  if (!ResolveLinuxPath(full, target.resolved)) return false;
  while (target.resolved.size() > 1 && target.resolved.back() == '/') target.resolved.pop_back();
  const std::string folder = FileOperationsFolderOf(target.resolved);
  target.spelled = (folder == "/" ? "" : folder) + "/" + UnescapedName(FileOperationsNameOf(full, '\\'));
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool IsReadOnlyFile(const struct stat& st) { return !S_ISDIR(st.st_mode) && !(st.st_mode & S_IWUSR); }

BOOL CopyData(int in, int out) {
  for (;;) {
    const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
    if (n == 0) return TRUE;
    if (n > 0) continue;
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return FailFromErrno();
    break;
  }
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n == 0) return TRUE;
    if (n < 0) {
      if (errno == EINTR) continue;
      return FailFromErrno();
    }
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return FailFromErrno();
      done += w;
    }
  }
}

// Copies into a temporary file beside the target and renames it into place,
// so that a failed copy never leaves a half-written target behind. The copy
// keeps the source's permissions and last write time, as Windows does.
BOOL CopyContents(const std::string& source, const struct stat& sourceStat, const std::string& target,
                  bool failIfExists) {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return FailFromErrno(source);
  const std::string folder = FileOperationsFolderOf(target);
  RemoveAbandonedCopies(folder);
  std::string temp = folder + "/" + kCopyMarker + platform::TemporaryWriterTag() + "-XXXXXX";
  const int out = ::mkostemp(temp.data(), O_CLOEXEC);
  if (out < 0) {
    ::close(in);
    return FailFromErrno(target);
  }
  BOOL ok = CopyData(in, out);
  ::close(in);
  if (ok) {
    ::fchmod(out, sourceStat.st_mode & 07777);
    const timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
    ::futimens(out, times);
  }
  if (::close(out) != 0 && ok) ok = FailFromErrno(target);
  if (ok) {
    // link() refuses an existing name, so "fail if exists" holds even
    // against a file made while the copy ran.
    if (failIfExists) {
      if (::link(temp.c_str(), target.c_str()) != 0) ok = errno == EEXIST ? Fail(ERROR_FILE_EXISTS) : FailFromErrno(target);
    } else if (::rename(temp.c_str(), target.c_str()) != 0) {
      ok = FailFromErrno(target);
    }
  }
  ::unlink(temp.c_str());
  return ok;
}

// The checks Windows makes before a file is overwritten or replaced.
BOOL MayReplace(const std::string& target, const struct stat& st, bool forRename) {
  if (S_ISDIR(st.st_mode) || IsReadOnlyFile(st)) return Fail(ERROR_ACCESS_DENIED);
  ShareRequest request;
  request.write = !forRename;
  request.remove = forRename;
  request.share = kShareAll;
  if (ShareLock::WouldConflict(target, request)) return Fail(ERROR_SHARING_VIOLATION);
  return TRUE;
}

}  // namespace

BOOL CopyFile(LPCSTR existingFileName, LPCSTR newFileName, BOOL failIfExists) {
  std::string source;
  Target target;
  if (!LinuxPathOf(existingFileName, source) || !TargetOf(newFileName, target)) return FALSE;
  struct stat sourceStat {};
  if (::stat(source.c_str(), &sourceStat) != 0) return FailFromErrno(source);
  if (!S_ISREG(sourceStat.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  ShareRequest reading;
  reading.read = true;
  reading.share = kShareAll;
  if (ShareLock::WouldConflict(source, reading)) return Fail(ERROR_SHARING_VIOLATION);
  struct stat targetStat {};
  if (::stat(target.resolved.c_str(), &targetStat) == 0) {
    if (failIfExists) return Fail(ERROR_FILE_EXISTS);
    if (SameFile(sourceStat, targetStat)) return Fail(ERROR_SHARING_VIOLATION);
    if (!MayReplace(target.resolved, targetStat, false)) return FALSE;
  }
  return CopyContents(source, sourceStat, target.resolved, failIfExists);
}

BOOL MoveFileEx(LPCSTR existingFileName, LPCSTR newFileName, DWORD flags) {
  if (!newFileName || (flags & MOVEFILE_DELAY_UNTIL_REBOOT)) return Fail(ERROR_NOT_SUPPORTED);
  std::string source;
  Target target;
  if (!LinuxPathOf(existingFileName, source) || !TargetOf(newFileName, target)) return FALSE;
  while (source.size() > 1 && source.back() == '/') source.pop_back();
  struct stat sourceStat {};
  if (::lstat(source.c_str(), &sourceStat) != 0) return FailFromErrno(source);
  ShareRequest removing;
  removing.remove = true;
  removing.share = kShareAll;
  if (!S_ISDIR(sourceStat.st_mode) && ShareLock::WouldConflict(source, removing)) return Fail(ERROR_SHARING_VIOLATION);

  const bool replace = flags & MOVEFILE_REPLACE_EXISTING;
  std::string destination = target.resolved;
  struct stat targetStat {};
  if (::lstat(target.resolved.c_str(), &targetStat) == 0) {
    if (SameFile(sourceStat, targetStat)) {
      destination = target.spelled;  // a change of case only
    } else if (!replace) {
      return Fail(ERROR_ALREADY_EXISTS);
    } else if (S_ISDIR(sourceStat.st_mode)) {
      return Fail(ERROR_ACCESS_DENIED);
    } else if (!MayReplace(target.resolved, targetStat, true)) {
      return FALSE;
    }
  }
  const int renamed = replace ? ::rename(source.c_str(), destination.c_str())
                              : ::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE);
  if (renamed == 0) {
    if (flags & MOVEFILE_WRITE_THROUGH) ::sync();
    return TRUE;
  }
  if (errno == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
  if (errno != EXDEV) return FailFromErrno(destination);
  // Across volumes a file moves as a copy and a delete; a folder does not move.
  if (!(flags & MOVEFILE_COPY_ALLOWED) || !S_ISREG(sourceStat.st_mode)) return Fail(ERROR_NOT_SAME_DEVICE);
  if (!CopyContents(source, sourceStat, destination, !replace)) return FALSE;
  if (::unlink(source.c_str()) != 0) return FailFromErrno(source);
  return TRUE;
}

BOOL MoveFile(LPCSTR existingFileName, LPCSTR newFileName) {
  return MoveFileEx(existingFileName, newFileName, MOVEFILE_COPY_ALLOWED);
}

BOOL DeleteFile(LPCSTR fileName) {
  std::string path;
  if (!LinuxPathOf(fileName, path)) return FALSE;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return FailFromErrno(path);
  // Windows keeps read-only files from being deleted.
  if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && IsReadOnlyFile(st))) return Fail(ERROR_ACCESS_DENIED);
  ShareRequest removing;
  removing.remove = true;
  removing.share = kShareAll;
  if (S_ISREG(st.st_mode) && ShareLock::WouldConflict(path, removing)) return Fail(ERROR_SHARING_VIOLATION);
  if (::unlink(path.c_str()) != 0) return FailFromErrno(path);
  return TRUE;
}

namespace {

BOOL MakeDirectory(LPCSTR pathName, mode_t mode) {
  std::string path;
  if (!LinuxPathOf(pathName, path)) return FALSE;
  if (::mkdir(path.c_str(), mode) != 0) return errno == EEXIST ? Fail(ERROR_ALREADY_EXISTS) : FailFromErrno(path);
  // The umask may only have taken bits away: the mode asked for stands.
  if (mode != 0777 && ::chmod(path.c_str(), mode) != 0) return FailFromErrno(path);
  return TRUE;
}

}  // namespace

BOOL CreateDirectory(LPCSTR pathName, LPSECURITY_ATTRIBUTES) { return MakeDirectory(pathName, 0777); }

BOOL CreatePrivateDirectory(LPCSTR pathName) { return MakeDirectory(pathName, 0700); }

BOOL RemoveDirectory(LPCSTR pathName) {
  std::string path;
  if (!LinuxPathOf(pathName, path)) return FALSE;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // As on Windows, a link to a folder is removed itself, never its target.
  struct stat st {};
  bool isLink = false;
  if (StatEntry(path, st, isLink) && isLink) {
    if (!S_ISDIR(st.st_mode)) return Fail(ERROR_DIRECTORY);
    return ::unlink(path.c_str()) == 0 ? TRUE : FailFromErrno(path);
  }
  if (::rmdir(path.c_str()) != 0) {
    if (errno == ENOTDIR) return Fail(ERROR_DIRECTORY);
    if (errno == ENOENT) return Fail(Win32ErrorFromErrno(ENOENT, path));
    return FailFromErrno(path);
  }
  return TRUE;
}
