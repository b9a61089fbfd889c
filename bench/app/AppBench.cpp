// The application's thread services beside what a Linux program would use:
// - a worker's Invoke round trip to the GUI thread beside GLib's
//   g_main_context_invoke with a GCond wait (goal: at most 2x);
// - a CListLock read lock and unlock beside pthread_rwlock (reference);
// - the audio pump's period jitter, p99 over 2,000 ticks, beside a plain
//   25 ms timerfd loop (goal: at most the peer's plus 1 ms). It takes about
//   100 s, so it runs as the benchmark case BM_PumpJitter, not in --compare.

#include <benchmark/benchmark.h>
#include <glib.h>
#include <pthread.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "app/pump/CTimeFuncThread.h"
#include "app/pump/IAudioPumpTick.h"
#include "app/sync/CListLock.h"
#include "app/sync/CSynchronizerRegistry.h"
#include "app/sync/CThreadSynchronizer.h"
#include "bench/support/Comparison.h"
#include "platform/kernel/Synch.h"
#include "platform/mfc/CWinApp.h"
#include "platform/user/User.h"

namespace {

using lumira::bench::Comparison;

// MainProc and SetSynchronizerTarget must use the same number; a wake-up under another would fall
// through to DefWindowProc and never reach DrainSynchronizers.
constexpr UINT kWakeMessage = CSynchronizerRegistry::kMainWindowMessage;

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kWakeMessage) {
    DrainSynchronizers(wParam, lParam, false);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

struct Counter : CThreadSynchronizer {
  void OnInvoke(int) override { ++count; }
  long count = 0;
};

// A GUI thread of our own with its application object, main window and
// message loop, kept for the whole run.
class GuiThread {
 public:
  GuiThread() {
    // Manual-reset and unsignalled: the constructor returns only once the window exists and is the
    // synchronizers' target, so no Invoke comes before that.
    HANDLE ready = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    m_thread = std::thread([ready] {
      CWinApp app("AppBench");
      WNDCLASS windowClass{};
      windowClass.lpfnWndProc = MainProc;
      windowClass.lpszClassName = "AppBenchMain";
      RegisterClass(&windowClass);
      // Made on this thread because a window's messages go to the queue of the thread that created
      // it, the one the loop below reads.
      HWND window = CreateWindowEx(0, "AppBenchMain", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
      SetSynchronizerTarget(window, kWakeMessage);
      SetEvent(ready);
      MSG message;
      while (GetMessage(&message, nullptr, 0, 0)) DispatchMessage(&message);
    });
    WaitForSingleObject(ready, INFINITE);
    CloseHandle(ready);
    // The object is a static destroyed at exit, where a std::thread still joinable would terminate
    // the program.
    m_thread.detach();  // runs until the program ends
  }

 private:
  std::thread m_thread;
};

struct GlibLoop {
  GlibLoop() {
    context = g_main_context_new();
    loop = g_main_loop_new(context, FALSE);
    thread = std::thread([this] {
      g_main_context_push_thread_default(context);
      g_main_loop_run(loop);
    });
    thread.detach();
  }
  GMainContext* context;
  GMainLoop* loop;
  std::thread thread;
};

struct GlibCall {
  GMutex mutex;
  GCond cond;
  bool done = false;
  long count = 0;
};

gboolean GlibWork(gpointer data) {
  auto* call = static_cast<GlibCall*>(data);
  g_mutex_lock(&call->mutex);
  ++call->count;
  call->done = true;
  g_cond_signal(&call->cond);
  g_mutex_unlock(&call->mutex);
  // Makes the call one-shot; G_SOURCE_CONTINUE would have the loop run it again on its own.
  return G_SOURCE_REMOVE;
}

LUMIRA_COMPARISON([] {
  // Static, so that lambdas without captures can use them after this one has returned.
  static Counter* counter = nullptr;
  static GlibLoop* glib = nullptr;
  static GlibCall call;
  Comparison c("app/Invoke round trip from a worker", "g_main_context_invoke + GCond", "<= 2");
  c.ours.prepare = [] {
    static GuiThread gui;
    counter = new Counter;
  };
  c.ours.run = [] { counter->Invoke(1, static_cast<int>(INFINITE), 1); };
  c.theirs.prepare = [] {
    glib = new GlibLoop;
    g_mutex_init(&call.mutex);
    g_cond_init(&call.cond);
  };
  c.theirs.run = [] {
    // The mutex is held from the reset until g_cond_wait lets it go, so GlibWork on the loop's
    // thread cannot set done and signal before the wait has begun. The loop around the wait takes
    // care of spurious wake-ups.
    g_mutex_lock(&call.mutex);
    call.done = false;
    g_main_context_invoke(glib->context, GlibWork, &call);
    while (!call.done) g_cond_wait(&call.cond, &call.mutex);
    g_mutex_unlock(&call.mutex);
  };
  return c;
});

LUMIRA_COMPARISON([] {
  static CListLock lock;
  static pthread_rwlock_t rwlock = PTHREAD_RWLOCK_INITIALIZER;
  Comparison c("app/CListLock read lock and unlock, 1,000 times", "pthread_rwlock", "reference");
  c.ours.run = [] {
    // One thread takes and drops the lock on both sides, so this times the uncontended path.
    for (int i = 0; i < 1000; ++i) {
      lock.LockRead(INFINITE);
      lock.UnlockRead();
    }
  };
  c.theirs.run = [] {
    for (int i = 0; i < 1000; ++i) {
      pthread_rwlock_rdlock(&rwlock);
      pthread_rwlock_unlock(&rwlock);
    }
  };
  c.note = "a kernel-object mutex and event per lock against a user-space lock";
  return c;
});

// The 99th percentile of the periods' distance from 25 ms, in ms.
double P99Jitter(std::vector<double> periods) {
  // Early and late count alike: 23 ms and 27 ms both become 2. The vector is a copy, so the
  // caller's order stays.
  for (double& period : periods) period = std::fabs(period - 25.0);
  std::sort(periods.begin(), periods.end());
  // With 2,000 periods the index is 1980, which leaves 19 values after it; rounding down keeps it
  // inside for any size above zero.
  return periods.empty() ? 0.0 : periods[periods.size() * 99 / 100];
}

struct TickTimes : IAudioPumpTick {
  void AudioPumpTick(double) override {
    const auto now = std::chrono::steady_clock::now();
    // The first tick only sets the starting time, since a period needs two ticks.
    if (count > 0) periods.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
    // Tested for equality, so the event is set once even if ticks go on until the pump is stopped.
    if (++count == target) SetEvent(done);
  }
  std::vector<double> periods;
  std::chrono::steady_clock::time_point last;
  int count = 0;
  int target = 0;
  HANDLE done = CreateEvent(nullptr, TRUE, FALSE, nullptr);
};

double PumpJitter(int ticks) {
  TickTimes times;
  // One tick more than periods wanted: 2,000 periods need 2,001 ticks.
  times.target = ticks + 1;
  CTimeFuncThread pump(&times);
  pump.Start();
  WaitForSingleObject(times.done, INFINITE);
  // Comes before the event is closed and the periods are read, since a tick uses both.
  pump.Stop();
  CloseHandle(times.done);
  return P99Jitter(times.periods);
}

double TimerfdJitter(int ticks) {
  const int fd = timerfd_create(CLOCK_MONOTONIC, 0);
  itimerspec spec{};
  spec.it_interval.tv_nsec = 25'000'000;
  // The first expiry; left at zero it would keep the timer disarmed whatever the interval says.
  spec.it_value.tv_nsec = 25'000'000;
  timerfd_settime(fd, 0, &spec, nullptr);
  std::vector<double> periods;
  auto last = std::chrono::steady_clock::now();
  for (int i = 0; i < ticks; ++i) {
    uint64_t expirations = 0;
    // Blocks until the timer expires. One read takes all expiries that have passed, so a long
    // stall shows as one long period.
    if (read(fd, &expirations, sizeof expirations) != sizeof expirations) break;
    const auto now = std::chrono::steady_clock::now();
    periods.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  }
  close(fd);
  return P99Jitter(periods);
}

void BM_PumpJitter(benchmark::State& state) {
  for (auto _ : state) {
    const double ours = PumpJitter(2000);
    const double peer = TimerfdJitter(2000);
    state.counters["ours_p99_ms"] = ours;
    state.counters["timerfd_p99_ms"] = peer;
    // With the peer at 0.2 ms the limit is 1.2: 1.1 gives 1, 1.3 gives 0.
    state.counters["within_goal"] = ours <= peer + 1.0 ? 1 : 0;
  }
}
BENCHMARK(BM_PumpJitter)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
