#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/kernel/Kernel.h"

// A release by a thread that does not own a named mutex is refused by
// pthread itself: the mutex is robust and recursive, so the unlock fails with
// EPERM (ERROR_NOT_OWNER) and changes nothing. The thread sanitizer counts the
// unlock before the call is made and reports that refused unlock as an unlock
// of an unlocked mutex. Only that report, from the one helper the tests use to
// make such a release on purpose, is left out; every other release is checked.
extern "C" const char* __tsan_default_suppressions() { return "mutex:ReleaseWithoutOwning\n"; }

namespace {

std::string UniqueName(const char* what) {
  return std::string("Lumira kernel test/") + what + "\\" + std::to_string(getpid());
}

// The one way these tests release a named mutex they do not own (see above).
__attribute__((noinline)) BOOL ReleaseWithoutOwning(HANDLE mutex) { return ReleaseMutex(mutex); }

TEST(NamedMutex, SecondCreateSharesItAndReportsThatItExisted) {
  const std::string name = UniqueName("share");
  HANDLE first = CreateMutex(nullptr, TRUE, name.c_str());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  HANDLE second = CreateMutex(nullptr, TRUE, name.c_str());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  HANDLE opened = OpenMutex(MUTEX_ALL_ACCESS, FALSE, name.c_str());
  ASSERT_NE(opened, nullptr);
  DWORD otherWait = 0;
  std::thread([&] { otherWait = WaitForSingleObject(opened, 20); }).join();
  EXPECT_EQ(otherWait, WAIT_TIMEOUT) << "owned by this thread through the first handle";
  EXPECT_TRUE(ReleaseMutex(second));
  std::thread([&] {
    otherWait = WaitForSingleObject(opened, 1000);
    ReleaseMutex(opened);
  }).join();
  EXPECT_EQ(otherWait, WAIT_OBJECT_0);
  EXPECT_FALSE(ReleaseWithoutOwning(first)) << "no longer owned";
  EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
  for (HANDLE h : {first, second, opened}) CloseHandle(h);
  EXPECT_EQ(OpenMutex(MUTEX_ALL_ACCESS, FALSE, name.c_str()), nullptr) << "removed with its last handle";
}

// Names as long as a path (cache files name their mutex after themselves)
// are accepted, and two that differ only at the end stay two mutexes.
TEST(NamedMutex, LongNamesStayDistinct) {
  const std::string stem = UniqueName("long") + std::string(250, '\\');
  HANDLE a = CreateMutex(nullptr, TRUE, (stem + "a").c_str());
  ASSERT_NE(a, nullptr);
  HANDLE b = CreateMutex(nullptr, FALSE, (stem + "b").c_str());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS) << "not the same mutex as the first";
  DWORD otherWait = WAIT_FAILED;
  std::thread([&] {
    otherWait = WaitForSingleObject(b, 1000);
    ReleaseMutex(b);
  }).join();
  EXPECT_EQ(otherWait, WAIT_OBJECT_0);
  EXPECT_TRUE(ReleaseMutex(a));
  CloseHandle(a);
  CloseHandle(b);
}

