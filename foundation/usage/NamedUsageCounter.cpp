#include "foundation/usage/NamedUsageCounter.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "foundation/usage/CCRMInt.h"

CCRMInt& NamedUsageCounter(unsigned category, const char* name) {
  static std::mutex lock;
  static std::map<std::pair<unsigned, std::string>, std::unique_ptr<CCRMInt>> counters;
  std::lock_guard hold(lock);
  auto& counter = counters[{category, name ? name : ""}];
  if (!counter) counter = std::make_unique<CCRMInt>(category, name, 1);
  return *counter;
}
