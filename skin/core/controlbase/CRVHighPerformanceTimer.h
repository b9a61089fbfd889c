#pragma once
// A stopwatch on the performance counter, started when it is made.

#include "platform/base/WinTypes.h"

class CRVHighPerformanceTimer {
 public:
  CRVHighPerformanceTimer();
  virtual ~CRVHighPerformanceTimer();

  // Seconds since construction; 0 without a performance counter.
  double GetElapsedSeconds() const;

 private:
  double m_secondsPerCount = 0;
  LONGLONG m_start = 0;
};