TEST(NamedMutex, IsSharedWithAnotherProcess) {
  const std::string name = UniqueName("process");
  HANDLE mutex = CreateMutex(nullptr, TRUE, name.c_str());
  ASSERT_NE(mutex, nullptr);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A fresh open by name, as another instance of the program would do.
    HANDLE own = OpenMutex(MUTEX_ALL_ACCESS, FALSE, name.c_str());
    _exit(own && WaitForSingleObject(own, 50) == WAIT_TIMEOUT ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child saw the mutex held";
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

TEST(NamedMutex, HeldByAKilledProcessIsAbandoned) {
  struct Case {
    const char* what;
    bool kill;
  } cases[] = {{"killed by a signal", true}, {"ended without releasing", false}};
  for (const auto& c : cases) {
    const std::string name = UniqueName(c.kill ? "killed" : "exited");
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      HANDLE own = CreateMutex(nullptr, TRUE, name.c_str());
      char byte = own ? 1 : 0;
      ssize_t written = write(ready[1], &byte, 1);
      (void)written;
      // Ends, still owning the mutex, when the parent closes its end.
      close(go[1]);
      ssize_t got = read(go[0], &byte, 1);
      (void)got;
      _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1) << c.what;
    HANDLE mutex = CreateMutex(nullptr, FALSE, name.c_str());
    ASSERT_NE(mutex, nullptr) << c.what;
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS) << c.what;
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_TIMEOUT) << c.what << ": held while the child lives";
    if (c.kill) kill(child, SIGKILL);
    close(go[1]);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(WaitForSingleObject(mutex, 5000), WAIT_ABANDONED) << c.what;
    EXPECT_TRUE(ReleaseMutex(mutex)) << c.what;
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0) << c.what << ": consistent again";
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    close(ready[0]);
    close(ready[1]);
    close(go[0]);
  }
}

// A program killed while it made the mutex, after sizing its shared block
// and before making the mutex in it, left zeros behind: the next program
// makes the mutex again, so that an owner that dies later is still told.
TEST(NamedMutex, ABlockLeftHalfMadeIsMadeAgain) {
  const std::string name = "LumiraHalfMade" + std::to_string(getpid());
  const std::string shm = "/lumira-" + std::to_string(getuid()) + "-mutex-" + name;
  const int fd = shm_open(shm.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, 1 << 16), 0);  // larger than any block, all zeros
  close(fd);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The block exists, so the mutex is opened, not made: it is taken.
    HANDLE own = CreateMutex(nullptr, FALSE, name.c_str());
    char byte = own && WaitForSingleObject(own, 5000) == WAIT_OBJECT_0 ? 1 : 0;
    ssize_t written = write(ready[1], &byte, 1);
    (void)written;
    pause();
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  HANDLE mutex = CreateMutex(nullptr, FALSE, name.c_str());
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_TIMEOUT) << "held while the child lives";
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(WaitForSingleObject(mutex, 5000), WAIT_ABANDONED) << "the dead owner was not told";
  ReleaseMutex(mutex);
  CloseHandle(mutex);
  close(ready[0]);
  close(ready[1]);
  shm_unlink(shm.c_str());
}

// Abandoned by a thread of this process, then taken by a bounded wait and
// handed on: under the thread sanitizer this is the path it must follow
// through the dead owner without losing the mutex.
TEST(NamedMutex, HeldByAnEndedThreadIsAbandoned) {
  const std::string name = UniqueName("thread");
  HANDLE mutex = CreateMutex(nullptr, FALSE, name.c_str());
  ASSERT_NE(mutex, nullptr);
  std::thread([&] { EXPECT_EQ(WaitForSingleObject(mutex, 1000), WAIT_OBJECT_0); }).join();
  EXPECT_EQ(WaitForSingleObject(mutex, 1000), WAIT_ABANDONED);
  EXPECT_TRUE(ReleaseMutex(mutex));
  DWORD otherWait = 0;
  std::thread([&] {
    otherWait = WaitForSingleObject(mutex, 1000);
    ReleaseMutex(mutex);
  }).join();
  EXPECT_EQ(otherWait, WAIT_OBJECT_0) << "consistent again";
  CloseHandle(mutex);
}

TEST(NamedMutex, WaitAllWithAnEventAndAnAbandonedMutex) {
  const std::string name = UniqueName("waitall");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CreateMutex(nullptr, TRUE, name.c_str());
    _exit(0);
  }
  waitpid(child, nullptr, 0);
  HANDLE mutex = CreateMutex(nullptr, FALSE, name.c_str());
  HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  HANDLE both[] = {event, mutex};
  EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 30), WAIT_TIMEOUT) << "the event is not set";
  SetEvent(event);
  EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 1000), WAIT_ABANDONED_0 + 1);
  ReleaseMutex(mutex);
  CloseHandle(mutex);
  CloseHandle(event);
}

}  // namespace
