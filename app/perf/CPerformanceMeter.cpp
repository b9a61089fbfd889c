/*
 * Turns pairs of performance-counter readings into milliseconds and feeds them to an optional
 * statistics unit. Start stores a reading; Stop takes another and passes on both the duration and
 * the time since the stop before it. The fixed-window unit gathers calls in working sums and
 * copies them into separate report fields when the window fills, so its text shows the last full
 * window. The total unit updates its figures on every call.
 */
#include "app/perf/CPerformanceMeter.h"

#include <algorithm>
#include <atomic>

#include "platform/base/Printf.h"
#include "platform/kernel/Time.h"

namespace {

// Queried once, by the first meter made.
std::atomic<LONGLONG> g_frequency{0};

LONGLONG Now() {
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  return counter.QuadPart;
}

float Milliseconds(LONGLONG ticks) {
  const LONGLONG frequency = g_frequency.load();
  return frequency > 0 ? static_cast<float>(static_cast<double>(ticks) / static_cast<double>(frequency) * 1000.0)
                       : 0.0f;
}

using printf_format::Format;

}  // namespace

void CPerformanceMeter::CStatUnitBase::Add(float, float) {}

void CPerformanceMeter::CStatUnitBase::GetText(std::string& text) { text = "error base class"; }

CPerformanceMeter::CStatFix::CStatFix(int windowSize) : m_windowSize(windowSize) {}

void CPerformanceMeter::CStatFix::StartWindow() {
  m_durationSum = 0.0f;
  // Out-of-range starting values, so that the first duration replaces both extremes.
  m_minimum = 1e32f;
  m_maximum = -1.0f;
  m_count = 0;
  m_intervalSum = 0.0f;
}

void CPerformanceMeter::CStatFix::Add(float duration, float interval) {
  m_minimum = std::min(m_minimum, duration);
  m_maximum = std::max(m_maximum, duration);
  m_durationSum += duration;
  ++m_count;
  m_intervalSum += interval;
  // A window size of 1 or less therefore reports on every call.
  if (m_count < m_windowSize) return;
  m_reportMinimum = m_minimum;
  m_reportMaximum = m_maximum;
  m_reportMean = m_durationSum / static_cast<float>(m_count);
  // A window of calls with no time between them has no rate to report.
  if (m_intervalSum > 0.0f) {
    // Four calls totalling 8 ms over intervals totalling 40 ms give 100 calls per second and a 20%
    // share.
    m_callsPerSecond = static_cast<float>(m_count) * 1000.0f / m_intervalSum;
    m_realTimeShare = static_cast<short>(m_durationSum * 100.0f / m_intervalSum);
  }
  m_hasReport = true;
  StartWindow();
}

void CPerformanceMeter::CStatFix::GetText(std::string& text) {
  if (!m_hasReport) {
    text = Format("[FIX %i]: no results", m_windowSize);
    return;
  }
  text = Format("[FIX %i]: %8.4lf Cps\t : %8.4lf ms (%8.4lf ms,%8.4lf ms) %3d%% realtime", m_windowSize,
                static_cast<double>(m_callsPerSecond), static_cast<double>(m_reportMean),
                static_cast<double>(m_reportMinimum), static_cast<double>(m_reportMaximum),
                static_cast<int>(m_realTimeShare));
}

void CPerformanceMeter::CStatTotal::Add(float duration, float) {
  // The first duration seeds both extremes; otherwise the initial 0 would remain the minimum.
  if (m_count == 0) m_minimum = m_maximum = duration;
  m_minimum = std::min(m_minimum, duration);
  m_maximum = std::max(m_maximum, duration);
  ++m_count;
  m_sum += duration;
  m_mean = m_sum / static_cast<float>(m_count);
}

void CPerformanceMeter::CStatTotal::GetText(std::string& text) {
  if (m_count == 0) {
    text = Format("[TOT %04i]: no results", m_count);
    return;
  }
  text = Format("[TOT %04i]: %8.4lf ms (%8.4lf ms,%8.4lf ms)", m_count, static_cast<double>(m_mean),
                static_cast<double>(m_minimum), static_cast<double>(m_maximum));
}

CPerformanceMeter::CPerformanceMeter(CStatUnitBase* unit) : m_unit(unit) {
  if (g_frequency.load() == 0) {
    LARGE_INTEGER frequency{};
    if (QueryPerformanceFrequency(&frequency)) g_frequency.store(frequency.QuadPart);
  }
}

void CPerformanceMeter::Start() {
  m_running = 1;
  m_start = Now();
}

float CPerformanceMeter::Stop() {
  if (!m_running) return -1.0f;
  // Kept before m_stop is overwritten, since the interval runs from stop to stop and so includes
  // time outside the section.
  const LONGLONG previous = m_stop;
  m_stop = Now();
  const float elapsed = Milliseconds(m_stop - m_start);
  m_running = 0;
  if (m_unit) m_unit->Add(elapsed, Milliseconds(m_stop - previous));
  return elapsed;
}
