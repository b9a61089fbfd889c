/*
 * Checks the Windows-style error and environment calls of the kernel layer: message texts, the
 * error mode, reading variables, debug output, and setting a variable only while the process has
 * one thread. Results come back in two ways, as a return value and through GetLastError, so the
 * failure cases check both. Several tests change state of the whole process, such as environment
 * variables or the error mode, and put it back or clear it afterwards.
 */
#include <stdlib.h>

#include <cstdlib>
#include <future>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/kernel/Kernel.h"

namespace {

TEST(FormatMessage, SystemTextsIntoABufferOrAnAllocatedBlock) {
  struct Case {
    DWORD code;
    const char* text;
  } cases[] = {
      {ERROR_SUCCESS, "The operation completed successfully.\r\n"},
      {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified.\r\n"},
      {ERROR_ACCESS_DENIED, "Access is denied.\r\n"},
      {ERROR_SHARING_VIOLATION,
       "The process cannot access the file because it is being used by another process.\r\n"},
      {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists.\r\n"},
  };
  for (const auto& c : cases) {
    char buffer[256];
    DWORD length = FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, c.code,
                                 MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buffer, sizeof buffer, nullptr);
    // Built from the returned length, not from the terminator, so a wrong count fails even if the
    // text is right.
    EXPECT_EQ(std::string(buffer, length), c.text);

    char* allocated = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument is really the address of a pointer,
    // hence the cast. The call stores a new block there, which the caller releases with LocalFree;
    // null from LocalFree means success.
    length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                FORMAT_MESSAGE_IGNORE_INSERTS,
                            nullptr, c.code, 0, reinterpret_cast<LPSTR>(&allocated), 0, nullptr);
    ASSERT_NE(allocated, nullptr);
    EXPECT_EQ(std::string(allocated), c.text);
    EXPECT_EQ(length, std::string(c.text).size());
    EXPECT_EQ(LocalFree(allocated), nullptr);
  }
}

TEST(FormatMessage, EveryCodeOfTheProgramHasAText) {
  const DWORD codes[] = {ERROR_INVALID_HANDLE, ERROR_NOT_ENOUGH_MEMORY, ERROR_INVALID_PARAMETER,
                         ERROR_DISK_FULL, ERROR_MOD_NOT_FOUND, ERROR_NOT_OWNER, ERROR_TOO_MANY_POSTS,
                         ERROR_INVALID_THREAD_ID, ERROR_CANCELLED, ERROR_TIMEOUT, WAIT_TIMEOUT_ERROR,
                         ERROR_NOT_ENOUGH_QUOTA, ERROR_DIRECTORY};
  for (DWORD code : codes) {
    char buffer[256];
    // The system texts end in a carriage return and a line feed, so a length above 2 means there
    // are words as well.
    EXPECT_GT(FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code, 0, buffer, sizeof buffer, nullptr), 2u)
        << code;
  }
}

TEST(FormatMessage, FailuresAndTheWidthMask) {
  char buffer[256];
  EXPECT_EQ(FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 0xC0000005u, 0, buffer, sizeof buffer, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_MR_MID_NOT_FOUND);
  // Five characters cannot hold "Access is denied.", and the call is expected to fail with 0
  // rather than return a shortened text.
  EXPECT_EQ(FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, buffer, 5, nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  // The width mask removes the line break at the end, which the plain system text has.
  DWORD length = FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_MAX_WIDTH_MASK, nullptr,
                               ERROR_ACCESS_DENIED, 0, buffer, sizeof buffer, nullptr);
  EXPECT_EQ(std::string(buffer, length), "Access is denied.");
  // IGNORE_INSERTS leaves %1 as it stands; no arguments are passed that could replace it.
  length = FormatMessage(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_IGNORE_INSERTS, "Copy %1 as is", 0, 0, buffer,
                         sizeof buffer, nullptr);
  EXPECT_EQ(std::string(buffer, length), "Copy %1 as is");
}

TEST(ErrorMode, SetReturnsTheModeBefore) {
  const UINT before = SetErrorMode(SEM_FAILCRITICALERRORS);
  EXPECT_EQ(GetErrorMode(), SEM_FAILCRITICALERRORS);
  // Puts the old mode back and checks at the same time that the one being replaced is returned.
  EXPECT_EQ(SetErrorMode(before), SEM_FAILCRITICALERRORS);
  EXPECT_EQ(GetErrorMode(), before);
}

