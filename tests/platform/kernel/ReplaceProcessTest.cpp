// A process replaced by another program keeps its id and ends as that
// program ends; a program that cannot be run leaves the caller in place with
// the reason. Each case runs in a child process of its own.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/base/WinError.h"
#include "platform/kernel/ProcessControl.h"

namespace {

TEST(ReplaceProcessTest, TheProgramTakesOverOrTheCallerLearnsWhyNot) {
  struct Case {
    const char* what;
    std::string program;
    std::vector<std::string> arguments;
    int exitCode;  // the replacing program's, or 100 + the error the caller got
  };
  const Case cases[] = {
      {"replaced, with its arguments", "/bin/sh", {"-c", "exit $#", "sh", "a", "b c"}, 2},
      {"no such program", "/nonexistent/lumira", {}, 100 + static_cast<int>(ERROR_FILE_NOT_FOUND)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      platform::ProcessControl::Start start;
      start.program = c.program;
      start.arguments = c.arguments;
      DWORD error = 0;
      platform::ProcessControl::ReplaceProcess(start, error);
      _exit(100 + static_cast<int>(error));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
  }
}

}  // namespace
