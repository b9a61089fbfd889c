#include "tests/support/Prerequisite.h"

#include <cstdlib>

namespace lumira::test {

bool UnderCi() {
  const char* value = std::getenv("CI");
  return value && *value;
}

}  // namespace lumira::test
