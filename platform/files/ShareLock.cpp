#include "platform/files/ShareLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "platform/base/WinError.h"
#include "platform/files/FileApi.h"
#include "platform/files/PollWhileHeld.h"

namespace platform {

namespace {

enum Marker : off_t { kHasRead, kHasWrite, kHasDelete, kDeniesRead, kDeniesWrite, kDeniesDelete, kMarkerCount };

// Markers sit at the top of the offset range, where no data lock reaches.
constexpr off_t kMarkerBase = std::numeric_limits<off_t>::max() - 64;

struct flock Range(short type, off_t start, off_t length) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = start;
  fl.l_len = length;
  return fl;
}

// True when another open file description holds a lock on the marker.
bool MarkerHeld(int fd, Marker marker) {
  struct flock fl = Range(F_WRLCK, kMarkerBase + marker, 1);
  if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
  return fl.l_type != F_UNLCK;
}

// The flock that makes test-and-take one step; released on destruction.
// Another program may hold a flock on the file for long, so the gate is
// given up after a short wait rather than hanging the opening.
class Gate {
 public:
  explicit Gate(int fd) : fd_(fd) {
    held_ = PollWhileHeld([this] { return ::flock(fd_, LOCK_EX | LOCK_NB) == 0; },
                          [] { return errno == EWOULDBLOCK || errno == EINTR; }, std::chrono::milliseconds(100));
  }
  ~Gate() {
    if (held_) ::flock(fd_, LOCK_UN);
  }
  Gate(const Gate&) = delete;
  Gate& operator=(const Gate&) = delete;

 private:
  int fd_;
  bool held_ = false;
};

bool Conflicts(int fd, const ShareRequest& r) {
  return (r.read && MarkerHeld(fd, kDeniesRead)) || (r.write && MarkerHeld(fd, kDeniesWrite)) ||
         (r.remove && MarkerHeld(fd, kDeniesDelete)) ||
         (!(r.share & FILE_SHARE_READ) && MarkerHeld(fd, kHasRead)) ||
         (!(r.share & FILE_SHARE_WRITE) && MarkerHeld(fd, kHasWrite)) ||
         (!(r.share & FILE_SHARE_DELETE) && MarkerHeld(fd, kHasDelete));
}

bool TakesPart(const ShareRequest& r) { return r.read || r.write || r.remove; }

}  // namespace

bool ShareLock::Acquire(int fd, const ShareRequest& request) {
  // A handle that only asks for attributes neither needs nor denies access.
  if (!TakesPart(request)) return true;
  Gate gate(fd);
  if (Conflicts(fd, request)) {
    SetLastError(ERROR_SHARING_VIOLATION);
    return false;
  }
  const bool wanted[kMarkerCount] = {request.read,
                                     request.write,
                                     request.remove,
                                     !(request.share & FILE_SHARE_READ),
                                     !(request.share & FILE_SHARE_WRITE),
                                     !(request.share & FILE_SHARE_DELETE)};
  for (int m = 0; m < kMarkerCount; ++m) {
    if (!wanted[m]) continue;
    struct flock fl = Range(F_RDLCK, kMarkerBase + m, 1);
    // A file system without locks cannot tell others; the opening still works.
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) break;
  }
  return true;
}

bool ShareLock::WouldConflict(const std::string& linuxPath, const ShareRequest& request) {
  const int fd = ::open(linuxPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  bool conflict;
  {
    Gate gate(fd);
    conflict = Conflicts(fd, request);
  }
  ::close(fd);
  return conflict;
}

bool ShareLock::LockRange(int fd, off_t offset, off_t length, bool exclusive, bool wait) {
  if (length <= 0 || offset < 0 || offset + length > kMarkerBase) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  struct flock fl = Range(exclusive ? F_WRLCK : F_RDLCK, offset, length);
  int result;
  do {
    result = ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl);
  } while (result != 0 && wait && errno == EINTR);
  if (result != 0) {
    SetLastError(ERROR_LOCK_VIOLATION);
    return false;
  }
  return true;
}

bool ShareLock::UnlockRange(int fd, off_t offset, off_t length) {
  struct flock fl = Range(F_UNLCK, offset, length);
  if (length <= 0 || offset < 0 || ::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return false;
  }
  return true;
}

bool ShareLock::RangeHeldByOther(int fd, off_t offset, off_t length, bool forWrite) {
  if (length <= 0) return false;
  struct flock fl = Range(forWrite ? F_WRLCK : F_RDLCK, offset, length);
  if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
  return fl.l_type != F_UNLCK;
}

}  // namespace platform
