#include "platform/devices/UsbWatcher.h"

#include <poll.h>

#include <string>

#include "platform/devices/UdevMonitor.h"

namespace platform {

UsbWatcher::UsbWatcher() = default;

UsbWatcher::~UsbWatcher() { Stop(); }

bool UsbWatcher::Start(std::function<void()> changed) {
  if (thread_.joinable() || !changed) return thread_.joinable();
  std::unique_ptr<UdevMonitor> monitor = UdevMonitor::Open("usb", "usb_device");
  auto stop = std::make_unique<StopSignal>();
  if (!monitor || !stop->IsValid()) return false;
  stop_ = std::move(stop);
  changed_ = std::move(changed);
  thread_ = std::thread([this, monitor = std::move(monitor)] { Run(*monitor); });
  return true;
}

void UsbWatcher::Stop() {
  if (!thread_.joinable()) return;
  stop_->Raise();
  thread_.join();
  stop_.reset();
  changed_ = nullptr;
}

void UsbWatcher::Run(UdevMonitor& monitor) {
  changed_();
  std::string action;
  for (;;) {
    pollfd fds[2] = {{stop_->Fd(), POLLIN, 0}, {monitor.Fd(), POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (fds[0].revents) break;
    if (!(fds[1].revents & POLLIN) || !monitor.ReceiveAction(action)) continue;
    if (action == "add" || action == "remove") changed_();
  }
}

}  // namespace platform
