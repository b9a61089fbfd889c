#include "platform/diag/Exceptions.h"

#include <dlfcn.h>
#include <signal.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/diag/ProcessModules.h"

namespace {

LONG First(EXCEPTION_POINTERS*) {
  std::fputs("[first]", stderr);
  return EXCEPTION_CONTINUE_SEARCH;
}
LONG Second(EXCEPTION_POINTERS*) {
  std::fputs("[second]", stderr);
  return EXCEPTION_CONTINUE_SEARCH;
}

// Prints what the filter saw: the code, whether the faulting instruction
// leads the stack, and the name of the function it lies in.
LONG Describe(EXCEPTION_POINTERS* pointers) {
  DWORD64 frames[16];
  const int n = platform::CaptureCallStack(pointers->ContextRecord, frames, 16);
  char where[300] = "?";
  if (n > 0) platform::DescribeCodeAddress(frames[0], where, sizeof where);
  std::fprintf(stderr, "[code %08x at-rip=%d in %s]", pointers->ExceptionRecord->ExceptionCode,
               n > 0 && frames[0] == pointers->ContextRecord->Rip ? 1 : 0, where);
  return EXCEPTION_EXECUTE_HANDLER;
}

LONG ThreadFilter(void* owner, DWORD code, EXCEPTION_POINTERS*) {
  std::fprintf(stderr, "[thread %s %08x]", static_cast<const char*>(owner), code);
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

// The sanitizers would report these before the processor faults.
extern "C" __attribute__((noinline, no_sanitize("undefined", "address"))) void DiagTestWriteThroughNull(int* target) {
  int* volatile where = target;
  *where = 1;
}
extern "C" __attribute__((noinline, no_sanitize("undefined"))) int DiagTestDivide(int a, int b) {
  volatile int divisor = b;
  return a / divisor;
}

using FaultsDeathTest = testing::Test;

TEST_F(FaultsDeathTest, AccessViolationReachesHandlersInOrderWithTheFaultStack) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        SetUnhandledExceptionFilter(Describe);
        AddVectoredExceptionHandler(0, Second);
        AddVectoredExceptionHandler(1, First);
        DiagTestWriteThroughNull(nullptr);
      },
      "\\[first\\]\\[second\\]\\[code c0000005 at-rip=1 in [^]]*DiagTestWriteThroughNull");
}

TEST_F(FaultsDeathTest, FaultCodesFollowTheSignal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        SetUnhandledExceptionFilter(Describe);
        std::printf("%d", DiagTestDivide(1, 0));
      },
      "code c0000094");
  EXPECT_DEATH(
      {
        SetUnhandledExceptionFilter(Describe);
        std::thread([] { throw std::runtime_error("nobody catches this"); }).join();
      },
      "code e06d7363");
}

// The report names only the code: the terminal gets the exception itself.
TEST_F(FaultsDeathTest, AnUncaughtExceptionIsNamedWithItsText) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        SetUnhandledExceptionFilter(Describe);
        std::thread([] { throw std::out_of_range("row 7 of 3"); }).join();
      },
      "exception nobody caught: std::out_of_range: row 7 of 3\n(.|\n)*code e06d7363");
  EXPECT_DEATH(
      {
        SetUnhandledExceptionFilter(Describe);
        std::thread([] { throw 7; }).join();
      },
      "exception nobody caught: int\n");
}

TEST_F(FaultsDeathTest, ThreadFilterIsAskedOnItsThreadOnly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        SetUnhandledExceptionFilter(Describe);
        static char name[] = "worker";
        std::thread([] {
          platform::AltSignalStack stack;
          platform::SetThreadFaultFilter(ThreadFilter, name);
          DiagTestWriteThroughNull(nullptr);
        }).join();
      },
      "\\[thread worker c0000005\\]\\[code c0000005");
}

TEST_F(FaultsDeathTest, StackOverflowIsReportedFromTheAlternateStack) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        SetUnhandledExceptionFilter(Describe);
        struct Recurse {
          static int Deep(int n) {
            volatile char pad[4096];
            pad[0] = static_cast<char>(n);
            return n < 1 << 30 ? Deep(n + 1) + pad[0] : 0;
          }
        };
        std::printf("%d", Recurse::Deep(0));
      },
      "code c0000005");
}

// A library loaded later (Firebird's engine does so) catches SIGSEGV for a
// moment and then sets it "back" to the default action: a fault after that
// still reaches the program's handlers, and the library's own handler works
// while it is set.
TEST_F(FaultsDeathTest, ALibraryThatResetsTheFaultSignalLeavesItToTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  using Sigset = sighandler_t (*)(int, sighandler_t);
  // Looked up as a library that the program loads finds it.
  const auto librarySigset = reinterpret_cast<Sigset>(dlsym(RTLD_DEFAULT, "sigset"));
  ASSERT_NE(librarySigset, nullptr);
  EXPECT_DEATH(
      {
        SetUnhandledExceptionFilter(Describe);
        librarySigset(SIGSEGV, [](int) {
          std::fputs("[library]", stderr);
          std::_Exit(3);
        });
        librarySigset(SIGSEGV, SIG_DFL);
        DiagTestWriteThroughNull(nullptr);
      },
      "code c0000005");
  EXPECT_EXIT(
      {
        SetUnhandledExceptionFilter(Describe);
        librarySigset(SIGSEGV, [](int) {
          std::fputs("[library]", stderr);
          std::_Exit(3);
        });
        DiagTestWriteThroughNull(nullptr);
      },
      testing::ExitedWithCode(3), "\\[library\\]");
}
