#pragma once
// The audio pump: a time-critical thread named "TimeFuncThread" that calls
// the play engine's refill tick about every 25 ms with the time actually
// elapsed, so that the engine refills its buffers by that time. It measures
// with the performance counter and sleeps up to the next deadline (whole
// milliseconds, then the rest) so that the period stays steady, the
// deadline brought forward by an eighth of the period to absorb the
// overshoot of the last wait. With the multimedia clock
// (troubleshooting) it waits 25 ms at a time instead.
//
// Stopping is cooperative: the flag is cleared, the thread woken and
// joined. A tick that does not return within 500 ms is logged and waited
// for (the thread is never suspended or abandoned, which could leave the
// player lock held or let a tick run into a deleted engine).

#include <memory>

#include "platform/base/WinTypes.h"

class CRVTessoThread;
class IAudioPumpTick;

class CTimeFuncThread {
 public:
  static constexpr double kPeriodMilliseconds = 25.0;
  static constexpr DWORD kReadyMilliseconds = 1000;
  static constexpr DWORD kStopMilliseconds = 500;
  // How often a resting pump looks whether the engine is still quiet: only
  // a safety net, as whatever starts to play wakes it.
  static constexpr DWORD kRestMilliseconds = 5000;

  // `tick`: null for the play engine's registered tick, looked up at Start.
  explicit CTimeFuncThread(IAudioPumpTick* tick = nullptr);
  CTimeFuncThread(const CTimeFuncThread&) = delete;
  CTimeFuncThread& operator=(const CTimeFuncThread&) = delete;
  virtual ~CTimeFuncThread();

  // The troubleshooting setting "NoPerformanceCounter"; read at Start.
  void SetUseMultimediaClock(bool use) { m_useMultimediaClock = use; }

  // FALSE when already started, without a tick, or when the thread does
  // not come up.
  BOOL Start();
  // FALSE when not started.
  BOOL Stop();
  bool IsStarted() const { return m_thread != nullptr; }

  struct State;

 private:
  IAudioPumpTick* m_tick;
  bool m_useMultimediaClock = false;
  std::shared_ptr<State> m_state;
  CRVTessoThread* m_thread = nullptr;
};
