/*
 * Polls the connection on a second thread and calls back once for each arming. Run sleeps on the
 * condition variable until armed, then in poll, and disarms before the callback, so that a Rearm
 * made during it already counts for the next round. The destructor has a wake for either sleep:
 * the flag for the first, the eventfd for the second.
 */
#include "platform/display/ConnectionWatch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace lumira::display {

ConnectionWatch::ConnectionWatch(int fd, std::function<void()> ready)
    : fd_(fd),
      stopFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), ready_(std::move(ready)) {
  thread_ = std::thread([this] { Run(); });
}

ConnectionWatch::~ConnectionWatch() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  armed_.notify_all();
  if (stopFd_ >= 0) {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(stopFd_, &one, sizeof one);
  }
  if (thread_.joinable()) thread_.join();
  // Closed only after the join, since Run polls this descriptor until it returns.
  if (stopFd_ >= 0) close(stopFd_);
}

void ConnectionWatch::Rearm() {
  {
    std::lock_guard lock(mutex_);
    if (isArmed_) return;
    isArmed_ = true;
  }
  armed_.notify_all();
}

void ConnectionWatch::Run() {
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      armed_.wait(lock, [this] { return isArmed_ || stopping_; });
      if (stopping_) return;
    }
    pollfd fds[2] = {{fd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    const int count = poll(fds, stopFd_ >= 0 ? 2 : 1, -1);
    if (count < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (stopFd_ >= 0 && (fds[1].revents & POLLIN)) return;
    // poll reports POLLHUP and POLLERR unasked, so a broken connection passes this test too.
    if (!fds[0].revents) continue;
    {
      std::lock_guard lock(mutex_);
      isArmed_ = false;
    }
    // A closed or broken connection is reported once per rearm as well:
    // the GUI thread's read of it ends the program's use of the display.
    ready_();
  }
}

}  // namespace lumira::display
