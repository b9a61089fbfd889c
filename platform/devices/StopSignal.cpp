#include "platform/devices/StopSignal.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

StopSignal::StopSignal() : fd_(::eventfd(0, EFD_CLOEXEC)) {}

StopSignal::~StopSignal() {
  if (fd_ >= 0) ::close(fd_);
}

void StopSignal::Raise() {
  const uint64_t one = 1;
  // An eventfd's counter cannot overflow from one write; nothing to tell.
  if (::write(fd_, &one, sizeof one) < 0) {
  }
}

}  // namespace platform
