#include "foundation/threads/CPrioQueuedThread.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

#include "platform/kernel/Kernel.h"
#include "platform/user/User.h"
#include "tests/support/WaitUntil.h"

namespace {

struct Item {
  int priority;
  int tag;
  bool operator<(const Item& other) const { return priority < other.priority; }
};

// Records the tags it processes; tag 0 blocks until the gate opens.
class Recorder : public CPrioQueuedThread<Item> {
 public:
  Recorder() : CPrioQueuedThread<Item>("Recorder"), gate(CreateEvent(nullptr, TRUE, FALSE, nullptr)),
               entered(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}
  ~Recorder() override {
    SetEvent(gate);
    Stop(TRUE, TRUE);
    CloseHandle(gate);
    CloseHandle(entered);
  }
  std::vector<int> Processed() {
    std::lock_guard<std::mutex> lock(mutex);
    return processed;
  }

  HANDLE gate;
  HANDLE entered;
  std::vector<int> discarded;

 protected:
  void Process(Item& item) override {
    if (item.tag == 0) {
      SetEvent(entered);
      WaitForSingleObject(gate, INFINITE);
    }
    std::lock_guard<std::mutex> lock(mutex);
    processed.push_back(item.tag);
  }
  void Discard(Item& item) override { discarded.push_back(item.tag); }

 private:
  std::mutex mutex;
  std::vector<int> processed;
};

// A hidden pop-up window of the calling thread whose messages go to `proc`.
HWND WindowOfItsOwn(const char* className, WNDPROC proc) {
  WNDCLASSEX c{};
  c.cbSize = sizeof c;
  c.lpfnWndProc = proc;
  c.lpszClassName = className;
  RegisterClassEx(&c);
  return CreateWindowEx(0, className, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

std::vector<std::pair<UINT, WPARAM>> g_windowSaw;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_USER) g_windowSaw.emplace_back(message, wParam);
  return DefWindowProc(window, message, wParam, lParam);
}

// Posts to a window of the thread that stops it, and sends to it, which
// waits until that thread has handled the message.
class Messenger : public CPrioQueuedThread<Item> {
 public:
  explicit Messenger(HWND target) : CPrioQueuedThread<Item>("Messenger"), window(target) {}
  ~Messenger() override { Stop(TRUE, TRUE); }

 protected:
  void Process(Item&) override {
    PostMessage(window, WM_USER, kDroppedWhileStopping, 0);
    PostMessage(window, WM_USER, 1, 0);
    answer = SendMessage(window, WM_APP, 2, 0);
  }

 public:
  HWND window;
  LRESULT answer = -1;
};


// Ends only when `endGate` opens, so a test can hold the thread between
// leaving its queue and announcing that it is done; says WM_APP to
// `window` when it gets there.
class HeldAtEnd : public CPrioQueuedThread<Item> {
 public:
  explicit HeldAtEnd(HWND told)
      : CPrioQueuedThread<Item>("HeldAtEnd"), endGate(CreateEvent(nullptr, TRUE, FALSE, nullptr)), window(told) {}
  ~HeldAtEnd() override {
    SetEvent(endGate);
    Stop(TRUE, TRUE);
    CloseHandle(endGate);
  }
  HANDLE endGate;
  HWND window;

 protected:
  void Process(Item&) override {}
  void OnThreadEnd() override {
    PostMessage(window, WM_APP, 0, 0);
    WaitForSingleObject(endGate, INFINITE);
    CPrioQueuedThread<Item>::OnThreadEnd();
  }
};

HeldAtEnd* g_secondStopQueue = nullptr;
BOOL g_secondStopResult = FALSE;

// While the first stop waits, its thread handles this message: the worker
// is let go and a second thread stops the queue too, to the end.
LRESULT CALLBACK SecondStopProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_APP) return DefWindowProc(window, message, wParam, lParam);
  SetEvent(g_secondStopQueue->endGate);
  HANDLE second = CreateThread(nullptr, 0, [](LPVOID) -> DWORD {
    g_secondStopResult = g_secondStopQueue->Stop(TRUE, FALSE);
    return 0;
  }, nullptr, 0, nullptr);
  EXPECT_EQ(WaitForSingleObject(second, 10000), WAIT_OBJECT_0);
  CloseHandle(second);
  return 0;
}

}  // namespace

