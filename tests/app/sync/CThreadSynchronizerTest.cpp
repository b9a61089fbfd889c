#include "app/sync/CThreadSynchronizer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "app/sync/CSynchronizerRegistry.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/TestClock.h"
#include "platform/kernel/Threads.h"
#include "platform/mfc/CWinApp.h"
#include "platform/user/User.h"

namespace {

constexpr UINT kSyncWakeMessage = 1408;
constexpr UINT kWorkerDone = WM_APP + 1;

std::atomic<int> g_workersDone{0};

// The main window's part: a modal dialog disables it, and then the
// invocations that may wait are held back.
LRESULT CALLBACK SyncMainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kSyncWakeMessage) {
    const bool busy = !IsWindowEnabled(window) || GetCapture() != nullptr;
    DrainSynchronizers(wParam, lParam, busy);
    return 0;
  }
  if (message == kWorkerDone) {
    ++g_workersDone;
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

const char* MainClass() {
  static const char* name = [] {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = SyncMainProc;
    windowClass.lpszClassName = "SynchronizerTestMain";
    RegisterClass(&windowClass);
    return "SynchronizerTestMain";
  }();
  return name;
}

int Pump() {
  int count = 0;
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessage(&message);
    ++count;
  }
  return count;
}

// What ran where. OnInvoke and OnInvokeDone run on the GUI thread only, so
// the lists need no lock of their own; the test reads them there too.
struct Log {
  std::vector<int> ran;
  std::vector<bool> done;
  bool offGuiThread = false;
};

class Recording : public CThreadSynchronizer {
 public:
  explicit Recording(Log& log) : m_log(log) {}
  ~Recording() override { Detach(); }
  void OnInvoke(int id) override {
    if (!IsGuiThread()) m_log.offGuiThread = true;
    m_log.ran.push_back(id);
  }
  void OnInvokeDone(bool last) override { m_log.done.push_back(last); }

 private:
  Log& m_log;
};

class CThreadSynchronizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Clock::Install(&m_clock);
    g_workersDone = 0;
    m_window = CreateWindowEx(0, MainClass(), "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
    SetSynchronizerTarget(m_window, kSyncWakeMessage);
  }
  void TearDown() override {
    SetSynchronizerTarget(nullptr, 0);
    DestroyWindow(m_window);
    Pump();
    platform::Clock::Install(nullptr);
  }

  CWinApp m_app{"SynchronizerTest"};
  platform::TestClock m_clock{1000};
  HWND m_window = nullptr;
};

TEST_F(CThreadSynchronizerTest, WorkersInvokeOnTheGuiThreadInArrivalOrder) {
  constexpr int kWorkers = 8;
  constexpr int kCalls = 1000;
  std::vector<Log> logs(kWorkers);
  std::vector<std::unique_ptr<Recording>> objects;
  for (auto& log : logs) objects.push_back(std::make_unique<Recording>(log));
  std::atomic<int> failures{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&, w] {
      for (int i = 0; i < kCalls; ++i)
        if (!objects[w]->Invoke(i, static_cast<int>(INFINITE), 1)) ++failures;
      PostMessage(m_window, kWorkerDone, 0, 0);
    });
  }
  MSG message;
  while (g_workersDone < kWorkers && GetMessage(&message, nullptr, 0, 0)) DispatchMessage(&message);
  for (auto& worker : workers) worker.join();
  Pump();

  EXPECT_EQ(failures, 0);
  for (int w = 0; w < kWorkers; ++w) {
    SCOPED_TRACE(w);
    ASSERT_EQ(logs[w].ran.size(), static_cast<size_t>(kCalls));
    for (int i = 0; i < kCalls; ++i) ASSERT_EQ(logs[w].ran[i], i);
    EXPECT_FALSE(logs[w].offGuiThread);
    // Each call waited for its own, so each one emptied the queue.
    EXPECT_EQ(std::count(logs[w].done.begin(), logs[w].done.end(), true), kCalls);
  }
  EXPECT_FALSE(GetSynchronizerRegistry().HasPending());
}

TEST_F(CThreadSynchronizerTest, QueuedCallsRunInOneDrainAndSignalOnce) {
  Log log;
  Recording object(log);
  std::thread worker([&] {
    object.Queue(7, 1);
    object.Queue(3, 0);
  });
  worker.join();
  EXPECT_TRUE(log.ran.empty()) << "nothing runs before the GUI thread drains";
  Pump();
  EXPECT_EQ(log.ran, (std::vector<int>{7, 3}));
  EXPECT_EQ(log.done, (std::vector<bool>{false, true}));
  EXPECT_TRUE(object.Wait(0));
  EXPECT_FALSE(object.Wait(0)) << "one waiter per emptying";
}

