#include "app/pump/CTimeFuncThread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "app/pump/IAudioPumpTick.h"
#include "foundation/threads/CRVTessoThread.h"
#include "platform/kernel/Errors.h"
#include "platform/kernel/Synch.h"
#include "platform/kernel/Threads.h"
#include "platform/kernel/Time.h"

// Shared by the controlling object and the thread, so that a thread that
// outlives a late Stop still finds its flag and events.
struct CTimeFuncThread::State {
  State() : stop(CreateEvent(nullptr, TRUE, FALSE, nullptr)), ready(CreateEvent(nullptr, FALSE, FALSE, nullptr)) {}
  ~State() {
    if (stop) CloseHandle(stop);
    if (ready) CloseHandle(ready);
  }
  // The pump's waits between ticks. They go on a lock of the pump's own,
  // not on the process's waitable objects: those share one lock, and a
  // time-critical thread that had to take it back from an ordinary thread
  // the processor had set aside waited on that thread's turn, ticks late
  // by a hundred milliseconds and more on a busy machine.
  void WaitForStop(DWORD milliseconds) {
    std::unique_lock hold(stopLock);
    stopped.wait_for(hold, std::chrono::milliseconds(milliseconds), [this] { return !running.load(); });
  }
  void SignalStop() {
    {
      std::lock_guard hold(stopLock);
      running.store(false);
    }
    stopped.notify_all();
    // A resting pump waits on the engine's wake event as well.
    SetEvent(stop);
  }

  std::atomic<bool> running{true};
  HANDLE stop;
  HANDLE ready;
  IAudioPumpTick* tick = nullptr;
  bool useMultimediaClock = false;
  std::mutex stopLock;
  std::condition_variable stopped;
};

namespace {

LONGLONG Counter() {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

// While the engine is quiet: waits until woken, stopped or no longer
// quiet (looked at every few seconds). True when it rested.
bool Rest(CTimeFuncThread::State& state) {
  if (!state.tick->IsQuiet()) return false;
  const HANDLE wake = AudioPumpWakeEvent();
  if (!wake) return false;
  const HANDLE handles[2] = {state.stop, wake};
  // The output loops over the silence in its ring: nothing needs refilling
  // until something plays, so a quiet check now and then is all.
  while (state.running.load()) {
    if (WaitForMultipleObjects(2, handles, FALSE, CTimeFuncThread::kRestMilliseconds) != WAIT_TIMEOUT) break;
    if (!state.tick->IsQuiet()) break;
  }
  return true;
}

void RunWithPerformanceCounter(CTimeFuncThread::State& state, LONGLONG frequency) {
  const double ticksPerMillisecond = static_cast<double>(frequency) / 1000.0;
  const auto period = static_cast<LONGLONG>(frequency * CTimeFuncThread::kPeriodMilliseconds / 1000.0);
  const LONGLONG slack = period / 8;
  LONGLONG last = Counter();
  while (state.running.load()) {
    state.tick->AudioPumpTick(static_cast<double>(Counter() - last) / ticksPerMillisecond);
    last = Counter();
    // After a rest the next tick counts one period: nothing was due meanwhile.
    if (Rest(state)) {
      last = Counter() - period;
      continue;
    }
    const LONGLONG due = last + period - slack;
    // One wait on the stop event up to the deadline, in whole milliseconds
    // of real time; the counter decides when it has come. Waking every
    // millisecond instead would cost a time-critical thread's turn each time.
    for (LONGLONG now = Counter(); state.running.load() && now < due; now = Counter()) {
      const double left = static_cast<double>(due - now) / ticksPerMillisecond;
      state.WaitForStop(std::max<DWORD>(1, static_cast<DWORD>(left)));
    }
  }
}

void RunWithMultimediaClock(CTimeFuncThread::State& state) {
  DWORD last = timeGetTime();
  while (state.running.load()) {
    const DWORD now = timeGetTime();
    state.tick->AudioPumpTick(static_cast<double>(now - last));
    if (Rest(state)) {
      last = timeGetTime() - static_cast<DWORD>(CTimeFuncThread::kPeriodMilliseconds);
      continue;
    }
    // Near the clock's wrap a long wait could overshoot it; go round at once.
    if (0xFFFFFFFFu - now > static_cast<DWORD>(CTimeFuncThread::kPeriodMilliseconds))
      state.WaitForStop(static_cast<DWORD>(CTimeFuncThread::kPeriodMilliseconds));
    last = now;
  }
}

UINT PumpThread(LPVOID parameter) {
  std::unique_ptr<std::shared_ptr<CTimeFuncThread::State>> handed(
      static_cast<std::shared_ptr<CTimeFuncThread::State>*>(parameter));
  const std::shared_ptr<CTimeFuncThread::State> state = *handed;
  handed.reset();

  LARGE_INTEGER frequency{};
  const bool useCounter = !state->useMultimediaClock && QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0;
  SetEvent(state->ready);
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
  if (useCounter)
    RunWithPerformanceCounter(*state, frequency.QuadPart);
  else
    RunWithMultimediaClock(*state);
  return 0;
}

}  // namespace

CTimeFuncThread::CTimeFuncThread(IAudioPumpTick* tick) : m_tick(tick) {}

CTimeFuncThread::~CTimeFuncThread() { Stop(); }

BOOL CTimeFuncThread::Start() {
  if (m_thread) return FALSE;
  IAudioPumpTick* tick = m_tick ? m_tick : GetAudioPumpTick();
  if (!tick) return FALSE;
  auto state = std::make_shared<State>();
  if (!state->stop || !state->ready) return FALSE;
  state->tick = tick;
  state->useMultimediaClock = m_useMultimediaClock;
  auto* handed = new std::shared_ptr<State>(state);
  m_thread = BeginTessoThread(&PumpThread, handed, "TimeFuncThread", THREAD_PRIORITY_TIME_CRITICAL);
  if (!m_thread) {
    delete handed;
    return FALSE;
  }
  m_state = state;
  if (WaitForSingleObject(state->ready, kReadyMilliseconds) != WAIT_OBJECT_0) {
    Stop();
    return FALSE;
  }
  return TRUE;
}

BOOL CTimeFuncThread::Stop() {
  if (!m_thread) return FALSE;
  m_state->SignalStop();
  // The thread is joined, never suspended or left behind: a tick may hold
  // the player lock, and the engine it drives is deleted next.
  if (WaitForSingleObject(m_thread->m_hThread, kStopMilliseconds) != WAIT_OBJECT_0) {
    OutputDebugString("TimeFuncThread: the tick did not return within 500 ms; waiting for it.\n");
    WaitForSingleObject(m_thread->m_hThread, INFINITE);
  }
  delete m_thread;
  m_thread = nullptr;
  m_state.reset();
  return TRUE;
}
