/*
 * Checks the small file, clock and process calls meant for use inside a signal handler. The file
 * calls are tried in the test process itself; the two that end a process run in a death test's
 * child, whose exit status and error output are then examined.
 */
#include "platform/diag/SignalSafe.h"

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;
namespace safe = platform::signal_safe;

TEST(SignalSafe, FilesAreAppendedReadAndDated) {
  TempDir dir;
  const std::string path = dir.file("Crash.log");
  // The file is opened afresh for each part, so the second open must keep what the first one
  // wrote.
  for (const char* part : {"first\r\n", "second\r\n"}) {
    const int fd = safe::OpenForAppend(path.c_str());
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(safe::WriteAll(fd, part, std::char_traits<char>::length(part)));
    safe::Close(fd);
  }
  EXPECT_EQ(TempDir::read(path), "first\r\nsecond\r\n") << "appended, never replaced";
  const int fd = safe::OpenForReading(path.c_str());
  ASSERT_GE(fd, 0);
  char buffer[64] = {};
  // "first" and "second" with their line ends are 7 + 8 = 15 bytes; the 0 that follows means end
  // of file.
  EXPECT_EQ(safe::Read(fd, buffer, sizeof buffer), 15);
  EXPECT_EQ(safe::Read(fd, buffer, sizeof buffer), 0);
  int64_t modified = 0;
  ASSERT_TRUE(safe::ModifiedTime(fd, modified));
  // Both times are in seconds since 1970. The minute of slack keeps a slow run or a slightly
  // different file clock from failing the check.
  EXPECT_LE(std::llabs(modified - static_cast<int64_t>(std::time(nullptr))), 60);
  EXPECT_LE(std::llabs(safe::Now() - static_cast<int64_t>(std::time(nullptr))), 1);
  safe::Close(fd);
  EXPECT_EQ(safe::OpenForReading(dir.file("missing").c_str()), -1);
  EXPECT_EQ(safe::OpenForAppend(""), -1);
}

// Returns without doing anything: if it were still in force when the alarm came, pause would
// return and the child would loop on.
void IgnoreAlarm(int) {}

TEST(SignalSafeDeathTest, AlarmEndsTheProcessWhateverHandlerWasSet) {
  // This style starts the test program anew for the child instead of going on from a bare fork, so
  // the child does not inherit threads half-way through their work.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        signal(SIGALRM, IgnoreAlarm);
        safe::ArmAlarm(1);
        for (;;) pause();  // the alarm is what ends the wait
      },
      testing::KilledBySignal(SIGALRM), "");
}

// The exit handler would print to stderr, and the pattern "^$" accepts only empty output, so a
// normal exit would fail even with the right code.
TEST(SignalSafeDeathTest, EndProcessRunsNothingOfTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::atexit([] { std::fputs("exit handler ran", stderr); });
        safe::EndProcess(7);
      },
      testing::ExitedWithCode(7), "^$");
}

}  // namespace
