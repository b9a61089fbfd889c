// A program started as a child: its arguments arrive one by one, its end
// and exit code are waited for, and a program that cannot run is refused
// with the reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/WinError.h"
#include "platform/kernel/ProcessControl.h"

namespace {

TEST(StartChildTest, ExitCodeArrivesAndUnrunnableProgramsAreRefused) {
  struct Case {
    const char* what;
    std::string program;
    std::vector<std::string> arguments;
    bool started;
    int exitCode;  // the child's, or the error the caller got (-1: any)
  };
  const Case cases[] = {
      {"each argument counts once, blanks and all", "/bin/sh", {"-c", "exit $#", "sh", "a", "b c", ""}, true, 3},
      {"a signal ends it", "/bin/sh", {"-c", "kill -9 $$"}, true, 128 + 9},
      {"no such program", "/nonexistent/lumira", {}, false, static_cast<int>(ERROR_FILE_NOT_FOUND)},
      {"not a program", "/dev/null", {}, false, -1},
  };
  for (const Case& c : cases) {
    platform::ProcessControl::Start start;
    start.program = c.program;
    start.arguments = c.arguments;
    DWORD error = 0;
    int id = 0;
    ASSERT_EQ(platform::ProcessControl::StartChild(start, error, id), c.started) << c.what;
    if (c.started)
      EXPECT_EQ(platform::ProcessControl::WaitChild(id), c.exitCode) << c.what;
    else if (c.exitCode >= 0)
      EXPECT_EQ(static_cast<int>(error), c.exitCode) << c.what;
    else
      EXPECT_NE(error, 0u) << c.what;
  }
  EXPECT_EQ(platform::ProcessControl::WaitChild(1), -1) << "not a child";
}

}  // namespace
