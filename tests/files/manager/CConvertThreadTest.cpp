/*
 * Runs a conversion worker with jobs that block on events, so the tests decide when a job starts,
 * waits and ends. The last test checks where the shared manager comes from.
 */
#include <atomic>

#include <gtest/gtest.h>

#include "files/manager/CConvertThread.h"
#include "files/manager/CTavikQZ.h"
#include "foundation/config/IApplicationObject.h"
#include "foundation/threads/CRVThread.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Threads.h"

namespace {

// Counts a run only on a thread registered as "ConvertThread", so the final count checks the
// thread's name as well.
class GateJob : public IConvertJob {
 public:
  GateJob(HANDLE started, HANDLE gate, std::atomic<int>& runs) : m_started(started), m_gate(gate), m_runs(runs) {}
  void Run(DWORD, DWORD, DWORD) override {
    CString name;
    if (CRVThread::FindRegisteredName(GetCurrentThreadId(), name) && name == "ConvertThread") ++m_runs;
    SetEvent(m_started);
    WaitForSingleObject(m_gate, INFINITE);
  }

 private:
  HANDLE m_started;
  HANDLE m_gate;
  std::atomic<int>& m_runs;
};

TEST(CConvertThread, RunsNumberedJobsWithAtMost128Waiting) {
  HANDLE started = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  // Manual reset: a single SetEvent opens the gate for all the jobs, not just the first.
  HANDLE gate = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  std::atomic<int> runs{0};
  {
    CConvertThread worker;
    ASSERT_TRUE(worker.Start());
    EXPECT_EQ(worker.QueueJob(nullptr, 0, 0, 0), 0);
    EXPECT_EQ(worker.QueueJob(new GateJob(started, gate, runs), 0, 0, 0), 1);
    // Once the first job runs it no longer waits in the queue, so all MaxQueued places are free.
    // They get the numbers 2 to 129, and the next job gets 0.
    ASSERT_EQ(WaitForSingleObject(started, 10000), WAIT_OBJECT_0);
    for (int i = 0; i < CConvertThread::MaxQueued; ++i)
      ASSERT_EQ(worker.QueueJob(new GateJob(started, gate, runs), 0, 0, 0), i + 2);
    EXPECT_EQ(worker.QueueJob(new GateJob(started, gate, runs), 0, 0, 0), 0);
    SetEvent(gate);
    // Stopped this way, the worker still runs what is queued: 1 + 128 = 129 runs.
    worker.Stop(TRUE, FALSE);
  }
  EXPECT_EQ(runs.load(), 1 + CConvertThread::MaxQueued);
  CloseHandle(started);
  CloseHandle(gate);
}

// Ends only when asked, between its blocks, as a conversion does.
class BlockJob : public IConvertJob {
 public:
  BlockJob(HANDLE started, HANDLE abort, std::atomic<int>& number)
      : m_started(started), m_abort(abort), m_number(number) {}
  void SetJobNumber(int number) override { m_number = number; }
  void Run(DWORD, DWORD, DWORD) override {
    SetEvent(m_started);
    // Looks at the abort event every 10 ms and has no other way out, so without Abort the worker
    // would never finish.
    while (WaitForSingleObject(m_abort, 10) != WAIT_OBJECT_0) {
    }
  }
  void Abort() override { SetEvent(m_abort); }

 private:
  HANDLE m_started;
  HANDLE m_abort;
  std::atomic<int>& m_number;
};

TEST(CConvertThread, StoppingAsksTheRunningJobToEndAndJoins) {
  HANDLE started = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  // Manual reset, so the event is still set for the test after the job's own wait has seen it.
  HANDLE abort = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  std::atomic<int> number{0};
  {
    CConvertThread worker;
    ASSERT_TRUE(worker.Start());
    ASSERT_EQ(worker.QueueJob(new BlockJob(started, abort, number), 0, 0, 0), 1);
    ASSERT_EQ(WaitForSingleObject(started, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(number.load(), 1) << "the job knows its number before it runs";
    worker.StopJobs();
    EXPECT_EQ(WaitForSingleObject(abort, 0), WAIT_OBJECT_0) << "the running job was asked to end";
  }
  // Closed only after the worker's scope has ended, since the running job still uses both handles.
  CloseHandle(started);
  CloseHandle(abort);
}

class Application : public IApplicationObject, public CTavikQZFactory {
 public:
  CTavikQZ* GetTavikQZ() override { return manager; }
  CTavikQZ* manager = nullptr;
};

TEST(GetTavikQZ, IsTheApplicationsManagerWhenItHasAFactory) {
  CTavikQZ* shared = GetTavikQZ();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(GetTavikQZ(), shared);
  Application application;
  SetApplicationObject(&application);
  EXPECT_EQ(GetTavikQZ(), nullptr);  // not made yet: no stand-in
  CTavikQZ own;
  application.manager = &own;
  EXPECT_EQ(GetTavikQZ(), &own);
  // The application is a local object, so it is taken out again before it goes out of scope.
  SetApplicationObject(nullptr);
  EXPECT_EQ(GetTavikQZ(), shared);
}

}  // namespace
