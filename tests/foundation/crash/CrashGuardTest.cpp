#include "foundation/crash/CTessoCrashGuard.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "foundation/crash/CrashRecorder.h"
#include "foundation/crash/CrashReport.h"
#include "foundation/crash/MSJExceptionHandler.h"
#include "foundation/crash/PureCallHandler.h"
#include "foundation/threads/CRVTessoThread.h"
#include "foundation/threads/CRVThread.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Kernel.h"

// The sanitizers would report the write before the processor faults.
extern "C" __attribute__((noinline, no_sanitize("undefined", "address"))) void CrashTestWriteThroughNull(int* target) {
  int* volatile where = target;
  *where = 1;
}

// Calls its pure function while it is being built, through a function the
// compiler cannot see into, as a callback from a constructor would.
class CrashTestBuiltHalfway {
 public:
  CrashTestBuiltHalfway();
  virtual ~CrashTestBuiltHalfway() = default;
  virtual int Value() const = 0;
};

extern "C" __attribute__((noinline)) int CrashTestAskValue(const CrashTestBuiltHalfway* object) {
  const CrashTestBuiltHalfway* volatile target = object;
  return target->Value();
}

CrashTestBuiltHalfway::CrashTestBuiltHalfway() { CrashTestAskValue(this); }

class CrashTestFinished : public CrashTestBuiltHalfway {
 public:
  int Value() const override { return 1; }
};

// The fault tests fork a child that starts a named thread. Under the thread
// sanitizer that child would be refused when earlier tests of the same run
// left threads behind in the parent; the child only faults and ends.
extern "C" const char* __tsan_default_options() { return "die_after_fork=0"; }

// The address sanitizer calls this hook on every allocation; it is missing
// from other builds.
extern "C" __attribute__((weak)) int __sanitizer_install_malloc_and_free_hooks(
    void (*malloc_hook)(const volatile void*, size_t), void (*free_hook)(const volatile void*));

namespace {

UINT FaultingWorker(LPVOID) {
  CrashTestWriteThroughNull(nullptr);
  return 0;
}

// An allocator whose lock the faulted thread holds: the first allocation of
// the poisoning thread takes the lock for good and faults; every later
// allocation, on any thread, waits for that lock.
// Allocations of other threads before that pass: one that took the lock
// first would hold it itself and leave the poisoning thread waiting instead
// of faulting.
std::atomic<bool> g_poisoned{false};
std::atomic<bool> g_lockTaken{false};
thread_local bool t_poisoner = false;
std::mutex g_allocatorLock;

void PoisonedAllocation(const volatile void*, size_t) {
  if (!g_poisoned.load()) return;
  if (t_poisoner) {
    t_poisoner = false;
    g_allocatorLock.lock();
    g_lockTaken = true;
    CrashTestWriteThroughNull(nullptr);
  }
  if (g_lockTaken.load()) g_allocatorLock.lock();
}

void UntouchedFree(const volatile void*) {}

UINT FaultInsideTheAllocatorUnderTheThreadListLock(LPVOID) {
  // Thread objects enter the thread list under its lock; enough of them make
  // the list grow there, and that allocation is the first after poisoning.
  std::optional<CRVThread> threads[64];
  t_poisoner = true;
  g_poisoned = true;
  for (auto& thread : threads) thread.emplace(nullptr, nullptr, "");
  return 0;
}

// A child that would otherwise wait for good ends by itself, with a code
// no guard gives.
void EndWithCode99After30Seconds() {
  std::thread([] {
    std::this_thread::sleep_for(std::chrono::seconds(30));
    std::_Exit(99);
  }).detach();
}

// A first-chance handler stuck the way the stack walker or the recorder is
// when the faulted code held the loader's or the unwinder's lock.
LONG HangingHandler(EXCEPTION_POINTERS*) {
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

std::string ReadWholeLog() {
  ForgetCrashLogText();
  return ReadCrashLog() ? std::string(GetCrashLogText()) : std::string();
}

}  // namespace

TEST(CrashGuardDeathTest, FaultInANamedThreadLeavesAReportAndEndsTheProgram) {
  // The child is a fork, so that it writes to this test's configuration folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  std::string logPath;
  {
    MSJExceptionHandler pathOnly;
    logPath = MSJExceptionHandler::GetCrashLogPath();
  }
  ASSERT_FALSE(logPath.empty());
  DeleteFile(logPath.c_str());

  EXPECT_EXIT(
      {
        MSJExceptionHandler handler;
        InstallExceptionRecorder();
        CRVTessoThread* thread = BeginTessoThread(FaultingWorker, nullptr, "Crash test worker thread");
        // The report (with a symbolised stack) ends the program; on a busy
        // machine that takes a while, and returning early would end it too.
        WaitForSingleObject(thread->m_hThread, 60000);
      },
      testing::ExitedWithCode(255), "");

  const std::string log = ReadWholeLog();
  EXPECT_NE(log.find("build:466"), std::string::npos) << log;
  EXPECT_NE(log.find("Crash test worker thread Thread   (ThreadID: "), std::string::npos) << log;
  EXPECT_NE(log.find("Error code=0xc0000005 (ACCESS_VIOLATION)"), std::string::npos) << log;
  EXPECT_NE(log.find("call-stack\r\n0x0"), std::string::npos) << log;
  EXPECT_NE(log.find("!CrashTestWriteThroughNull+0x"), std::string::npos) << "symbolised stack:\n" << log;
  EXPECT_NE(log.find("!_ZN9CRVThread11ThreadEntryEPv+0x"), std::string::npos) << log;
  EXPECT_NE(log.find("Free Virtual Memory: "), std::string::npos) << log;
  DeleteFile(logPath.c_str());
}

TEST(CrashGuardDeathTest, PureVirtualCallIsReportedAsOneAndEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "fast");
  std::string logPath;
  {
    MSJExceptionHandler pathOnly;
    logPath = MSJExceptionHandler::GetCrashLogPath();
  }
  DeleteFile(logPath.c_str());
  EXPECT_EXIT(
      {
        MSJExceptionHandler handler;
        InstallExceptionRecorder();
        InstallPureCallHandler();
        CrashTestFinished object;
        std::exit(object.Value() == 1 ? 3 : 4);
      },
      testing::ExitedWithCode(255), "");
  const std::string log = ReadWholeLog();
  EXPECT_NE(log.find("Error code=0xc0000025 (pure virtual function call)"), std::string::npos) << log;
  EXPECT_NE(log.find("Main Thread   (ThreadID: "), std::string::npos) << log;
  // The recorder kept the handler's stack, so the report shows where the
  // object was being built.
  EXPECT_EQ(log.find("no stack available"), std::string::npos) << log;
  EXPECT_NE(log.find("CrashTestAskValue"), std::string::npos) << "symbolised stack:\n" << log;
  DeleteFile(logPath.c_str());
  _set_purecall_handler(nullptr);
}

