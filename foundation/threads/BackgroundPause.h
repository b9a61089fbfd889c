#pragma once
// Keeps background work suspended for one foreground operation and resumes
// it on every way out, also when the workers did not all stop.

class BackgroundPause {
 public:
  // `feedback`: show the waiting window while the workers stop.
  explicit BackgroundPause(bool feedback);
  ~BackgroundPause();
  BackgroundPause(const BackgroundPause&) = delete;
  BackgroundPause& operator=(const BackgroundPause&) = delete;

  // Whether every worker stopped.
  bool Stopped() const { return m_stopped; }

 private:
  bool m_stopped;
};
