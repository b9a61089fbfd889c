#include "burn/dvd/LibBurn.h"

#include <libburn/libburn.h>
#include <libisofs/libisofs.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/files/PathConversion.h"

using namespace burn;  // NOLINT: libburn declares itself inside a namespace in C++

// Both libraries keep process-wide state; they are set up once.
bool InitBurnLibraries() {
  static std::once_flag once;
  static bool ready = false;
  std::call_once(once, [] {
    ready = iso_init() >= 0 && burn_initialize() == 1;
    if (ready) {
      iso_set_local_charset(const_cast<char*>("UTF-8"), 0);
      iso_set_msgs_severities(const_cast<char*>("NEVER"), const_cast<char*>("FATAL"), const_cast<char*>("lumira"));
      // Failed requests (libburn's "SORRY" and worse) are kept for the burn
      // that meets them to show.
      burn_msgs_set_severities(const_cast<char*>("SORRY"), const_cast<char*>("FATAL"),
                               const_cast<char*>("lumira"));
    }
  });
  return ready;
}

std::string ImageFileOfAddress(const std::string& address) {
  if (address.rfind("stdio:", 0) != 0) return std::string();
  const std::string path = address.substr(6);
  std::string linux;
  if (platform::ToLinuxPath(path, linux)) return linux;
  return path;
}

std::string TakeBurnEngineFailures(bool& fatal) {
  fatal = false;
  if (!InitBurnLibraries()) return std::string();
  std::string reports;
  char text[BURN_MSGS_MESSAGE_LEN] = "";
  char severity[80] = "";
  int code = 0;
  int osError = 0;
  // The queue is bounded by libburn; a few reports are enough to say why.
  constexpr int kMaxReports = 8;
  for (int taken = 0; burn_msgs_obtain(const_cast<char*>("SORRY"), &code, text, &osError, severity) == 1; ++taken) {
    if (taken >= kMaxReports) continue;
    if (!reports.empty()) reports += '\n';
    reports += text;
    if (std::strcmp(severity, "FATAL") == 0 || std::strcmp(severity, "ABORT") == 0) fatal = true;
  }
  return reports;
}

void WaitForBurnWrite(burn_drive* drive, const std::function<void(int)>& progress) {
  while (burn_drive_get_status(drive, nullptr) == BURN_DRIVE_SPAWNING)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  burn_progress done{};
  while (burn_drive_get_status(drive, &done) != BURN_DRIVE_IDLE) {
    if (progress && done.sectors > 0) progress(static_cast<int>(100LL * done.sector / done.sectors));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}