TEST(CrashGuardDeathTest, UnhandledFaultOnTheMainThreadIsReportedAsMain) {
  GTEST_FLAG_SET(death_test_style, "fast");
  std::string logPath;
  {
    MSJExceptionHandler pathOnly;
    logPath = MSJExceptionHandler::GetCrashLogPath();
  }
  DeleteFile(logPath.c_str());
  EXPECT_EXIT(
      {
        MSJExceptionHandler handler;
        CrashTestWriteThroughNull(nullptr);
      },
      testing::ExitedWithCode(255), "");
  const std::string log = ReadWholeLog();
  EXPECT_NE(log.find("Main Thread   (ThreadID: "), std::string::npos) << log;
  EXPECT_NE(log.find("no stack available"), std::string::npos) << "no recorder was installed";
  DeleteFile(logPath.c_str());
}

// A fault inside the allocator while the thread list's lock is held: the
// report must be written without either, and the program end within seconds.
TEST(CrashGuardDeathTest, FaultInsideTheAllocatorUnderTheThreadListLockIsReportedWithinSeconds) {
  if (!__sanitizer_install_malloc_and_free_hooks) GTEST_SKIP() << "allocation hooks come with the address sanitizer";
  GTEST_FLAG_SET(death_test_style, "fast");
  std::string logPath;
  {
    MSJExceptionHandler pathOnly;
    logPath = MSJExceptionHandler::GetCrashLogPath();
  }
  DeleteFile(logPath.c_str());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EXIT(
      {
        // Should the report block for good, the child still ends, with a
        // code of its own.
        EndWithCode99After30Seconds();
        MSJExceptionHandler handler;
        InstallExceptionRecorder();
        __sanitizer_install_malloc_and_free_hooks(PoisonedAllocation, UntouchedFree);
        CRVTessoThread* thread =
            BeginTessoThread(FaultInsideTheAllocatorUnderTheThreadListLock, nullptr, "Crash test allocator thread");
        WaitForSingleObject(thread->m_hThread, 60000);
      },
      testing::ExitedWithCode(255), "");
  // A report that blocked would have let the child end itself after 30 s
  // with code 99; the time only has to stay clear of that.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(25));
  const std::string log = ReadWholeLog();
  EXPECT_NE(log.find("build:466"), std::string::npos) << log;
  EXPECT_NE(log.find("Crash test allocator thread Thread   (ThreadID: "), std::string::npos) << log;
  EXPECT_NE(log.find("Error code=0xc0000005 (ACCESS_VIOLATION)"), std::string::npos) << log;
  EXPECT_NE(log.find("!CrashTestWriteThroughNull+0x"), std::string::npos) << log;
  EXPECT_NE(log.find("Free Virtual Memory: "), std::string::npos) << log;
  DeleteFile(logPath.c_str());
}

// Slow, about 12 s on two processors under the sanitizers: the guard's limit for a hanging handler
// is itself a few seconds of real time.
TEST(CrashGuardDeathTest, AFaultWhoseFirstHandlerHangsStillEndsWithinSeconds) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EXIT(
      {
        EndWithCode99After30Seconds();
        MSJExceptionHandler handler;
        AddVectoredExceptionHandler(1, HangingHandler);
        CrashTestWriteThroughNull(nullptr);
      },
      testing::KilledBySignal(SIGALRM), "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(25));
}
