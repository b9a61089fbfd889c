/*
 * Runs long jobs in portions and checks when their progress window appears, how its bar moves and
 * how a job ends. Time comes from a clock that advances a little with each reading and by 100 ms
 * with each portion, so a job of a minute takes little real time. Each portion on the GUI thread
 * records what it sees of the window, and the tests judge those records after Run returns. For a
 * job on a worker thread the main window is the synchronizer target, and the test itself pumps the
 * messages that let the GUI thread show the progress window.
 */
#include "app/progress/CPortionedTodo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "app/sync/CSynchronizerRegistry.h"
#include "platform/display/Display.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Threads.h"
#include "platform/mfc/CWinApp.h"
#include "platform/user/User.h"
#include "skin/controls/peakmeter/CRV_PeakMeterCtrl.h"
#include "tests/support/WaitUntil.h"
#include "ui/progress/IMainWindowPresence.h"
#include "ui/progress/ProgressIds.h"

namespace {

// Tells MainProc to drain the synchronizers. It lies above WM_USER (1024), where Windows leaves
// message numbers to the program.
constexpr UINT kWakeMessage = 1408;

// Time that moves on by itself: each reading is a millisecond later, so
// that timers come due while a modal loop waits, with no real time involved.
class SteppingClock : public platform::Clock {
 public:
  // Returns the reading from before the step, so the first one is 5000 ms, or 5,000,000,000 ns.
  // The counter is atomic because a worker and the GUI thread read the clock at the same time.
  uint64_t MonotonicNanoseconds() const override { return m_ms.fetch_add(1) * 1000000u; }
  uint64_t FileTimeTicks() const override { return 0; }
  void Advance(uint64_t ms) { m_ms.fetch_add(ms); }

 private:
  mutable std::atomic<uint64_t> m_ms{5000};
};

// Time runs on from test to test, so the tests rely on elapsed times and differences, not on
// absolute readings.
SteppingClock g_clock;

// What one portion saw of the feedback window.
struct Sight {
  DWORD elapsed;
  bool window;
  // Stays at -1 when there is no window or its meter is not found.
  float bar;
};

// A job of `portions` portions of 100 ms each (never done when negative);
// it records whether a feedback window was open during each portion.
class Job : public CPortionedTodo {
 public:
  Job(DWORD budget, DWORD delay, int portions) : CPortionedTodo(budget, delay), m_left(portions) {}
  // Detaching has to happen here, while the overrides of this class still exist. In the base
  // class's destructor virtual calls would no longer reach them.
  ~Job() override { Detach(); }

  void DoPortion() override {
    g_clock.Advance(100);
    // Only a positive count goes down. A negative one stays as it is and never meets the zero that
    // IsDone looks for.
    if (m_left > 0) --m_left;
    HWND window = FeedbackWindow();
    float bar = -1.0f;
    if (window) {
      HWND item = ::GetDlgItem(window, progress_ids::kTotalProgress);
      if (auto* meter = dynamic_cast<CRV_PeakMeterCtrl*>(CWnd::FromHandlePermanent(item)))
        bar = meter->GetBars()[0].level;
    }
    // Only the GUI thread adds to the vector, which has no lock.
    if (IsGuiThread()) sights.push_back({Elapsed(), window != nullptr, bar});
    // A worker goes on only once the GUI thread has seen its window.
    if (shownGate && Elapsed() > 1500)
      lumira::test::WaitUntil([&] { return shownGate->load(); }, std::chrono::seconds(30));
    // Cancels once, in the portion that brings the count to zero. With 20 portions that is a
    // little past 2000 ms, when the window with its delay of 1000 ms is open.
    if (cancelAfter > 0 && --cancelAfter == 0 && window) ::SendMessage(window, progress_ids::kCancelMessage, 0, 0);
  }
  BOOL IsDone() override { return m_left == 0; }
  // Counts the calls, so that giving up twice would show.
  void OnGiveUp() override { ++givenUp; }

  static HWND FeedbackWindow() {
    CRVTessoDialog* top = CRVTessoDialog::GetTopModalDlg();
    return top ? top->GetSafeHwnd() : nullptr;
  }

  std::vector<Sight> sights;
  int givenUp = 0;
  int cancelAfter = 0;
  std::atomic<bool>* shownGate = nullptr;

 private:
  int m_left;
};

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kWakeMessage) {
    // Work that other threads hand over is carried out here, on the thread that owns the main
    // window.
    DrainSynchronizers(wParam, lParam, false);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class PortionedTodoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    platform::Clock::Install(&g_clock);
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = MainProc;
    windowClass.lpszClassName = "PortionedTodoMain";
    RegisterClass(&windowClass);
    m_window = CreateWindowEx(0, "PortionedTodoMain", "main", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
    // Done last, since the target needs a window that exists.
    SetSynchronizerTarget(m_window, kWakeMessage);
  }
  void TearDown() override {
    // The target is withdrawn before its window is destroyed, so that no wake message is sent to a
    // dead handle.
    SetSynchronizerTarget(nullptr, 0);
    DestroyWindow(m_window);
    platform::Clock::Install(nullptr);
    lumira::display::StopDisplay();
  }

  CWinApp m_app{"PortionedTodoTest"};
  HWND m_window = nullptr;
};

