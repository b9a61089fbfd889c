#include <atomic>

#include <gtest/gtest.h>

#include "files/manager/CConvertThread.h"
#include "files/manager/CTavikQZ.h"
#include "foundation/config/IApplicationObject.h"
#include "foundation/threads/CRVThread.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Threads.h"

namespace {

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
  HANDLE gate = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  std::atomic<int> runs{0};
  {
    CConvertThread worker;
    ASSERT_TRUE(worker.Start());
    EXPECT_EQ(worker.QueueJob(nullptr, 0, 0, 0), 0);
    EXPECT_EQ(worker.QueueJob(new GateJob(started, gate, runs), 0, 0, 0), 1);
    ASSERT_EQ(WaitForSingleObject(started, 10000), WAIT_OBJECT_0);
    for (int i = 0; i < CConvertThread::MaxQueued; ++i)
      ASSERT_EQ(worker.QueueJob(new GateJob(started, gate, runs), 0, 0, 0), i + 2);
    EXPECT_EQ(worker.QueueJob(new GateJob(started, gate, runs), 0, 0, 0), 0);
    SetEvent(gate);
    worker.Stop(TRUE, FALSE);
  }
  EXPECT_EQ(runs.load(), 1 + CConvertThread::MaxQueued);
  CloseHandle(started);
  CloseHandle(gate);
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
  SetApplicationObject(nullptr);
  EXPECT_EQ(GetTavikQZ(), shared);
}

}  // namespace
