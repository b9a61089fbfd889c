// SIGTERM and SIGINT reach the handler instead of ending the process. Each
// case runs in a child process of its own, where no other thread runs.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/kernel/TerminationSignals.h"

namespace {

TEST(TerminationSignalsTest, SignalsWakeTheHandlerInsteadOfEndingTheProcess) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      platform::RouteTerminationSignals([] { _exit(42); });
      char go = 1;
      if (write(ready[1], &go, 1) != 1) _exit(1);
      for (;;) pause();
    }
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);
    kill(child, signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 42);
    close(ready[0]);
    close(ready[1]);
  }
}

}  // namespace
