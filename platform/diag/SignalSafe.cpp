#include "platform/diag/SignalSafe.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace platform::signal_safe {

int OpenForAppend(const char* path) {
  if (!path || !*path) return -1;
  return ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
}

int OpenForReading(const char* path) {
  if (!path || !*path) return -1;
  // A FIFO would block the report for good.
  return ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

long Read(int fd, void* buffer, size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    return static_cast<long>(n);
  }
}

bool ModifiedTime(int fd, int64_t& seconds) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return false;
  seconds = static_cast<int64_t>(status.st_mtim.tv_sec);
  return true;
}

void Close(int fd) {
  if (fd >= 0) ::close(fd);
}

int64_t Now() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<int64_t>(now.tv_sec);
}

void EndProcess(int code) {
  for (;;) ::syscall(SYS_exit_group, code);
}

void ArmAlarm(unsigned seconds) {
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  ::sigaction(SIGALRM, &plain, nullptr);
  sigset_t alarmOnly;
  sigemptyset(&alarmOnly);
  sigaddset(&alarmOnly, SIGALRM);
  ::pthread_sigmask(SIG_UNBLOCK, &alarmOnly, nullptr);
  ::alarm(seconds);
}

}  // namespace platform::signal_safe
