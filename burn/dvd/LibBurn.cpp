#include "burn/dvd/LibBurn.h"

#include <libburn/libburn.h>
#include <libisofs/libisofs.h>

#include <mutex>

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
      burn_msgs_set_severities(const_cast<char*>("NEVER"), const_cast<char*>("FATAL"), const_cast<char*>("lumira"));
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
