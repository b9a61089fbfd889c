#pragma once
// Windows share modes over open-file-description (OFD) locks, so that they
// hold between handles of this process and between processes alike: every
// handle takes shared locks on marker bytes far beyond any real data, one for
// each kind of access it has and one for each kind it denies to others. A new
// opening that would need what another handle denies, or deny what another
// handle has, fails with ERROR_SHARING_VIOLATION. A short flock on the file
// makes the test and the taking of the locks one step.

#include <sys/types.h>

#include <string>

#include "platform/base/WinTypes.h"

namespace platform {

struct ShareRequest {
  bool read = false;
  bool write = false;
  bool remove = false;  // DELETE access: deleting or renaming the file
  DWORD share = 0;      // FILE_SHARE_* the handle grants to others
};

class ShareLock {
 public:
  // Takes the markers of `request` on `fd` (open for reading). False with
  // ERROR_SHARING_VIOLATION when another handle's markers forbid it. On a
  // file system without locks the opening is allowed.
  static bool Acquire(int fd, const ShareRequest& request);
  // Whether an operation with `request` on the file at `linuxPath` (deleting,
  // renaming, overwriting) would conflict with an open handle.
  static bool WouldConflict(const std::string& linuxPath, const ShareRequest& request);
  // Byte-range locks of LockFile and LockFileEx; a range another handle
  // holds exclusively makes reads and writes there fail with
  // ERROR_LOCK_VIOLATION, one it holds shared only writes.
  static bool LockRange(int fd, off_t offset, off_t length, bool exclusive = true, bool wait = false);
  static bool UnlockRange(int fd, off_t offset, off_t length);
  static bool RangeHeldByOther(int fd, off_t offset, off_t length, bool forWrite);
};

}  // namespace platform
