#pragma once
// The processor load since the previous query, from the idle time the
// kernel counts over all processors.

#include <functional>

#include "platform/diag/MachineInfo.h"

class CCpuUsageMeter {
 public:
  // Where the counters come from; the system's unless a test gives its own.
  using Source = std::function<bool(platform::ProcessorTimes&)>;

  CCpuUsageMeter();
  explicit CCpuUsageMeter(Source source);

  // Takes the first reading; false when the counters cannot be read.
  bool Start();
  void Stop();
  // The load in percent since the previous query; -1.0 when not started. A
  // load below 0.1 % is 0; a failed reading, or one with no time passed,
  // keeps the previous value.
  double GetUsage();
  bool IsStarted() const { return m_started; }

  static double ComputeUsage(const platform::ProcessorTimes& previous, const platform::ProcessorTimes& current,
                             double previousUsage);

 private:
  Source m_source;
  platform::ProcessorTimes m_previous;
  bool m_started = false;
  double m_usage = 0.0;
};
