/*
 * Runs threads through the Win32-style calls and checks exit codes, suspend counts, priorities,
 * names and thread-local slots. Threads are often created suspended so that they are certain to be
 * alive while a property is set or read, and must then be resumed and waited for. Names and
 * lookups last only as long as the thread, so some checks are repeated after its end.
 */
#include <atomic>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/kernel/Kernel.h"

namespace {

// Goes through uintptr_t because a pointer may be wider than a DWORD and can't be cast to it
// directly.
DWORD ReturnParameter(LPVOID parameter) { return static_cast<DWORD>(reinterpret_cast<uintptr_t>(parameter)); }

// Counts its runs, so a test can tell a thread that ran once from one that never ran.
DWORD CountAndReturn(LPVOID parameter) {
  static_cast<std::atomic<int>*>(parameter)->fetch_add(1);
  return 7;
}

DWORD ExitEarly(LPVOID parameter) {
  static_cast<std::atomic<int>*>(parameter)->store(1);
  // Does not return, which is why the function has no return statement; the code given here
  // becomes the thread's exit code.
  ExitThread(42);
}

TEST(Threads, HandleIsSignalledWithTheExitCodeWhenTheThreadEnds) {
  struct Case {
    const char* what;
    LPTHREAD_START_ROUTINE start;
    DWORD expectedCode;
  } cases[] = {
      {"the function's result", &CountAndReturn, 7},
      {"ExitThread's code", &ExitEarly, 42},
  };
  for (const auto& c : cases) {
    std::atomic<int> ran{0};
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, c.start, &ran, 0, &id);
    ASSERT_NE(thread, nullptr) << c.what;
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, GetCurrentThreadId());
    ASSERT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0) << c.what;
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, c.expectedCode) << c.what;
    EXPECT_EQ(ran, 1) << c.what;
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0) << "stays signalled";
    CloseHandle(thread);
  }
}

TEST(Threads, CreatedSuspendedRunsOnlyWhenTheCountReachesZero) {
  std::atomic<int> ran{0};
  // Suspend and resume return the count from before the call. Creation makes it 1, SuspendThread
  // returns 1 and makes it 2, the first resume returns 2 and leaves 1, and the second returns 1
  // and lets the thread run.
  HANDLE thread = CreateThread(nullptr, 64 * 1024, &CountAndReturn, &ran, CREATE_SUSPENDED, nullptr);
  ASSERT_NE(thread, nullptr);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(SuspendThread(thread), 1u);
  EXPECT_EQ(ResumeThread(thread), 2u);
  // A timeout is the expected result here, so this wait always costs its 50 ms.
  EXPECT_EQ(WaitForSingleObject(thread, 50), WAIT_TIMEOUT);
  EXPECT_EQ(ran, 0) << "still suspended once";
  EXPECT_EQ(ResumeThread(thread), 1u);
  ASSERT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(ResumeThread(thread), 0u) << "resuming a thread that is not suspended";
  CloseHandle(thread);
}

TEST(Threads, WaitAllOnSeveralThreads) {
  HANDLE threads[3];
  for (int i = 0; i < 3; ++i)
    threads[i] = CreateThread(nullptr, 0, &ReturnParameter, reinterpret_cast<LPVOID>(uintptr_t(i + 10)), 0, nullptr);
  // Wait-all returns only when the three threads have ended, so the exit codes 10, 11 and 12 are
  // final and none can still be STILL_ACTIVE.
  ASSERT_EQ(WaitForMultipleObjects(3, threads, TRUE, 5000), WAIT_OBJECT_0);
  for (int i = 0; i < 3; ++i) {
    DWORD code = 0;
    GetExitCodeThread(threads[i], &code);
    EXPECT_EQ(code, DWORD(i + 10));
    CloseHandle(threads[i]);
  }
}

TEST(Threads, TerminateIsRefusedAndIdsAreTheSystemsOwn) {
  EXPECT_FALSE(TerminateThread(GetCurrentThread(), 1));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_EQ(GetThreadId(GetCurrentThread()), GetCurrentThreadId());
  EXPECT_NE(GetCurrentProcessId(), 0u);
  DWORD other = 0;
  // A thread not made by CreateThread has an id of its own as well.
  std::thread([&] { other = GetCurrentThreadId(); }).join();
  EXPECT_NE(other, GetCurrentThreadId());
}

TEST(Threads, PrioritiesAreKeptAndBadValuesRefused) {
  // Kept suspended so that it can't end while its priority is being changed.
  HANDLE thread = CreateThread(nullptr, 0, &ReturnParameter, nullptr, CREATE_SUSPENDED, nullptr);
  const int values[] = {THREAD_PRIORITY_IDLE,   THREAD_PRIORITY_LOWEST,       THREAD_PRIORITY_BELOW_NORMAL,
                        THREAD_PRIORITY_NORMAL, THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST,
                        THREAD_PRIORITY_TIME_CRITICAL};
  for (int value : values) {
    EXPECT_TRUE(SetThreadPriority(thread, value)) << value;
    EXPECT_EQ(GetThreadPriority(thread), value);
  }
  EXPECT_FALSE(SetThreadPriority(thread, 7));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // The refused value left the last accepted one in place.
  EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_TIME_CRITICAL);
  ResumeThread(thread);
  WaitForSingleObject(thread, 5000);
  CloseHandle(thread);
  EXPECT_EQ(GetThreadPriority(nullptr), THREAD_PRIORITY_ERROR_RETURN);
}

