#pragma once
// A named performance meter that worker threads share. A meter times one
// section at a time; a section entered while another thread is timing one
// goes untimed, so the meter keeps a sample of the calls and no thread
// ever waits for it.

#include <atomic>
#include <memory>

#include "app/perf/CAsynchPerformanceMeter.h"

class CSharedPerformanceMeter {
 public:
  // Statistics over a fixed window of `windowSize` calls, or with `totals`
  // a running total, whose unit the meter owns.
  CSharedPerformanceMeter(const char* name, int windowSize, const char* group, bool totals = false);
  CSharedPerformanceMeter(const CSharedPerformanceMeter&) = delete;
  CSharedPerformanceMeter& operator=(const CSharedPerformanceMeter&) = delete;

  // True when this call times the section; it then must Stop.
  bool TryStart();
  void Stop();
  CAsynchPerformanceMeter& GetMeter() { return m_meter; }

 private:
  std::unique_ptr<CPerformanceMeter::CStatUnitBase> m_totals;
  CAsynchPerformanceMeter m_meter;
  std::atomic<bool> m_busy{false};
};

// Times the scope it lives in with a shared meter.
class CSharedPerformanceMeterScope {
 public:
  explicit CSharedPerformanceMeterScope(CSharedPerformanceMeter& meter)
      : m_meter(meter), m_timing(meter.TryStart()) {}
  ~CSharedPerformanceMeterScope() {
    if (m_timing) m_meter.Stop();
  }
  CSharedPerformanceMeterScope(const CSharedPerformanceMeterScope&) = delete;
  CSharedPerformanceMeterScope& operator=(const CSharedPerformanceMeterScope&) = delete;

 private:
  CSharedPerformanceMeter& m_meter;
  bool m_timing;
};
