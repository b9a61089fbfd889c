/*
 * Keeps peaks in a ring in the order they are pushed, with writers and readers sharing m_mutex; a
 * read consumes the entries it has passed, which also lets pushing go on.
 */
#include "playback/unit/CPeakmeterData.h"

#include <algorithm>
#include <chrono>

void CPeakmeterData::Clear() {
  std::lock_guard lock(m_mutex);
  m_lastPeak = 0;
  m_head = 0;
  m_count = 0;
}

void CPeakmeterData::Push(int peak, LONGLONG sampleTime) {
  const LONGLONG now = m_clock.GetSampleTime();
  const LONGLONG latency = m_clock.GetLatencyFrames();
  std::lock_guard lock(m_mutex);
  if (m_count > 0 && now - At(0).time > 2 * latency) return;
  At(m_count) = {peak, sampleTime};
  ++m_count;
  // The ring has one slot beyond kMaxEntries, so entry 10001 fits before the oldest 9001 go and
  // 1000 stay.
  if (m_count > kMaxEntries) DropOldest(m_count - kKeptEntries);
}

int CPeakmeterData::GetPeakAt(LONGLONG time) {
  if (time == -1) time = m_clock.GetSampleTime() - m_clock.GetLatencyFrames();
  std::unique_lock lock(m_mutex, std::chrono::milliseconds(kWaitMilliseconds));
  if (!lock.owns_lock()) return m_lastPeak;
  bool taken = false;
  int largest = 0;
  while (m_count > 0 && At(0).time <= time) {
    largest = taken ? std::max(largest, At(0).peak) : At(0).peak;
    taken = true;
    DropOldest(1);
  }
  if (taken) m_lastPeak = largest;
  return m_lastPeak;
}

size_t CPeakmeterData::GetCount() {
  std::lock_guard lock(m_mutex);
  return m_count;
}
