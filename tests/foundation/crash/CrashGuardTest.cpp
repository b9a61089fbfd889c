#include "foundation/crash/CTessoCrashGuard.h"

#include <string>

#include <gtest/gtest.h>

#include "foundation/crash/CrashRecorder.h"
#include "foundation/crash/CrashReport.h"
#include "foundation/crash/MSJExceptionHandler.h"
#include "foundation/threads/CRVTessoThread.h"
#include "platform/files/FileApi.h"
#include "platform/kernel/Kernel.h"

// The sanitizers would report the write before the processor faults.
extern "C" __attribute__((noinline, no_sanitize("undefined", "address"))) void CrashTestWriteThroughNull(int* target) {
  int* volatile where = target;
  *where = 1;
}

// The fault tests fork a child that starts a named thread. Under the thread
// sanitizer that child would be refused when earlier tests of the same run
// left threads behind in the parent; the child only faults and ends.
extern "C" const char* __tsan_default_options() { return "die_after_fork=0"; }

namespace {

UINT FaultingWorker(LPVOID) {
  CrashTestWriteThroughNull(nullptr);
  return 0;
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
        WaitForSingleObject(thread->m_hThread, 10000);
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
