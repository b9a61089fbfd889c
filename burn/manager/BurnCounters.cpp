#include "burn/manager/BurnCounters.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/usage/CCRMInt.h"

namespace burn_usage {

CCRMInt& Counter(const char* name) {
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<CCRMInt>> counters;
  std::lock_guard hold(lock);
  auto& counter = counters[name];
  if (!counter) counter = std::make_unique<CCRMInt>(kExportCategory, name, 1);
  return *counter;
}

}  // namespace burn_usage
