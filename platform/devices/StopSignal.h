#pragma once
// The stop of a watcher thread that sleeps in poll: Raise makes Fd readable
// once and for good, so the thread wakes and ends.

namespace platform {

class StopSignal {
 public:
  StopSignal();
  ~StopSignal();
  StopSignal(const StopSignal&) = delete;
  StopSignal& operator=(const StopSignal&) = delete;

  // False when no descriptor could be made.
  bool IsValid() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  void Raise();

 private:
  int fd_;
};

}  // namespace platform