TEST(CPrioQueuedThreadTest, GreaterPriorityFirstEqualOnesInOrder) {
  Recorder queue;
  ASSERT_TRUE(queue.Start());
  ASSERT_TRUE(queue.Push({100, 0}));
  ASSERT_EQ(WaitForSingleObject(queue.entered, 5000), WAIT_OBJECT_0);
  for (Item item : {Item{5, 1}, Item{9, 2}, Item{5, 3}, Item{1, 4}, Item{9, 5}}) queue.Push(item);
  SetEvent(queue.gate);
  EXPECT_TRUE(queue.Stop(TRUE, FALSE)) << "a stop without discard works off the queue";
  EXPECT_EQ(queue.Processed(), (std::vector<int>{0, 2, 5, 1, 3, 4}));
}

TEST(CPrioQueuedThreadTest, StopWithDiscardDropsTheQueueAndRefusesMore) {
  Recorder queue;
  ASSERT_TRUE(queue.Start());
  queue.Push({1, 0});
  ASSERT_EQ(WaitForSingleObject(queue.entered, 5000), WAIT_OBJECT_0);
  queue.Push({1, 1});
  queue.Push({2, 2});
  // The running job finishes; the queued ones are dropped unexecuted.
  // The gate opens once the stop has taken the queued jobs away.
  HANDLE opener = CreateThread(nullptr, 0, [](LPVOID parameter) -> DWORD {
    auto* recorder = static_cast<Recorder*>(parameter);
    lumira::test::WaitUntil([recorder] { return recorder->GetQueuedCount() == 0; });
    SetEvent(recorder->gate);
    return 0;
  }, &queue, 0, nullptr);
  EXPECT_TRUE(queue.Stop(TRUE, TRUE));
  WaitForSingleObject(opener, INFINITE);
  CloseHandle(opener);
  EXPECT_EQ(queue.Processed(), std::vector<int>{0});
  EXPECT_EQ(queue.discarded.size(), 2u);
  EXPECT_FALSE(queue.Push({3, 3})) << "nothing waits in a stopped queue";
  EXPECT_EQ(queue.GetQueuedCount(), 0);
  EXPECT_EQ(queue.GetThread(), nullptr) << "the thread was joined";
}

TEST(CPrioQueuedThreadTest, DestructionJoinsTheWorker) {
  std::vector<int> seen;
  {
    Recorder queue;
    ASSERT_TRUE(queue.Start());
    for (int tag = 1; tag <= 20; ++tag) queue.Push({tag, tag});
  }
  SUCCEED() << "no use after free under the sanitizers";
}

TEST(CPrioQueuedThreadTest, TheStoppingThreadsWindowsKeepAnswering) {
  HWND window = WindowOfItsOwn("LumiraStoppingThreadWindow", &RecordingProc);
  ASSERT_NE(window, nullptr);
  g_windowSaw.clear();
  Messenger queue(window);
  ASSERT_TRUE(queue.Start());
  ASSERT_TRUE(queue.Push({1, 1}));
  PostQuitMessage(7);
  EXPECT_TRUE(queue.Stop(TRUE, FALSE)) << "a worker that sends to the stopping thread cannot hold the stop up";
  EXPECT_EQ(queue.answer, 0);
  std::sort(g_windowSaw.begin(), g_windowSaw.end());
  EXPECT_EQ(g_windowSaw, (std::vector<std::pair<UINT, WPARAM>>{{WM_USER, 1}, {WM_APP, 2}}))
      << "the stop marker is dropped, the rest dispatched";
  MSG quit{};
  EXPECT_TRUE(PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "a quit request outlives the wait";
  EXPECT_EQ(quit.wParam, 7u);
  DestroyWindow(window);
}

TEST(CPrioQueuedThreadTest, TwoStopsTogetherReleaseTheThreadOnce) {
  HWND window = WindowOfItsOwn("LumiraSecondStopWindow", &SecondStopProc);
  ASSERT_NE(window, nullptr);
  HeldAtEnd queue(window);
  g_secondStopQueue = &queue;
  ASSERT_TRUE(queue.Start());
  // This stop sees the worker done only after the second stop has joined
  // the thread and let it go.
  EXPECT_TRUE(queue.Stop(TRUE, FALSE));
  EXPECT_TRUE(g_secondStopResult);
  EXPECT_EQ(queue.GetThread(), nullptr);
  DestroyWindow(window);
  g_secondStopQueue = nullptr;
}
