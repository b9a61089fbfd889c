/*
 * Checks thread objects: their names, a suspended start, their removal from the registry, the
 * database release when a thread ends, and the idle work and messages of a GUI thread. Worker
 * threads run WaitAtGate, which reports its start through one event and stays until another opens,
 * so a thread can be examined while it is surely alive. Tests that start a thread wait for its
 * handle before the thread object goes away.
 */
#include "foundation/threads/CRVThread.h"

#include <atomic>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/threads/CRVGuiThread.h"
#include "foundation/threads/CRVTessoThread.h"
#include "foundation/threads/CRVTessoThreadEnvironment.h"
#include "foundation/threads/ThreadDatabaseRelease.h"
#include "platform/kernel/Kernel.h"
#include "tests/support/WaitUntil.h"

namespace {

std::string KernelThreadName(DWORD threadId) {
  // Linux offers a thread's name here only while the thread exists. For one that has ended the
  // file cannot be opened and the result is empty, so callers keep the thread at its gate.
  std::ifstream in("/proc/" + std::to_string(GetCurrentProcessId()) + "/task/" + std::to_string(threadId) + "/comm");
  std::string name;
  std::getline(in, name);
  return name;
}

struct Gate {
  // Manual-reset events stay set, so a test may open `release` before the thread has even started.
  HANDLE started = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  ~Gate() {
    CloseHandle(started);
    CloseHandle(release);
  }
};

UINT WaitAtGate(LPVOID parameter) {
  auto* gate = static_cast<Gate*>(parameter);
  SetEvent(gate->started);
  WaitForSingleObject(gate->release, INFINITE);
  return 7;
}

// Atomic because the ending thread writes them and the test thread reads them.
std::atomic<int> g_releases{0};
std::atomic<DWORD> g_releaseThread{0};
int CountRelease() {
  ++g_releases;
  g_releaseThread = GetCurrentThreadId();
  return 0;
}

}  // namespace

TEST(CRVThreadTest, WorkersAreNamedForTheKernelAndInFull) {
  const struct {
    const char* name;
    const char* kernelName;
  } cases[] = {
      {"AsyncWorkingThread", "AsyncWorkingThr"},  // cut to 15 bytes for the kernel
      {"Hi prio fill", "Hi prio fill"},
      {"", ""},  // unnamed threads are still listed
  };
  for (const auto& c : cases) {
    // Declared before the thread object, the gate is destroyed after it.
    Gate gate;
    std::unique_ptr<CRVTessoThread> thread(BeginTessoThread(WaitAtGate, &gate, c.name));
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(gate.started, 5000), WAIT_OBJECT_0);
    const DWORD id = thread->m_nThreadID;
    // A new Linux thread inherits its creator's name, so an unnamed one has no fixed kernel name
    // to compare. The registry must still list it, with an empty name.
    if (*c.name) {
      EXPECT_EQ(KernelThreadName(id), c.kernelName) << c.name;
    }
    CString full;
    ASSERT_TRUE(CRVThread::FindRegisteredName(id, full)) << c.name;
    EXPECT_STREQ(full.GetString(), c.name);
    ASSERT_NE(GetThreadName(id), nullptr);
    EXPECT_STREQ(GetThreadName(id), c.name);
    SetEvent(gate.release);
    ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    EXPECT_TRUE(GetExitCodeThread(thread->m_hThread, &exitCode));
    EXPECT_EQ(exitCode, 7u);
  }
  CString none;
  EXPECT_FALSE(CRVThread::FindRegisteredName(0x7FFFFFF0u, none));
}

