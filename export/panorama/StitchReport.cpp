/*
 * Holds the newest percentage and status text under one mutex, each with a changed flag, so that
 * ShowOn passes on only what is new. Reports that arrive between two calls of ShowOn replace each
 * other, and cancelling goes back through an atomic that needs no lock.
 */
#include "export/panorama/StitchReport.h"

#include "foundation/progress/IProgressDlg.h"

void StitchReport::SetProgress(int position, int total) {
  if (total <= 0) return;
  // Widened before the multiplication: a position of 30,000,000 times 100 would overflow an int.
  const long long percent = static_cast<long long>(position) * 100 / total;
  std::lock_guard lock(m_lock);
  m_percent = static_cast<int>(percent < 0 ? 0 : percent > 100 ? 100 : percent);
  m_percentChanged = true;
}

void StitchReport::SetStatus(const char* text) {
  std::lock_guard lock(m_lock);
  m_status = text ? text : "";
  m_statusChanged = true;
}

void StitchReport::Reset() {
  std::lock_guard lock(m_lock);
  m_percent = 0;
  m_percentChanged = false;
  m_status.clear();
  m_statusChanged = false;
  m_cancelled.store(false);
}

void StitchReport::ShowOn(IProgressDlg& box) {
  int percent = 0;
  bool percentChanged = false, statusChanged = false;
  std::string status;
  {
    // The box is drawn outside the lock: the library never waits on it.
    std::lock_guard lock(m_lock);
    percent = m_percent;
    percentChanged = m_percentChanged;
    m_percentChanged = false;
    if (m_statusChanged) status.swap(m_status);
    statusChanged = m_statusChanged;
    m_statusChanged = false;
  }
  if (percentChanged) box.SetSubPos(percent);
  if (statusChanged) box.SetText(status.c_str());
  if (box.IsCancelled()) Cancel();
}
