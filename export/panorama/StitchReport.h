#pragma once
// What the panorama library reports while it stitches on its own thread:
// the bar's percentage, the status text and the user's Cancel. The library
// writes from its thread; the window's thread hands the changes to the
// progress box, so no window is touched off its thread.

#include <atomic>
#include <mutex>
#include <string>

class IProgressDlg;

class StitchReport {
 public:
  // Any thread.
  void SetProgress(int position, int total);
  void SetStatus(const char* text);
  void Cancel() { m_cancelled.store(true); }
  bool IsCancelled() const { return m_cancelled.load(); }
  // A new stitch: nothing reported, not cancelled.
  void Reset();

  // The window's thread: shows what changed since the last call on `box`
  // and takes its Cancel.
  void ShowOn(IProgressDlg& box);

 private:
  std::mutex m_lock;
  int m_percent = 0;
  bool m_percentChanged = false;
  std::string m_status;
  bool m_statusChanged = false;
  std::atomic<bool> m_cancelled{false};
};
