/*
 * Builds the new file under a temporary name, then sets its mode, writes, flushes, closes and
 * renames it in that order. A failed step skips the ones that matter after it, and its errno is
 * saved before the cleanup can overwrite it.
 */
#include "platform/files/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/files/FileSupport.h"

namespace platform {

namespace {

bool WriteAll(int fd, std::string_view data) {
  // write may take only part of the data, so the rest is offered again; a call interrupted by a
  // signal is repeated.
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool Failed(DWORD* error, int errnoValue, const std::string& path) {
  if (error) *error = Win32ErrorFromErrno(errnoValue, path);
  return false;
}

}  // namespace

bool ReplaceFileContents(const std::string& path, std::string_view contents, const ReplaceOptions& options,
                         DWORD* error) {
  std::string linuxPath = path;
  struct stat old {};
  bool existed = ::lstat(linuxPath.c_str(), &old) == 0;
  if (existed && S_ISLNK(old.st_mode)) {
    // A linked file is replaced where the link leads, so the link stays.
    if (options.refuseLinks) return Failed(error, EACCES, path);
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return Failed(error, errno, path);
    linuxPath = real;
    std::free(real);
    // Looked up again because the first look described the link, not the file whose mode is to be
    // kept.
    existed = ::stat(linuxPath.c_str(), &old) == 0;
  }
  if (existed && S_ISDIR(old.st_mode)) return Failed(error, EISDIR, path);

  const size_t slash = linuxPath.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : linuxPath.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? linuxPath : linuxPath.substr(slash + 1);
  // "/a/b.ini" gives "/a/.b.ini.XXXXXX", in the same folder because rename cannot cross file
  // systems.
  std::string temp = folder + (slash == std::string::npos ? "/." : ".") + name + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return Failed(error, errno, linuxPath);

  // mkostemp creates the file with 0600, so the mode is set outright; a new file under umask 022
  // gets 0644.
  const mode_t mode = options.mode >= 0 ? static_cast<mode_t>(options.mode)
                      : existed         ? old.st_mode & 07777
                                        : 0666 & ~CurrentUmask();
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, contents) && ::fsync(fd) == 0;
  int failure = ok ? 0 : errno;
  // close can still report a failed write, but an earlier failure's errno wins.
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (ok && ::rename(temp.c_str(), linuxPath.c_str()) != 0) {
    ok = false;
    failure = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return Failed(error, failure ? failure : EIO, linuxPath);
  }
  return true;
}

}  // namespace platform
