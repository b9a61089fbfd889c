#include "export/print/PrintCounters.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/usage/CCRMInt.h"

namespace photo_print {

CCRMInt& PrintCounter(const char* name) {
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<CCRMInt>> counters;
  std::lock_guard hold(lock);
  auto& counter = counters[name];
  if (!counter) counter = std::make_unique<CCRMInt>(kPrintCategory, name, 1);
  return *counter;
}

}  // namespace photo_print
