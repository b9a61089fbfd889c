/*
 * Carries byte messages between instances of a program over a Unix socket, with a lock file
 * deciding which instance listens. CLocalListener::Open takes the lock first and only then touches
 * the socket path; Accept hands out connections whose peer has the same user id. CLocalConnection
 * owns one descriptor and moves whole messages through partial sends and receives. An eventfd
 * watched beside the listening socket lets Interrupt wake a waiting Accept.
 */
#include "platform/net/LocalChannel.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// A path too long for sun_path is refused, not cut short, since a cut path would name another
// socket. The comparison is >= because the terminating zero needs a byte too.
bool FillAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Whether `fd` became readable within the time; false as well when
// `interruptFd` (if any) did first.
bool WaitReadable(int fd, DWORD timeoutMs, int interruptFd = -1) {
  pollfd entries[2] = {{fd, POLLIN, 0}, {interruptFd, POLLIN, 0}};
  for (;;) {
    const int ready = poll(entries, interruptFd >= 0 ? 2 : 1, timeoutMs == INFINITE ? -1 : static_cast<int>(timeoutMs));
    // Tested before the socket, so an interruption wins when both are ready. Reading the eventfd
    // resets its counter: one interruption ends one wait, and several sent before it count as one.
    if (ready > 0 && entries[1].revents) {
      uint64_t count = 0;
      [[maybe_unused]] const ssize_t got = read(interruptFd, &count, sizeof count);
      return false;
    }
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

}  // namespace

std::string PrivateRuntimeFolder(const std::string& name) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // For the name "app" and user 1000 this gives "/run/user/1000/app" when XDG_RUNTIME_DIR is
  // "/run/user/1000", else "/tmp/app-1000".
  const std::string folder = runtime && *runtime ? std::string(runtime) + "/" + name
                                                 : "/tmp/" + name + "-" + std::to_string(getuid());
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  // lstat judges a symbolic link itself, so a link is refused as no folder. As for the mode, 0750
  // & 077 leaves 050 and is refused, while 0700 passes.
  struct stat info;
  // A folder made by someone else (in /tmp anyone may make it first) or
  // opened to others must not carry the channel.
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid() ||
      (info.st_mode & 077) != 0)
    return {};
  return folder;
}

CLocalConnection::~CLocalConnection() { Close(); }

// The source is set to -1 so that only one object closes the descriptor.
CLocalConnection::CLocalConnection(CLocalConnection&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }

CLocalConnection& CLocalConnection::operator=(CLocalConnection&& other) noexcept {
  if (this != &other) {
    Close();
    m_fd = other.m_fd;
    other.m_fd = -1;
  }
  return *this;
}

void CLocalConnection::Close() {
  if (m_fd >= 0) close(m_fd);
  m_fd = -1;
}

bool CLocalConnection::Connect(const std::string& folder, const std::string& name) {
  Close();
  sockaddr_un address;
  if (!FillAddress(folder + "/" + name, address)) return false;
  m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_fd < 0) return false;
  if (connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    Close();
    return false;
  }
  return true;
}

bool CLocalConnection::SendAll(const void* bytes, size_t size) {
  const auto* p = static_cast<const char*>(bytes);
  while (size > 0) {
    // Without MSG_NOSIGNAL, a peer that has gone would raise SIGPIPE and by default end the
    // process; with it, send just fails. A short send continues with the rest.
    const ssize_t sent = send(m_fd, p, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    p += sent;
    size -= static_cast<size_t>(sent);
  }
  return true;
}

bool CLocalConnection::ReceiveAll(void* bytes, size_t size, DWORD timeoutMs) {
  auto* p = static_cast<char*>(bytes);
  while (size > 0) {
    if (!WaitReadable(m_fd, timeoutMs)) return false;
    const ssize_t got = recv(m_fd, p, size, 0);
    if (got < 0 && errno == EINTR) continue;
    // 0 means that the peer closed before the message was complete. Bytes received so far remain
    // in the buffer although the call fails.
    if (got <= 0) return false;
    p += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

CLocalListener::~CLocalListener() { Close(); }

bool CLocalListener::Open(const std::string& folder, const std::string& name) {
  Close();
  const std::string lockPath = folder + "/" + name + ".lock";
  m_lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (m_lockFd < 0) return false;
  // The kernel drops this lock when its holder dies, so a leftover lock file does not block the
  // next start. On failure m_listenFd is still -1, so Close leaves the running instance's socket
  // alone.
  if (flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
    Close();
    return false;
  }
  // The lock is ours, so a socket still there was left by a dead instance.
  m_socketPath = folder + "/" + name;
  sockaddr_un address;
  if (!FillAddress(m_socketPath, address)) {
    Close();
    return false;
  }
  // bind fails on a path that already exists, even when nobody listens there.
  unlink(m_socketPath.c_str());
  m_interruptFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  m_listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_listenFd < 0 || bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(m_listenFd, 16) != 0) {
    Close();
    return false;
  }
  return true;
}

CLocalConnection CLocalListener::Accept(DWORD timeoutMs) {
  if (m_listenFd < 0 || !WaitReadable(m_listenFd, timeoutMs, m_interruptFd)) return CLocalConnection();
  const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return CLocalConnection();
  ucred peer{};
  socklen_t length = sizeof peer;
  // The kernel supplies the peer's user id, so the peer cannot choose it.
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != getuid()) {
    close(fd);
    return CLocalConnection();
  }
  return CLocalConnection(fd);
}

void CLocalListener::Interrupt() {
  if (m_interruptFd < 0) return;
  const uint64_t one = 1;
  // The counter keeps its value until it is read, so an interruption sent while nobody waits ends
  // the next Accept.
  [[maybe_unused]] const ssize_t written = write(m_interruptFd, &one, sizeof one);
}

// The socket is unlinked before the lock is given up. In the other order a new instance could take
// the lock and bind, and then lose its fresh socket to this unlink.
void CLocalListener::Close() {
  if (m_listenFd >= 0) {
    close(m_listenFd);
    unlink(m_socketPath.c_str());
  }
  m_listenFd = -1;
  if (m_interruptFd >= 0) close(m_interruptFd);
  m_interruptFd = -1;
  if (m_lockFd >= 0) close(m_lockFd);
  m_lockFd = -1;
}

}  // namespace platform