TEST_F(CThreadSynchronizerTest, InvokeOnTheGuiThread) {
  Log log;
  Recording object(log);
  EXPECT_TRUE(object.Invoke(1, static_cast<int>(INFINITE), 0)) << "param 0 runs at once";
  EXPECT_EQ(log.ran, (std::vector<int>{1}));

  EXPECT_FALSE(object.Invoke(2, 0, 1)) << "param 1 is held back from inside Invoke";
  EXPECT_EQ(log.ran, (std::vector<int>{1}));
  Pump();
  EXPECT_EQ(log.ran, (std::vector<int>{1, 2})) << "and runs from the message loop";
}

TEST_F(CThreadSynchronizerTest, ABusyGuiThreadHoldsBackWhatMayWait) {
  Log log;
  Recording object(log);
  EnableWindow(m_window, FALSE);  // as a modal dialog does
  object.Queue(1, 1);
  object.Queue(2, 0);
  Pump();
  EXPECT_EQ(log.ran, (std::vector<int>{2}));
  EXPECT_TRUE(GetSynchronizerRegistry().IsTimerRunning());

  m_clock.AdvanceMilliseconds(CSynchronizerRegistry::kRetryMilliseconds);
  EXPECT_GT(Pump(), 0) << "the timer wakes the GUI thread again";
  EXPECT_EQ(log.ran, (std::vector<int>{2})) << "still busy";

  EnableWindow(m_window, TRUE);
  EXPECT_EQ(Pump(), 0) << "nothing drains before the timer";
  m_clock.AdvanceMilliseconds(CSynchronizerRegistry::kRetryMilliseconds);
  Pump();
  EXPECT_EQ(log.ran, (std::vector<int>{2, 1}));
  EXPECT_FALSE(GetSynchronizerRegistry().IsTimerRunning());
  EXPECT_FALSE(GetSynchronizerRegistry().HasPending());
}

TEST_F(CThreadSynchronizerTest, AWorkersWaitingCallRunsAfterTheDialogCloses) {
  Log log;
  Recording object(log);
  EnableWindow(m_window, FALSE);
  std::atomic<bool> returned{false};
  std::thread worker([&] {
    object.Invoke(5, static_cast<int>(INFINITE), 1);
    returned = true;
    PostMessage(m_window, kWorkerDone, 0, 0);
  });
  // Wait on the worker's own post: the wake-up has arrived and been drained.
  MSG message;
  while (!GetSynchronizerRegistry().IsTimerRunning() && GetMessage(&message, nullptr, 0, 0)) DispatchMessage(&message);
  EXPECT_TRUE(log.ran.empty());
  EXPECT_FALSE(returned);
  EnableWindow(m_window, TRUE);
  m_clock.AdvanceMilliseconds(CSynchronizerRegistry::kRetryMilliseconds);
  while (g_workersDone < 1 && GetMessage(&message, nullptr, 0, 0)) DispatchMessage(&message);
  worker.join();
  EXPECT_EQ(log.ran, (std::vector<int>{5}));
}

TEST_F(CThreadSynchronizerTest, ADestroyedSynchronizerNeverRuns) {
  Log log;
  auto object = std::make_unique<Recording>(log);
  object->Queue(1, 0);
  object->Queue(2, 1);
  object.reset();
  EXPECT_FALSE(GetSynchronizerRegistry().HasPending());
  Pump();
  EXPECT_TRUE(log.ran.empty());
}

TEST_F(CThreadSynchronizerTest, WithoutATargetCallsWaitForOne) {
  SetSynchronizerTarget(nullptr, 0);
  Log log;
  Recording object(log);
  object.Queue(4, 0);
  EXPECT_EQ(Pump(), 0) << "nothing was posted";
  SetSynchronizerTarget(m_window, kSyncWakeMessage);
  EXPECT_EQ(Pump(), 1) << "one wake-up at once";
  EXPECT_EQ(log.ran, (std::vector<int>{4}));
}

TEST_F(CThreadSynchronizerTest, DetachingWhileTheGuiThreadRunsTheObjectKeepsItOut) {
  // The object is run while busy, so one call stays held back and the drain
  // wants to keep the object listed; a worker detaches it meanwhile.
  HANDLE entered = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  struct Signalling : Recording {
    Signalling(Log& log, HANDLE event) : Recording(log), m_event(event) {}
    void OnInvoke(int id) override {
      Recording::OnInvoke(id);
      SetEvent(m_event);
    }
    HANDLE m_event;
  };
  Log log;
  auto object = std::make_unique<Signalling>(log, entered);
  EnableWindow(m_window, FALSE);
  object->Queue(1, 0);
  object->Queue(2, 1);
  std::thread worker([&] {
    WaitForSingleObject(entered, INFINITE);
    object->Detach();
  });
  Pump();
  worker.join();
  EXPECT_FALSE(GetSynchronizerRegistry().HasPending());
  object.reset();
  EnableWindow(m_window, TRUE);
  m_clock.AdvanceMilliseconds(CSynchronizerRegistry::kRetryMilliseconds);
  Pump();
  EXPECT_EQ(log.ran, (std::vector<int>{1}));
  CloseHandle(entered);
}

}  // namespace
