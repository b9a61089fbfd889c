/*
 * Forks children that run a test's body while the system makes its writes fail, and turns the way
 * each child ended into a result. FillDiskLeaving works in the calling process, so a body given to
 * ExitCodeOnSmallDisk can call it inside the child, where the tmpfs is visible. A child whose body
 * returns leaves through _exit, which skips inherited exit handlers such as the removal of the
 * test home the parent still uses.
 */
#include "tests/support/SmallDisk.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace lumira::test {

int ExitCodeOnSmallDisk(const std::string& linuxFolder, size_t bytes, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    // Mounts made here stay in the child's own namespace and go with it.
    const std::string options = "size=" + std::to_string(bytes);
    // The mounts are made private before the tmpfs is added, or a shared root would pass it on to
    // the parent's namespace.
    if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0 ||
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("lumira-test", linuxFolder.c_str(), "tmpfs", 0, options.c_str()) != 0)
      ::_exit(kCannotArrange);
    ::_exit(body());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

bool FillDiskLeaving(const std::string& linuxFolder, size_t leave) {
  const std::string filler = linuxFolder + "/filler";
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::vector<char> block(4096, 'f');
  bool ok = true;
  for (;;) {
    struct statvfs facts {};
    if (::fstatvfs(fd, &facts) != 0) {
      ok = false;
      break;
    }
    const unsigned long long free = static_cast<unsigned long long>(facts.f_bavail) * facts.f_frsize;
    if (free <= leave) break;
    // With 4096-byte blocks, 8192 bytes free and 5000 to leave, 3192 bytes are written; they take
    // a whole block, 4096 stay free and the loop ends.
    const size_t step = static_cast<size_t>(std::min<unsigned long long>(free - leave, block.size()));
    if (::write(fd, block.data(), step) <= 0) break;
  }
  ::close(fd);
  return ok;
}

bool KilledAfter(std::chrono::microseconds after, const std::function<void()>& body, std::chrono::microseconds* ran) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    body();
    ::_exit(0);
  }
  int status = 0;
  bool ended = false;
  while (!ended && std::chrono::steady_clock::now() - start < after) {
    ended = ::waitpid(child, &status, WNOHANG) == child;
    if (!ended) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (!ended) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  if (ran) *ran = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  // The status decides, not the clock: a child that ended between the last poll and the kill
  // counts as ended by itself.
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace lumira::test
