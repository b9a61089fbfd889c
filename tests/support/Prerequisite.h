#pragma once
// What a test needs from the machine beyond the build: outside programs it
// compares against, Python modules. Everything scripts/install-deps installs
// is present under CI, so a missing one there is a broken runner and fails
// the test; on a developer's machine the test is skipped instead.

#include <gtest/gtest.h>

#include <string>

namespace lumira::test {

// True when the environment variable CI is set (as CI runners set it).
bool UnderCi();

// A Python interpreter that can import the module (the system's first, as
// a user's own Python may lack Debian's packages); empty when none can.
std::string PythonWithModule(const std::string& module);

}  // namespace lumira::test

// Skips (or fails under CI) the current test when `available` is false.
// Use it where GTEST_SKIP would go: in a test body or a fixture's SetUp.
#define LUMIRA_REQUIRE_TOOL(available, what)                                                  \
  do {                                                                                        \
    if (!(available)) {                                                                       \
      if (::lumira::test::UnderCi()) FAIL() << "missing under CI, which installs it: " << (what); \
      GTEST_SKIP() << "not installed: " << (what);                                            \
    }                                                                                         \
  } while (false)
