/*
 * Holds a descriptor with its path and access mask, and releases it on destruction.
 */
#include "platform/files/FileObject.h"

#include <unistd.h>

#include "platform/files/FileApi.h"

namespace platform {

FileObject::FileObject(int fd, std::string linuxPath, DWORD access, bool deleteOnClose)
    : fd_(fd), linuxPath_(std::move(linuxPath)), access_(access), deleteOnClose_(deleteOnClose) {}

FileObject::~FileObject() {
  // The name goes while the descriptor is still open, before closing releases its sharing markers.
  if (deleteOnClose_) ::unlink(linuxPath_.c_str());
  if (fd_ >= 0) ::close(fd_);
}

bool FileObject::canRead() const { return access_ & (GENERIC_READ | GENERIC_ALL | FILE_READ_DATA); }

bool FileObject::canWrite() const {
  return access_ & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA);
}

}  // namespace platform
