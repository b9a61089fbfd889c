/*
 * Runs one thread that sleeps in poll on a stop signal, a udev monitor and an inotify folder
 * watch. Start opens all three and succeeds with either event source alone. Stop raises the signal
 * and joins before it clears what the thread uses.
 */
#include "platform/devices/UsbWatcher.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <string>

#include "platform/devices/GphotoCamera.h"
#include "platform/devices/UdevMonitor.h"

namespace platform {

namespace {

// An inotify descriptor on the folder that holds the test camera's folder;
// -1 without a test camera.
int WatchTestCameraFolder() {
  const std::string folder = TestCameraFolder();
  const size_t slash = folder.find_last_of('/');
  if (folder.empty() || slash == std::string::npos) return -1;
  // "/media/cam" is watched through "/media", "/cam" through "/".
  const std::string parent = slash == 0 ? std::string("/") : folder.substr(0, slash);
  const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) return -1;
  if (::inotify_add_watch(fd, parent.c_str(), IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM | IN_ONLYDIR) < 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

UsbWatcher::UsbWatcher() = default;

UsbWatcher::~UsbWatcher() { Stop(); }

bool UsbWatcher::Start(std::function<void()> changed) {
  if (thread_.joinable() || !changed) return thread_.joinable();
  std::unique_ptr<UdevMonitor> monitor = UdevMonitor::Open("usb", "usb_device");
  const int folder = WatchTestCameraFolder();
  auto stop = std::make_unique<StopSignal>();
  if ((!monitor && folder < 0) || !stop->IsValid()) {
    if (folder >= 0) ::close(folder);
    return false;
  }
  // Both members are set before the thread exists, because Run reads them without a lock.
  stop_ = std::move(stop);
  changed_ = std::move(changed);
  thread_ = std::thread([this, monitor = std::move(monitor), folder] {
    Run(monitor.get(), folder);
    if (folder >= 0) ::close(folder);
  });
  return true;
}

void UsbWatcher::Stop() {
  if (!thread_.joinable()) return;
  stop_->Raise();
  thread_.join();
  stop_.reset();
  changed_ = nullptr;
}

void UsbWatcher::Run(UdevMonitor* monitor, int folder) {
  changed_();
  std::string action;
  for (;;) {
    // poll skips a negative descriptor and leaves its revents 0, so a missing source never fires
    // and a null monitor is not dereferenced below.
    pollfd fds[3] = {{stop_->Fd(), POLLIN, 0}, {monitor ? monitor->Fd() : -1, POLLIN, 0}, {folder, POLLIN, 0}};
    if (::poll(fds, 3, -1) < 0) continue;
    if (fds[0].revents) break;
    if (fds[2].revents & POLLIN) {
      // Any change beside the folder: the check compares the cameras anyway.
      alignas(inotify_event) char events[4096];
      // Reads until the non-blocking descriptor is empty; a burst of events gives one callback,
      // and leftovers would wake poll again at once.
      while (::read(folder, events, sizeof events) > 0) {
      }
      changed_();
    }
    if (!(fds[1].revents & POLLIN) || !monitor->ReceiveAction(action)) continue;
    if (action == "add" || action == "remove") changed_();
  }
}

}  // namespace platform