TEST(GetEnvironmentVariable, ValueLengthsAndFailures) {
  ::setenv("LUMIRA_TEST_VALUE", "abcdef", 1);
  ::setenv("LUMIRA_TEST_EMPTY", "", 1);
  ::unsetenv("LUMIRA_TEST_MISSING");
  struct Case {
    const char* what;
    const char* name;
    // The size includes the terminator but a successful result does not: "abcdef" fits in 7 and
    // returns 6. With a size of 6 the result is 7, the size needed, and the buffer is left alone.
    DWORD size;
    DWORD result;
    DWORD error;  // checked when the result is 0
    const char* buffer;
  } cases[] = {
      {"fits", "LUMIRA_TEST_VALUE", 7, 6, 0, "abcdef"},
      {"one short: the size needed", "LUMIRA_TEST_VALUE", 6, 7, 0, "untouched"},
      {"empty value", "LUMIRA_TEST_EMPTY", 10, 0, ERROR_SUCCESS, ""},
      {"not set", "LUMIRA_TEST_MISSING", 10, 0, ERROR_ENVVAR_NOT_FOUND, "untouched"},
      {"no name", nullptr, 10, 0, ERROR_INVALID_PARAMETER, "untouched"},
  };
  for (const auto& c : cases) {
    char buffer[16] = "untouched";
    // An empty value returns 0 just as a failure does, and only the last error tells them apart.
    // The odd number set here shows that the call really writes ERROR_SUCCESS.
    SetLastError(12345);
    EXPECT_EQ(GetEnvironmentVariableA(c.name, buffer, c.size), c.result) << c.what;
    EXPECT_STREQ(buffer, c.buffer) << c.what;
    if (c.result == 0) {
      EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
  }
  ::unsetenv("LUMIRA_TEST_VALUE");
  ::unsetenv("LUMIRA_TEST_EMPTY");
}

TEST(OutputDebugString, WritesToStandardErrorOnlyWhenAskedFor) {
  unsetenv("LUMIRA_DEBUG");
  testing::internal::CaptureStderr();
  OutputDebugString("silent\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // Set after a first silent call in the same process, so an answer remembered from that call
  // would fail the test.
  setenv("LUMIRA_DEBUG", "1", 1);
  testing::internal::CaptureStderr();
  OutputDebugStringA("heard\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "heard\n");
  unsetenv("LUMIRA_DEBUG");
}

}  // namespace

namespace {

// A variable set beside another thread's getenv could hand that thread freed
// memory: the engine's environment is set only while one thread runs.
TEST(SetEnvironmentBeforeThreads, RefusedWhileOtherThreadsRun) {
  ::unsetenv("LUMIRA_TEST_ENGINE");
  ASSERT_EQ(platform::ProcessThreadCount(), 1) << "each test runs in a process of its own";
  {
    // The second thread blocks on the future until set_value, so it is certain to be alive during
    // the checks in between.
    std::promise<void> stop;
    std::thread other([done = stop.get_future()]() mutable { done.wait(); });
    EXPECT_EQ(platform::ProcessThreadCount(), 2);
    EXPECT_FALSE(platform::SetEnvironmentBeforeThreads("LUMIRA_TEST_ENGINE", "a", true));
    EXPECT_EQ(std::getenv("LUMIRA_TEST_ENGINE"), nullptr);
    stop.set_value();
    // The thread must be gone before the next call, which is accepted only when a single thread is
    // left.
    other.join();
  }
  ASSERT_TRUE(platform::SetEnvironmentBeforeThreads("LUMIRA_TEST_ENGINE", "a", true));
  EXPECT_STREQ(std::getenv("LUMIRA_TEST_ENGINE"), "a");
  // With false as the last argument an existing value is kept, and that still counts as success:
  // the variable stays "a".
  EXPECT_TRUE(platform::SetEnvironmentBeforeThreads("LUMIRA_TEST_ENGINE", "b", false)) << "kept as it is";
  EXPECT_STREQ(std::getenv("LUMIRA_TEST_ENGINE"), "a");
  // An equals sign separates name and value in the environment, so it cannot be part of a name.
  EXPECT_FALSE(platform::SetEnvironmentBeforeThreads("BAD=NAME", "x", true));
  ::unsetenv("LUMIRA_TEST_ENGINE");
}

}  // namespace
