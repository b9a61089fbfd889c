/*
 * Runs a shell command under a stream of SIGALRM and expects its whole output and its exit status.
 * InterruptingSignals installs its handler before it starts the timer and stops the timer before
 * it puts the old handler back, since an uncaught SIGALRM would end the test process.
 */
#include "tests/support/RunProgram.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/time.h>

namespace {

// A caught signal without SA_RESTART, as some libraries install, arriving
// every millisecond while the program runs.
class InterruptingSignals {
 public:
  InterruptingSignals() {
    struct sigaction action {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, &before_);
    const itimerval every{{0, 1000}, {0, 1000}};
    setitimer(ITIMER_REAL, &every, nullptr);
  }
  ~InterruptingSignals() {
    const itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &before_, nullptr);
  }

 private:
  struct sigaction before_ {};
};

TEST(RunProgram, SignalsTheTestCatchesLoseNeitherTheOutputNorTheStatus) {
  std::string out;
  int code = -2;
  {
    InterruptingSignals signals;
    // At one tick a millisecond, the pause of 0.3 s lets some 300 signals meet the waiting read.
    out = lumira::test::RunProgram({"sh", "-c", "echo one; sleep 0.3; echo two; exit 3"}, &code);
  }
  EXPECT_EQ(out, "one\ntwo\n");
  EXPECT_EQ(code, 3);
}

}  // namespace