TEST(Threads, NamesAreKeptWholeAndTheKernelSeesFifteenBytes) {
  // Linux keeps 16 bytes for a thread's name with its terminator, so 15 remain: "Mirvo detection"
  // is exactly 15 and " loop" is lost. The full name has to be kept apart from the system's.
  struct Case {
    const char* name;
    const char* kernelName;
  } cases[] = {
      {"Hi prio fill", "Hi prio fill"},
      {"Mirvo detection loop", "Mirvo detection"},
      {"Grüße aus Köln-Süd", "Grüße aus Kö"},  // not cut inside a character
  };
  for (const auto& c : cases) {
    std::string whole, kernel;
    std::thread([&] {
      ASSERT_TRUE(SetThreadName(GetCurrentThreadId(), c.name));
      // Copied into a string while the thread still runs, since an ended thread's name can't be
      // looked up any more.
      whole = GetThreadName(GetCurrentThreadId());
      char buffer[32] = {};
      pthread_getname_np(pthread_self(), buffer, sizeof buffer);
      kernel = buffer;
    }).join();
    EXPECT_EQ(whole, c.name);
    EXPECT_EQ(kernel, c.kernelName);
  }
}

TEST(Threads, NameLookupOfUnknownAndUnnamedThreads) {
  HANDLE thread = CreateThread(nullptr, 0, &ReturnParameter, nullptr, CREATE_SUSPENDED, nullptr);
  const DWORD id = GetThreadId(thread);
  // Null means an unknown thread and an empty string a known one without a name, so callers have
  // to check for null before they read.
  ASSERT_NE(GetThreadName(id), nullptr);
  EXPECT_STREQ(GetThreadName(id), "") << "known, without a name";
  EXPECT_TRUE(SetThreadName(id, "AsyncWorkingThread"));
  EXPECT_STREQ(GetThreadName(id), "AsyncWorkingThread");
  ResumeThread(thread);
  WaitForSingleObject(thread, 5000);
  EXPECT_EQ(GetThreadName(id), nullptr) << "an ended thread is no longer listed";
  EXPECT_FALSE(SetThreadName(id, "late"));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
  CloseHandle(thread);
}

// Fault reports read names from a fixed table, without the thread list's
// lock; it follows the list's names and forgets ended threads.
TEST(Threads, NamesForFaultsFollowTheListWithoutItsLock) {
  HANDLE thread = CreateThread(nullptr, 0, &ReturnParameter, nullptr, CREATE_SUSPENDED, nullptr);
  const DWORD id = GetThreadId(thread);
  // 122 + 7 bytes: the table keeps 127, which would end inside the "ß".
  const std::string longName = std::string(122, 'x') + "Grüße";
  // The cases rename one thread in turn, so each also shows that the former name is gone. In the
  // long name, 122 + "Gr" + "ü" make 126 bytes and the two of "ß" would reach 128, so the copy
  // stops at 126. A buffer of 6 holds five characters and the terminator.
  const struct {
    const char* what;
    std::string name;
    size_t buffer;
    std::string copied;
  } cases[] = {
      {"a plain name", "Hi prio fill", 64, "Hi prio fill"},
      {"renamed", "AsyncWorkingThread", 64, "AsyncWorkingThread"},
      {"cut at the table's size, between characters", longName, 200, std::string(122, 'x') + "Grü"},
      {"cut at a small buffer", "AsyncWorkingThread", 6, "Async"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(SetThreadName(id, c.name.c_str())) << c.what;
    char out[256];
    ASSERT_TRUE(platform::CopyThreadNameForFaults(id, out, c.buffer)) << c.what;
    EXPECT_EQ(std::string(out), c.copied) << c.what;
  }
  // The thread must have ended before the last lookup, which expects its entry to be gone.
  ResumeThread(thread);
  WaitForSingleObject(thread, 5000);
  char out[64] = "untouched";
  EXPECT_FALSE(platform::CopyThreadNameForFaults(id, out, sizeof out)) << "an ended thread is forgotten";
  CloseHandle(thread);
}

TEST(Tls, EachThreadSeesItsOwnValueAndAFreedSlotStartsEmpty) {
  DWORD index = TlsAlloc();
  ASSERT_NE(index, TLS_OUT_OF_INDEXES);
  int mine = 1, theirs = 2;
  // Null alone is ambiguous, as it is also what a bad index gives. The last error separates an
  // empty slot from a failure, and both sides of that are checked here and after TlsFree.
  EXPECT_EQ(TlsGetValue(index), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  ASSERT_TRUE(TlsSetValue(index, &mine));
  // Starts non-null, so the null expected below must have been read by the other thread.
  LPVOID seenByOther = &mine;
  std::thread([&] {
    seenByOther = TlsGetValue(index);
    TlsSetValue(index, &theirs);
  }).join();
  EXPECT_EQ(seenByOther, nullptr);
  EXPECT_EQ(TlsGetValue(index), &mine);
  ASSERT_TRUE(TlsFree(index));
  EXPECT_FALSE(TlsFree(index));
  EXPECT_EQ(TlsGetValue(index), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // Getting the same index back is what makes the next check meaningful: the old pointer was
  // stored in this very slot.
  DWORD again = TlsAlloc();
  EXPECT_EQ(again, index) << "the slot is handed out again";
  EXPECT_EQ(TlsGetValue(again), nullptr) << "without the old value";
  TlsFree(again);
}

}  // namespace
