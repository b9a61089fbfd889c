/*
 * Asks the environment and the installed interpreters what this machine offers.
 */
#include "tests/support/Prerequisite.h"

#include <cstdlib>

#include "tests/support/RunProgram.h"

namespace lumira::test {

// A CI variable that is set but empty counts as not set.
bool UnderCi() {
  const char* value = std::getenv("CI");
  return value && *value;
}

std::string PythonWithModule(const std::string& module) {
  for (const char* candidate : {"/usr/bin/python3", "python3"}) {
    // Only an import that exits with 0 is accepted.
    int code = -1;
    RunProgram({candidate, "-c", "import " + module}, &code);
    if (code == 0) {
      return candidate;
    }
  }
  return {};
}

}  // namespace lumira::test
