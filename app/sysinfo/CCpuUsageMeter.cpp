#include "app/sysinfo/CCpuUsageMeter.h"

#include <utility>

CCpuUsageMeter::CCpuUsageMeter() : CCpuUsageMeter(&platform::ReadProcessorTimes) {}

CCpuUsageMeter::CCpuUsageMeter(Source source) : m_source(std::move(source)) { Start(); }

bool CCpuUsageMeter::Start() {
  m_started = m_source && m_source(m_previous);
  return m_started;
}

void CCpuUsageMeter::Stop() { m_started = false; }

double CCpuUsageMeter::ComputeUsage(const platform::ProcessorTimes& previous, const platform::ProcessorTimes& current,
                                    double previousUsage) {
  // Counters that went back (a hot-plugged processor) give no new value.
  if (current.total <= previous.total || current.idle < previous.idle) return previousUsage;
  const double elapsed = static_cast<double>(current.total - previous.total);
  const double idle = static_cast<double>(current.idle - previous.idle);
  double usage = 100.0 - idle * 100.0 / elapsed;
  if (usage < 0.1) usage = 0.0;
  return usage;
}

double CCpuUsageMeter::GetUsage() {
  if (!m_started) return -1.0;
  platform::ProcessorTimes now;
  if (!m_source(now)) return m_usage;
  m_usage = ComputeUsage(m_previous, now, m_usage);
  m_previous = now;
  return m_usage;
}
