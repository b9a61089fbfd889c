#pragma once
// One user's local channel between instances of a program: a folder only
// that user can enter, a lock file that the first instance holds for its
// lifetime, and a Unix socket beside it on which the first instance takes
// byte messages from later ones. Peers of another user are refused (their
// user id is read from the connection), and a socket left behind by an
// instance that died is replaced by the next one to take the lock.

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

namespace platform {

// $XDG_RUNTIME_DIR/<name>, else /tmp/<name>-<uid>; made with mode 0700.
// Empty when it cannot be made, or exists but belongs to someone else or
// can be entered by others.
std::string PrivateRuntimeFolder(const std::string& name);

// One connection; closed when destroyed.
class CLocalConnection {
 public:
  CLocalConnection() = default;
  explicit CLocalConnection(int descriptor) : m_fd(descriptor) {}
  ~CLocalConnection();
  CLocalConnection(CLocalConnection&& other) noexcept;
  CLocalConnection& operator=(CLocalConnection&& other) noexcept;
  CLocalConnection(const CLocalConnection&) = delete;
  CLocalConnection& operator=(const CLocalConnection&) = delete;

  // Connects to the socket `name` in `folder`.
  bool Connect(const std::string& folder, const std::string& name);
  bool IsOpen() const { return m_fd >= 0; }
  bool SendAll(const void* bytes, size_t size);
  // Exactly `size` bytes within `timeoutMs`; false on time-out or end.
  bool ReceiveAll(void* bytes, size_t size, DWORD timeoutMs);
  void Close();

 private:
  int m_fd = -1;
};

// The first instance's side: the lock and the listening socket.
class CLocalListener {
 public:
  CLocalListener() = default;
  ~CLocalListener();
  CLocalListener(const CLocalListener&) = delete;
  CLocalListener& operator=(const CLocalListener&) = delete;

  // Takes the lock file "<name>.lock" in `folder` and listens on the socket
  // `name` there. False when another process holds the lock (that instance
  // runs) or the socket cannot be made.
  bool Open(const std::string& folder, const std::string& name);
  // The next connection of a peer of this user within `timeoutMs` (INFINITE
  // waits for one); an empty connection on time-out or when interrupted.
  // Connections of other users are closed unread.
  CLocalConnection Accept(DWORD timeoutMs);
  // Any thread: the waiting Accept (or else the next one) returns at once,
  // so that a receiver can wait without a time-out and still be stopped.
  void Interrupt();
  // Removes the socket and gives up the lock.
  void Close();
  bool IsOpen() const { return m_listenFd >= 0; }

 private:
  int m_lockFd = -1;
  int m_listenFd = -1;
  int m_interruptFd = -1;
  std::string m_socketPath;
};

}  // namespace platform
