#pragma once
// Watches a display connection's socket on a thread of its own, so that
// the GUI thread can sleep in its queue until the server sends something
// instead of looking every few milliseconds. When data arrives (or the
// connection breaks), `ready` runs once on the watching thread; the watch
// looks again only after Rearm, once the GUI thread has read the
// connection, so that unread data never makes it spin.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace lumira::display {

class ConnectionWatch {
 public:
  ConnectionWatch(int fd, std::function<void()> ready);
  ~ConnectionWatch();
  ConnectionWatch(const ConnectionWatch&) = delete;
  ConnectionWatch& operator=(const ConnectionWatch&) = delete;

  // Any thread: the connection was read; the next data calls `ready` again.
  void Rearm();

 private:
  void Run();

  const int fd_;
  int stopFd_ = -1;
  std::function<void()> ready_;
  std::mutex mutex_;
  std::condition_variable armed_;
  bool isArmed_ = true;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace lumira::display
