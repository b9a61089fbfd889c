/*
 * Lends one meter to whichever thread claims an atomic flag first: TryStart sets the flag before
 * starting the meter, and Stop clears it after stopping.
 */
#include "thumbs/rvc3/CSharedPerformanceMeter.h"

CSharedPerformanceMeter::CSharedPerformanceMeter(const char* name, int windowSize, const char* group, bool totals)
    : m_totals(totals ? std::make_unique<CPerformanceMeter::CStatTotal>() : nullptr),
      m_meter(name, windowSize, group, m_totals.get(), 0) {}

bool CSharedPerformanceMeter::TryStart() {
  if (m_busy.exchange(true, std::memory_order_acquire)) return false;
  m_meter.Start();
  return true;
}

void CSharedPerformanceMeter::Stop() {
  m_meter.Stop();
  m_busy.store(false, std::memory_order_release);
}