// One job is done after some 100 ms, the other uses up its 500 ms before the delay of 1000 ms is
// over. The second ends undone and still without a call to OnGiveUp, unlike the jobs below that
// had a window.
TEST_F(PortionedTodoTest, ShortJobsShowNothing) {
  struct Case {
    const char* what;
    DWORD budget, delay;
    int portions;
    bool done;
  } cases[] = {
      {"done after one portion", 60000, 1000, 1, true},
      {"budget below the delay", 500, 1000, -1, false},
  };
  for (const Case& c : cases) {
    Job job(c.budget, c.delay, c.portions);
    job.Run();
    EXPECT_EQ(job.IsDone() != FALSE, c.done) << c.what;
    EXPECT_EQ(job.givenUp, 0) << c.what;
    for (const Sight& s : job.sights) EXPECT_FALSE(s.window) << c.what;
  }
}

TEST_F(PortionedTodoTest, LongJobGetsAGrowingBarAndGivesUpAtTheBudget) {
  Job job(60000, 1000, -1);
  job.Run();
  EXPECT_FALSE(job.IsDone());
  EXPECT_EQ(job.givenUp, 1);
  ASSERT_FALSE(job.sights.empty());
  size_t first = 0;
  while (first < job.sights.size() && !job.sights[first].window) ++first;
  ASSERT_LT(first, job.sights.size()) << "a window was shown";
  EXPECT_GT(job.sights[first].elapsed, 1000u) << "not before the delay";
  EXPECT_LT(job.sights[first].elapsed, 1500u) << "soon after it";
  float last = 0.0f;
  // From the first sight on, the window must stay and its bar must not fall. As `last` starts at
  // 0, a meter that was not found (-1) fails here too.
  for (size_t i = first + 1; i < job.sights.size(); ++i) {
    EXPECT_TRUE(job.sights[i].window) << i;
    EXPECT_GE(job.sights[i].bar, last) << i;
    last = job.sights[i].bar;
  }
  EXPECT_GT(last, 95.0f) << "nearly full at the end";
  EXPECT_LE(job.sights.back().elapsed, 60200u) << "ends at the budget, over by a portion at most";
  EXPECT_EQ(Job::FeedbackWindow(), nullptr) << "the window has gone";
}

TEST_F(PortionedTodoTest, CancelEndsTheJobUndone) {
  Job job(60000, 1000, -1);
  job.cancelAfter = 20;
  job.Run();
  EXPECT_FALSE(job.IsDone());
  EXPECT_EQ(job.givenUp, 1);
  // The cancel comes shortly after 2000 ms, so ending below 5000 shows that the job did not run on
  // towards its budget of 60000.
  EXPECT_LT(job.sights.back().elapsed, 5000u) << "stopped at the next tick";
}

TEST_F(PortionedTodoTest, PercentDoneCountsABudgetOfZeroAsOne) {
  Job job(0, 1000, 1);
  job.Run();
  g_clock.Advance(10);
  // At least 10 ms against a budget counted as 1 ms gives 1000 percent, so the value is not capped
  // at 100. It goes on growing after Run has returned.
  EXPECT_GE(job.GetPercentDone(), 1000u);
  Job half(1000, 1000, 1);
  half.Run();
  const DWORD before = half.GetPercentDone();
  g_clock.Advance(500);
  // 500 ms of a 1000 ms budget are 50 points. The difference is compared because the run itself
  // has already used part of the budget.
  EXPECT_GE(half.GetPercentDone() - before, 50u);
}

TEST_F(PortionedTodoTest, WorkerJobsShowTheWindowOnTheGuiThread) {
  Job job(60000, 1000, -1);
  std::atomic<bool> finished{false};
  std::atomic<bool> windowWhileRunning{false};
  // The stepping clock could carry the worker through its whole budget before this thread handles
  // a message. The gate holds it back once more than 1500 ms have elapsed, until the window has
  // been seen.
  job.shownGate = &windowWhileRunning;
  std::thread worker([&] {
    job.Run();
    finished = true;
  });
  HWND seen = nullptr;
  ASSERT_TRUE(lumira::test::WaitUntil([&] {
    MSG message;
    // This thread has to pump, because the worker's request for a window arrives as a message to
    // the main window.
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessage(&message);
    }
    if (!finished) {
      HWND found = ::FindWindow(nullptr, "Progress");
      if (found) {
        seen = found;
        windowWhileRunning = true;
        // The window must belong to this thread although Run was called on the worker.
        EXPECT_EQ(::GetWindowThreadProcessId(found, nullptr), ::GetCurrentThreadId());
      }
    }
    return finished.load();
  }, std::chrono::seconds(60)));
  // After the join the worker has ended, so the job's plain members can be read without a lock.
  worker.join();
  EXPECT_TRUE(windowWhileRunning.load());
  EXPECT_FALSE(::IsWindow(seen)) << "closed before Run returned";
  EXPECT_EQ(job.givenUp, 1);
}

}  // namespace
