/*
 * Stores the counter value at construction and scales the counts passed since then to seconds.
 */
#include "skin/core/controlbase/CRVHighPerformanceTimer.h"

#include "platform/kernel/Time.h"

CRVHighPerformanceTimer::CRVHighPerformanceTimer() {
  LARGE_INTEGER frequency{};
  if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0) {
    // At 10,000,000 counts a second, 25,000,000 counts come to 2.5 seconds.
    m_secondsPerCount = 1.0 / static_cast<double>(frequency.QuadPart);
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    m_start = now.QuadPart;
  }
}

CRVHighPerformanceTimer::~CRVHighPerformanceTimer() = default;

double CRVHighPerformanceTimer::GetElapsedSeconds() const {
  // Zero means that no usable frequency was found and m_start was never set.
  if (m_secondsPerCount == 0) return 0;
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart - m_start) * m_secondsPerCount;
}
