/*
 * Checks a job service with two queues, the first worked off by one thread and the second by a
 * pool of threads. The tests hold threads inside gate jobs, queue tag jobs behind them, then open
 * the gates and compare the recorded order, the pending count and the number of held threads. The
 * fixture clears the order log and creates the global environment before each test and destroys it
 * afterwards. Jobs are reference counted: a post keeps a job alive until it has run or been
 * dropped, and the test gives up its own share with Release.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "foundation/threads/CAsyncWorking.h"
#include "foundation/threads/CAsyncWorkingPool.h"
#include "foundation/threads/CAsyncWorkingThread.h"
#include "foundation/threads/CBkgActivityController.h"
#include "foundation/threads/CRVTessoThread.h"
#include "platform/kernel/Kernel.h"
#include "tests/support/WaitUntil.h"

namespace {

// Guards g_order, which worker threads append to while the test thread may be reading it.
std::mutex g_orderMutex;
std::vector<int> g_order;

class TagJob : public CAsyncWorking {
 public:
  void Execute(LONG value) override {
    {
      std::lock_guard<std::mutex> lock(g_orderMutex);
      g_order.push_back(value);
    }
    CAsyncWorking::Execute(value);
  }
};

class GateJob : public CAsyncWorking {
 public:
  // Both events are manual-reset and start closed. Once set they stay set, so a gate may be opened
  // before its job has reached the wait.
  GateJob() : entered(CreateEvent(nullptr, TRUE, FALSE, nullptr)), gate(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}
  void Execute(LONG value) override {
    SetEvent(entered);
    WaitForSingleObject(gate, INFINITE);
    CAsyncWorking::Execute(value);
  }
  HANDLE entered;
  HANDLE gate;

 protected:
  // Being protected, the destructor keeps tests from deleting a job that a worker may still be
  // using; they call Release instead. The handles stay open until the last reference is gone.
  ~GateJob() override {
    CloseHandle(entered);
    CloseHandle(gate);
  }
};

class AsyncWorkingTest : public testing::Test {
 protected:
  void SetUp() override {
    {
      std::lock_guard<std::mutex> lock(g_orderMutex);
      g_order.clear();
    }
    CreateAsyncEnvironment();
    ASSERT_NE(GetAsyncEnvironment(), nullptr);
  }
  void TearDown() override {
    // Some tests have shut the service down themselves by now, so destroying it a second time has
    // to be harmless.
    DestroyAsyncEnvironment();
    EXPECT_EQ(CAsyncWorking::GetPendingCount(), 0) << "every posted job is executed or forgotten";
  }
  std::vector<int> Order() {
    std::lock_guard<std::mutex> lock(g_orderMutex);
    return g_order;
  }
  // Holds worker `selector` inside a job until the gate opens.
  GateJob* BlockWorker(int selector) {
    auto* gate = new GateJob;
    EXPECT_TRUE(gate->Post(0, 0xFFFF, selector));
    // Only once the gate job is running are later posts sure to queue up behind it, whatever their
    // priority. The caller gets a reference and has to open the gate and call Release.
    EXPECT_EQ(WaitForSingleObject(gate->entered, 5000), WAIT_OBJECT_0);
    return gate;
  }
};

}  // namespace

TEST_F(AsyncWorkingTest, HigherPriorityRunsFirstThenEqualOnesInOrder) {
  GateJob* gate = BlockWorker(0);
  auto* job = new TagJob;
  // Priorities are cut to 16 bits: 0x10005 is 5, 0x7FFFFFFF the highest.
  const struct {
    LONG value;
    DWORD priority;
  } posts[] = {{1, 5}, {2, 9}, {3, 5}, {4, 0x10005}, {5, 0x7FFFFFFF}, {6, 0x10009}};
  for (const auto& post : posts) ASSERT_TRUE(job->Post(post.value, post.priority, 0));
  SetEvent(gate->gate);
  gate->Release();
  WaitForAsyncJobs(5000);
  // Cut to 16 bits, value 5 has priority 0xFFFF, values 2 and 6 have 9, and values 1, 3 and 4 have
  // 5. Equal ones keep the order of their posts, which gives 5, 2, 6, 1, 3, 4.
  EXPECT_EQ(Order(), (std::vector<int>{5, 2, 6, 1, 3, 4}));
  job->Release();
}

TEST_F(AsyncWorkingTest, The129thPendingJobIsRefused) {
  GateJob* gate = BlockWorker(0);
  auto* job = new TagJob;
  // The running gate job still counts as pending, so these 127 posts bring the count to 128.
  for (int i = 1; i < CAsyncWorking::kMaxPending; ++i) ASSERT_TRUE(job->Post(i, 1, 0)) << i;
  EXPECT_EQ(CAsyncWorking::GetPendingCount(), 128);
  EXPECT_FALSE(job->Post(999, 1, 1)) << "the limit holds for both queues together";
  SetEvent(gate->gate);
  gate->Release();
  EXPECT_TRUE(lumira::test::WaitUntil([] { return CAsyncWorking::GetPendingCount() < 128; }));
  EXPECT_TRUE(job->Post(1000, 1, 1)) << "room again once a job has run";
  WaitForAsyncJobs(5000);
  // The loop's 127 values and 1000 make 128 entries. The gate job records nothing, and 999 was
  // refused.
  EXPECT_EQ(Order().size(), 128u);
  job->Release();
}

TEST_F(AsyncWorkingTest, ShutdownWithQueuedJobsLeavesNoPendingCount) {
  GateJob* gate = BlockWorker(0);
  auto* job = new TagJob;
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(job->Post(i, 1, 0));
  // The gate opens once the shutdown has dropped the queued jobs, which
  // leaves the running gate job as the only one pending.
  HANDLE opener = CreateThread(
      nullptr, 0,
      [](LPVOID event) -> DWORD {
        lumira::test::WaitUntil([] { return CAsyncWorking::GetPendingCount() <= 1; });
        SetEvent(static_cast<HANDLE>(event));
        return 0;
      },
      gate->gate, 0, nullptr);
  // The shutdown has to wait for the running gate job, so another thread must open the gate
  // meanwhile. Opening it beforehand would let the worker run queued jobs and fill the order log.
  DestroyAsyncEnvironment();
  WaitForSingleObject(opener, INFINITE);
  CloseHandle(opener);
  EXPECT_EQ(CAsyncWorking::GetPendingCount(), 0);
  EXPECT_TRUE(Order().empty()) << "queued jobs are released without running";
  // The test's own reference keeps the job valid after the shutdown, so posting it can fail in an
  // orderly way.
  EXPECT_FALSE(job->Post(1, 1, 0)) << "no service, no post";
  gate->Release();
  job->Release();
}

TEST_F(AsyncWorkingTest, SuspensionHoldsBothWorkersUntilResumed) {
  CBkgActivityController& controller = *CBkgActivityController::GetInstance();
  ASSERT_TRUE(controller.Suspend(false));
  auto* job = new TagJob;
  ASSERT_TRUE(job->Post(1, 1, 0));
  ASSERT_TRUE(job->Post(2, 1, 1));
  // Both workers sit in their suspension, ahead of the two jobs.
  ASSERT_TRUE(GetAsyncEnvironment()->OnActivityLevel(0, 10000));
  EXPECT_TRUE(Order().empty());
  // The first worker is held by a job of its own, which counts as pending, while the held pool
  // threads add nothing: 2 + 1 = 3.
  EXPECT_EQ(CAsyncWorking::GetPendingCount(), 3) << "two jobs and the first worker's suspension";
  EXPECT_EQ(GetAsyncEnvironment()->GetPool()->GetHeldCount(), GetAsyncEnvironment()->GetPool()->GetThreadCount());
  // With a wait of 0 this succeeds only if the workers are held already. Repeating level 0 here
  // does not nest, since the single Resume below frees them.
  EXPECT_TRUE(GetAsyncEnvironment()->OnActivityLevel(0, 0)) << "a second suspension is reached at once";
  controller.Resume();
  WaitForAsyncJobs(5000);
  EXPECT_EQ(Order().size(), 2u);
  job->Release();
}

TEST_F(AsyncWorkingTest, ActivityLevelsSetTheFirstWorkersPriority) {
  CAsyncWorking::CEnvironment* environment = GetAsyncEnvironment();
  CRVTessoThread* first = environment->GetWorker()->GetThread();
  CRVTessoThread* second = environment->GetPool()->GetThread(0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetThreadPriority(), THREAD_PRIORITY_BELOW_NORMAL);
  // The cases build on each other: level 7 is expected to keep the priority that level 1 has just
  // set, so their order matters.
  const struct {
    int level;
    int priority;
  } cases[] = {
      {1, THREAD_PRIORITY_LOWEST},
      {7, THREAD_PRIORITY_LOWEST},  // an unknown level changes nothing
      {2, THREAD_PRIORITY_BELOW_NORMAL},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(environment->OnActivityLevel(c.level, 0)) << c.level;
    EXPECT_EQ(first->GetThreadPriority(), c.priority) << c.level;
    EXPECT_EQ(second->GetThreadPriority(), THREAD_PRIORITY_BELOW_NORMAL) << c.level;
  }
  // Level 0 holds both workers until a later level lifts the suspension.
  ASSERT_TRUE(environment->OnActivityLevel(0, 5000));
  auto* job = new TagJob;
  ASSERT_TRUE(job->Post(3, 1, 0));
  EXPECT_TRUE(Order().empty()) << "the suspension was reached before the post";
  EXPECT_TRUE(environment->OnActivityLevel(2, 0));
  EXPECT_TRUE(lumira::test::WaitUntil([] { return CAsyncWorking::GetPendingCount() == 0; }));
  EXPECT_EQ(Order(), std::vector<int>{3}) << "level 2 lifted the suspension";
  EXPECT_EQ(first->GetThreadPriority(), THREAD_PRIORITY_BELOW_NORMAL);
  job->Release();
}

namespace {

// Holds `count` threads of the second queue inside gate jobs.
std::vector<GateJob*> BlockPool(int count) {
  std::vector<GateJob*> gates;
  for (int i = 0; i < count; ++i) {
    auto* gate = new GateJob;
    EXPECT_TRUE(gate->Post(0, 0xFFFF, 1));
    gates.push_back(gate);
  }
  // Each gate job occupies a thread until it is opened, so all of them entering proves that
  // `count` threads are busy at once. A count above the pool's size would time out here.
  for (GateJob* gate : gates) EXPECT_EQ(WaitForSingleObject(gate->entered, 5000), WAIT_OBJECT_0);
  return gates;
}

void Open(std::vector<GateJob*>& gates) {
  for (GateJob* gate : gates) {
    // The gate must open before the reference is dropped, because after Release the job and its
    // event handle may be gone. The list is cleared below for the same reason.
    SetEvent(gate->gate);
    gate->Release();
  }
  gates.clear();
}

}  // namespace

TEST_F(AsyncWorkingTest, TheSecondQueueRunsOneJobOnEveryCoreButOne) {
  CAsyncWorkingPool* pool = GetAsyncEnvironment()->GetPool();
  const int threads = pool->GetThreadCount();
  EXPECT_EQ(threads, GetAsyncPoolThreadCount());
  EXPECT_GE(threads, 1);
  // Every thread enters a job at once; the next job waits in the queue.
  std::vector<GateJob*> gates = BlockPool(threads);
  auto* job = new TagJob;
  ASSERT_TRUE(job->Post(7, 1, 1));
  // BlockPool returned only after its gate jobs had left the queue, so the tag job is the only one
  // waiting.
  EXPECT_EQ(pool->GetQueuedCount(), 1);
  EXPECT_TRUE(Order().empty());
  Open(gates);
  WaitForAsyncJobs(5000);
  EXPECT_EQ(Order(), std::vector<int>{7});
  job->Release();
}

TEST_F(AsyncWorkingTest, TheSecondQueueKeepsPriorityOrderAcrossItsThreads) {
  CAsyncWorkingPool* pool = GetAsyncEnvironment()->GetPool();
  std::vector<GateJob*> gates = BlockPool(pool->GetThreadCount());
  auto* job = new TagJob;
  const struct {
    LONG value;
    DWORD priority;
  } posts[] = {{1, 5}, {2, 9}, {3, 5}, {4, 0x10005}, {5, 0x7FFFFFFF}};
  for (const auto& post : posts) ASSERT_TRUE(job->Post(post.value, post.priority, 1));
  // One thread comes free and takes the queued jobs one after another.
  std::vector<GateJob*> first{gates.front()};
  gates.erase(gates.begin());
  Open(first);
  ASSERT_TRUE(lumira::test::WaitUntil([pool] { return pool->GetQueuedCount() == 0; }));
  // An empty queue only means that the last job was taken, not that it has recorded its value, so
  // the log is waited for as well.
  ASSERT_TRUE(lumira::test::WaitUntil([this] { return Order().size() == 5; }));
  EXPECT_EQ(Order(), (std::vector<int>{5, 2, 1, 3, 4}));
  Open(gates);
  WaitForAsyncJobs(5000);
  job->Release();
}

TEST_F(AsyncWorkingTest, ASuspensionHoldsEveryPoolThreadAfterItsRunningJob) {
  CAsyncWorking::CEnvironment* environment = GetAsyncEnvironment();
  CAsyncWorkingPool* pool = environment->GetPool();
  const int threads = pool->GetThreadCount();
  std::vector<GateJob*> gates = BlockPool(1);
  // The other threads are held at once; the busy one only after its job.
  EXPECT_FALSE(environment->OnActivityLevel(0, 100));
  EXPECT_TRUE(lumira::test::WaitUntil([&] { return pool->GetHeldCount() == threads - 1; }));
  auto* job = new TagJob;
  ASSERT_TRUE(job->Post(8, 1, 1));
  Open(gates);
  EXPECT_TRUE(environment->OnActivityLevel(0, 5000)) << "the job ended and its thread is held too";
  EXPECT_EQ(pool->GetHeldCount(), threads);
  EXPECT_TRUE(Order().empty()) << "no held thread took the queued job";
  EXPECT_EQ(pool->GetQueuedCount(), 1);
  EXPECT_TRUE(environment->OnActivityLevel(2, 0));
  WaitForAsyncJobs(5000);
  EXPECT_EQ(Order(), std::vector<int>{8});
  job->Release();
}

TEST_F(AsyncWorkingTest, ShutdownDropsThePoolsQueuedJobsUnrun) {
  CAsyncWorkingPool* pool = GetAsyncEnvironment()->GetPool();
  std::vector<GateJob*> gates = BlockPool(pool->GetThreadCount());
  auto* job = new TagJob;
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(job->Post(i, 1, 1));
  const int running = static_cast<int>(gates.size());
  HANDLE opener = CreateThread(
      nullptr, 0,
      [](LPVOID parameter) -> DWORD {
        auto* list = static_cast<std::vector<GateJob*>*>(parameter);
        const LONG busy = static_cast<LONG>(list->size());
        // The count falls to the number of gate jobs once the ten queued jobs have been dropped.
        // Opening the gates sooner would let the pool run some of them.
        lumira::test::WaitUntil([busy] { return CAsyncWorking::GetPendingCount() <= busy; });
        for (GateJob* gate : *list) SetEvent(gate->gate);
        return 0;
      },
      &gates, 0, nullptr);
  DestroyAsyncEnvironment();
  // The opener reads the `gates` vector without a lock, so the list and its jobs must stay
  // untouched until that thread has ended.
  WaitForSingleObject(opener, INFINITE);
  CloseHandle(opener);
  EXPECT_GE(running, 1);
  EXPECT_EQ(CAsyncWorking::GetPendingCount(), 0);
  EXPECT_TRUE(Order().empty()) << "queued jobs are released without running";
  for (GateJob* gate : gates) gate->Release();
  job->Release();
}