TEST(CRVThreadTest, SuspendedStartRunsOnlyAfterResume) {
  Gate gate;
  // The gate is open from the outset, so nothing but the suspension can keep the thread from
  // signalling `started`.
  SetEvent(gate.release);
  std::unique_ptr<CRVTessoThread> thread(BeginTessoThread(WaitAtGate, &gate, "Suspended", 0, 0, CREATE_SUSPENDED));
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(WaitForSingleObject(gate.started, 100), static_cast<DWORD>(WAIT_TIMEOUT));
  thread->ResumeThread();
  EXPECT_EQ(WaitForSingleObject(gate.started, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
}

TEST(CRVThreadTest, DeletingRemovesExactlyThatObject) {
  // The twins share a name and neither is given a function to run, so only the object's address
  // tells them apart. Removal by name could take out the wrong entry.
  auto* first = new CRVThread(nullptr, nullptr, "Twin");
  auto* second = new CRVThread(nullptr, nullptr, "Twin");
  EXPECT_EQ(CRVThread::CountRegistered(first), 1);
  EXPECT_EQ(CRVThread::CountRegistered(second), 1);
  delete first;
  EXPECT_EQ(CRVThread::CountRegistered(second), 1);
  delete second;
  EXPECT_EQ(CRVThread::CountRegistered(second), 0);
}

TEST(CRVThreadTest, EnvironmentStartsOnceAndReleasesTheDatabaseAtTheEnd) {
  CRVTessoThreadEnvironment idle(FALSE, FALSE);
  EXPECT_EQ(idle.OnThreadEnd(), 0) << "an end without a start does nothing";
  CRVTessoThreadEnvironment environment(TRUE, TRUE);
  EXPECT_EQ(environment.OnThreadStart(), 0) << "already started by its constructor";
  EXPECT_EQ(environment.OnThreadEnd(), 1);
  EXPECT_EQ(ReleaseThreadDatabaseAccess(), 6) << "no database layer: nothing to release";

  // The release hook is global to the process, so the previous one is kept and put back at the end
  // for the tests that follow.
  const auto previous = SetThreadDatabaseRelease(CountRelease);
  g_releases = 0;
  Gate gate;
  SetEvent(gate.release);
  std::unique_ptr<CRVTessoThread> thread(BeginTessoThread(WaitAtGate, &gate, "Db user"));
  ASSERT_NE(thread, nullptr);
  ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
  // The handle was waited for first, so the release that belongs to the thread's end has already
  // been counted.
  EXPECT_EQ(g_releases.load(), 1);
  EXPECT_EQ(g_releaseThread.load(), thread->m_nThreadID) << "released on the thread that ends";
  SetThreadDatabaseRelease(previous);
}

namespace {

class CountingGuiThread : public CRVGuiThread {
 public:
  CountingGuiThread() : CRVGuiThread("Gui") {}
  BOOL OnIdle(LONG count) override {
    idleCalls++;
    lastCount = count;
    // Idle counts start at 0, so 0 and 1 ask for another call and 2 ends the round. One idle phase
    // therefore makes three calls, the minimum expected below.
    return count < 2;
  }
  void DispatchThreadMessage(const MSG& message) override {
    if (message.message == WM_USER + 1) messages++;
  }
  std::atomic<int> idleCalls{0};
  std::atomic<LONG> lastCount{-1};
  std::atomic<int> messages{0};
};

}  // namespace

TEST(CRVThreadTest, GuiThreadRunsIdleWorkAndEndsOnQuit) {
  CountingGuiThread thread;
  ASSERT_TRUE(thread.StartGui(0, 0, 0, nullptr, nullptr, nullptr));
  // Posting waits for the thread's queue to exist.
  EXPECT_TRUE(lumira::test::WaitUntil([&] { return PostThreadMessage(thread.m_nThreadID, WM_USER + 1, 0, 0) != FALSE; }));
  // Waiting here makes sure that the message has been handled before the quit request is posted.
  // The 9 passed with WM_QUIT comes back as the thread's exit code.
  EXPECT_TRUE(lumira::test::WaitUntil([&] { return thread.messages > 0; }));
  PostThreadMessage(thread.m_nThreadID, WM_QUIT, 9, 0);
  ASSERT_EQ(WaitForSingleObject(thread.m_hThread, 5000), WAIT_OBJECT_0);
  DWORD exitCode = 0;
  GetExitCodeThread(thread.m_hThread, &exitCode);
  EXPECT_EQ(exitCode, 9u);
  // The retry above stops at the first post that succeeds, and failed posts leave nothing behind,
  // so exactly one message arrives.
  EXPECT_EQ(thread.messages.load(), 1);
  EXPECT_GE(thread.idleCalls.load(), 3) << "idle work runs until it asks for no more";
}
