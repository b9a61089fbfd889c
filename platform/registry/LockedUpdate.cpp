/*
 * A write is a read, change and replace cycle run under one exclusive lock, so no writer using
 * Apply works from text that another is about to replace. Apply calls Read itself once it holds
 * the lock. The lock belongs to the open descriptor and ends when Descriptor closes it, on every
 * way out of Apply.
 */
#include "platform/registry/LockedUpdate.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/WinError.h"
#include "platform/files/FileSupport.h"
#include "platform/files/PollWhileHeld.h"
#include "platform/files/ReplaceFile.h"

namespace platform {

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// "/a/b.ini" gives "/a/.b.ini.lock" and "b.ini" gives "./.b.ini.lock". The lock cannot sit on the
// data file itself: the rename puts a new file there, and later writers would lock a different
// one.
std::string LockPathOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return folder + "/." + name + ".lock";
}

// Waits for the lock a while; a writer holds it for milliseconds, so a lock
// held for long belongs to a hung process and the write is refused.
bool LockExclusive(int fd) {
  // LOCK_NB makes flock return at once, which leaves the waiting to the poll and its ten second
  // limit. Other errors than these two do not count as a held lock.
  return PollWhileHeld([fd] { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; },
                       [] { return errno == EWOULDBLOCK || errno == EINTR; }, std::chrono::seconds(10));
}

}  // namespace

bool LockedUpdate::Read(const std::string& linuxPath, std::string& text, DWORD& error) {
  text.clear();
  // Non-blocking, so that a pipe in the file's place cannot hang the reader.
  Descriptor fd(::open(linuxPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    error = Win32ErrorFromErrno(errno, linuxPath);
    return false;
  }
  char buffer[1 << 14];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = Win32ErrorFromErrno(errno, linuxPath);
      return false;
    }
    if (n == 0) return true;
    text.append(buffer, static_cast<size_t>(n));
  }
}

// The change must not call Apply for the same path: that call opens its own descriptor and would
// wait for the lock held here.
bool LockedUpdate::Apply(const std::string& linuxPath, const std::function<bool(std::string&)>& change, DWORD& error) {
  Descriptor lock(::open(LockPathOf(linuxPath).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
  if (lock.get() < 0) {
    error = Win32ErrorFromErrno(errno, linuxPath);
    return false;
  }
  if (!LockExclusive(lock.get())) {
    error = ERROR_LOCK_VIOLATION;
    return false;
  }
  std::string text;
  DWORD readError = 0;
  // A missing file goes on with empty text. Any other read error stops here, so that a file which
  // could not be read is not overwritten.
  if (!Read(linuxPath, text, readError) && readError != ERROR_FILE_NOT_FOUND) {
    error = readError;
    return false;
  }
  // Declining the change is a success, and the file is not rewritten.
  if (!change(text)) return true;

  DWORD writeError = 0;
  if (!ReplaceFileContents(linuxPath, text, {}, &writeError)) {
    error = writeError;
    return false;
  }
  return true;
}

}  // namespace platform
