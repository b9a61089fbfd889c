// The locked cache file keeps processes and threads from stepping on each
// other's writes, writes back only what changed, and sees what others wrote.
#include "thumbs/thumbnail/CLockedWriteThroughCacheFile.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "files/cache/CFileRelatedCacheObject.h"
#include "platform/base/CFileException.h"
#include "platform/base/CString.h"
#include "platform/base/WinError.h"
#include "platform/files/FileChangeStamp.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/TestClock.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitUntil.h"
#include "thumbs/thumbnail/CLockedWriteThroughCacheFileFactory.h"

namespace {

using lumira::test::TempDir;

class LockedCacheFileTest : public testing::Test {
 protected:
  std::string Make(const std::string& content) {
    // The Linux path is kept so that tests can read the disk directly, past the cache file; the
    // caller gets the drive path that the cache file opens.
    linuxPath = dir.write("cache.dat", content);
    return platform::ToDrivePath(linuxPath);
  }
  // Waits until the file's times lie behind the file system's clock tick, so
  // that an unchanged file is recognised as unchanged.
  void WaitForSettledFile() {
    // The stamp is read anew on every poll, so a failed read counts as not settled yet and is
    // tried again.
    ASSERT_TRUE(lumira::test::WaitUntil([&] {
      platform::FileChangeStamp stamp;
      return platform::ReadFileChangeStamp(platform::ToDrivePath(linuxPath).c_str(), stamp) &&
             platform::IsSettled(stamp);
    }));
  }

  TempDir dir;
  std::string linuxPath;
};

// Runs `lock` while the test clock races ahead; true when it threw the lock
// violation.
bool ThrowsLockViolationOnTheTestClock(const std::function<void()>& lock) {
  // lock() blocks the calling thread, so a second thread has to move the time. The clock is a
  // local that both the ticker and the installed pointer refer to: the ticker must be joined and
  // the clock uninstalled before this function returns.
  platform::TestClock clock(1000);
  platform::Clock::Install(&clock);
  std::atomic<bool> done{false};
  std::thread ticker([&] {
    while (!done) {
      clock.AdvanceMilliseconds(500);
      std::this_thread::yield();
    }
  });
  bool violation = false;
  try {
    lock();
  } catch (CFileException* error) {
    // Both the cause and the system error must match; a file exception of another kind makes the
    // function answer false.
    violation = error->m_cause == CFileException::lockViolation && error->m_lOsError == ERROR_LOCK_VIOLATION;
    // The exception is thrown by pointer, so whoever catches it has to delete it, after the last
    // use of its fields.
    error->Delete();
  }
  done = true;
  ticker.join();
  platform::Clock::Install(nullptr);
  return violation;
}

TEST(LockedCacheFileMutexName, FollowsThePathOrOverwritesItsStart) {
  // Backslashes have a special meaning in Windows object names, so they become tildes. The 17
  // characters of the path and the suffix of 14 give a name of 31.
  EXPECT_EQ(CLockedWriteThroughCacheFile::MutexName("C:\\Pics\\cache.dat"), "C:~Pics~cache.datRAZUZIV_IZUVO_");
  std::string longPath = "C:\\";
  while (longPath.size() < 250) longPath += "folder\\";
  // The loop passes 248 and stops at 255 characters, as it adds 7 at a time; the cut makes the
  // path exactly 250 long.
  longPath.resize(250);
  // Appending 14 characters to 250 would give 264, more than MAX_PATH. The marker therefore
  // replaces the first 14 characters, and the name stays 250 long and keeps the end of the path,
  // where the file name stands.
  std::string expected = "RAZUZIV_IZUVO_" + longPath.substr(14);
  for (char& c : expected)
    if (c == '\\') c = '~';
  EXPECT_EQ(CLockedWriteThroughCacheFile::MutexName(longPath), expected);
}

TEST_F(LockedCacheFileTest, WritesUnderOneLockGoBackAsOneRange) {
  const std::string path = Make(std::string(200, '.'));
  CLockedWriteThroughCacheFile file(1000);
  ASSERT_EQ(file.OpenExclusive(path.c_str()), CFileRelatedCacheFile::OpenResult::Opened);
  // The later offset is written first, so the changed span has to grow downwards too. Together the
  // writes cover bytes 50 to 109, including 45 untouched bytes between them that must come back as
  // dots.
  file.WriteAt(100, "0123456789", 10);
  file.WriteAt(50, "abcde", 5);
  // No Lock call came before: WriteAt takes the write lock itself and keeps it until Release.
  EXPECT_EQ(file.GetLockState(), CLockedWriteThroughCacheFile::WriteLocked);
  EXPECT_EQ(TempDir::read(linuxPath), std::string(200, '.')) << "nothing reaches the disk before the release";
  EXPECT_TRUE(file.Release());
  EXPECT_EQ(TempDir::read(linuxPath),
            std::string(50, '.') + "abcde" + std::string(45, '.') + "0123456789" + std::string(90, '.'));
  file.Close();
}

TEST_F(LockedCacheFileTest, ShorteningClipsWhatIsWrittenBack) {
  const std::string path = Make(std::string(40, '.'));
  CLockedWriteThroughCacheFile file(1000);
  ASSERT_EQ(file.OpenExclusive(path.c_str()), CFileRelatedCacheFile::OpenResult::Opened);
  file.WriteAt(10, "0123456789", 10);
  // The write to bytes 10 to 19 is still pending here. Cutting at 16 leaves bytes 10 to 15 of it,
  // so "012345" is written and the file must not grow back to 20 bytes.
  file.SetLength(16);
  EXPECT_EQ(file.GetLength(), 16u);
  file.Release();
  EXPECT_EQ(TempDir::read(linuxPath), std::string(10, '.') + "012345");
  file.Close();
}

TEST_F(LockedCacheFileTest, ReloadsOnlyWhenAnotherChangedTheFile) {
  const std::string path = Make("original");
  // A file changed within the current clock tick could change again without a new time, so it
  // cannot be taken as unchanged. Without this wait the first half of the test could see a reload.
  WaitForSettledFile();
  CLockedWriteThroughCacheFile file(1000);
  ASSERT_EQ(file.OpenReadOnly(path.c_str()), CFileRelatedCacheFile::OpenResult::Opened);
  char buffer[8];
  file.ReadAt(0, buffer, 8);
  file.Release();
  // The first read had to load the file; clearing the flag here makes it speak for the second read
  // alone.
  file.ClearReloaded();
  file.ReadAt(0, buffer, 8);
  file.Release();
  EXPECT_FALSE(file.WasReloaded()) << "nothing changed on disk";

  // The new content has 8 bytes like the old, so the size cannot give the change away.
  dir.write("cache.dat", "replaced");
  file.ReadAt(0, buffer, 8);
  file.Release();
  EXPECT_TRUE(file.WasReloaded()) << "same size, changed at once";
  EXPECT_EQ(std::string(buffer, 8), "replaced");
  file.Close();
}

TEST_F(LockedCacheFileTest, AHeldRangeEndsInALockViolationAfterTheTimeout) {
  const std::string path = Make("data");
  // Two objects in one process stand in for two users. Both exclusive opens succeed, so it is Lock
  // that keeps them apart, not the open.
  CLockedWriteThroughCacheFile writer(20000), other(20000);
  ASSERT_EQ(writer.OpenExclusive(path.c_str()), CFileRelatedCacheFile::OpenResult::Opened);
  ASSERT_EQ(other.OpenExclusive(path.c_str()), CFileRelatedCacheFile::OpenResult::Opened);
  ASSERT_EQ(writer.Lock(TRUE), 0);
  EXPECT_TRUE(ThrowsLockViolationOnTheTestClock([&] { other.Lock(FALSE); }));
  writer.Release();
  // The same object tries again after its failed attempt, which shows that the timeout left it
  // usable.
  EXPECT_EQ(other.Lock(FALSE), 0) << "free once the writer let go";
  other.Release();
  CLockedWriteThroughCacheFile closed(20000);
  // A file that was not opened answers -1 instead of throwing.
  EXPECT_EQ(closed.Lock(FALSE), -1);
}

// A second process that holds the file keeps this one out until the
// timeout; once it ends, this process gets in.
TEST_F(LockedCacheFileTest, AnotherProcessHoldingTheFileTimesOut) {
  const std::string path = Make("data");
  // One pipe tells the parent that the lock is held, the other tells the child that it may end.
  int toParent[2], toChild[2];
  ASSERT_EQ(pipe(toParent), 0);
  ASSERT_EQ(pipe(toChild), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CLockedWriteThroughCacheFile holder(1000);
    const bool ok = holder.OpenExclusive(path.c_str()) == CFileRelatedCacheFile::OpenResult::Opened &&
                    holder.Lock(TRUE) == 0;
    const char answer = ok ? 'y' : 'n';
    (void)!write(toParent[1], &answer, 1);
    // This read blocks, and the child holds its lock for as long as it does.
    char go;
    (void)!read(toChild[0], &go, 1);
    // _exit runs no destructors, so neither Release nor Close is called: the lock goes away
    // because the process ends.
    _exit(0);
  }
  char answer = 0;
  // Waiting for the answer makes sure the child has its lock before the parent tries for one.
  ASSERT_EQ(read(toParent[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');
  CLockedWriteThroughCacheFile file(20000);
  ASSERT_EQ(file.OpenExclusive(path.c_str()), CFileRelatedCacheFile::OpenResult::Opened);
  EXPECT_TRUE(ThrowsLockViolationOnTheTestClock([&] { file.Lock(TRUE); }));
  (void)!write(toChild[1], "g", 1);
  int status = 0;
  // The child may still hold the lock after it was told to go; it is certain to be gone only once
  // the process has been waited for.
  waitpid(child, &status, 0);
  EXPECT_EQ(file.Lock(TRUE), 0);
  file.Close();
  for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) close(fd);
}

// Two processes fill one folder cache at the same time; every object of
// both survives.
TEST_F(LockedCacheFileTest, TwoProcessesShareOneFolderCache) {
  const std::string folder = platform::ToDrivePath(dir.path().string());
  constexpr int kFiles = 25;
  auto fill = [&](const std::string& prefix) {
    // fill runs after the fork, so each process builds its own cache object and they share nothing
    // but the file.
    CFileRelatedCacheObject cache(&CLockedWriteThroughCacheFileFactory::Instance());
    bool ok = true;
    for (int i = 0; i < kFiles; ++i) {
      const std::string name = folder + "\\" + prefix + std::to_string(i) + ".jpg";
      const std::string data = prefix + " thumbnail " + std::to_string(i);
      // The calls stand before ok in the chain, so a failure does not skip the remaining files,
      // yet the final result still remembers it.
      ok = cache.SelectFile(name.c_str()) &&
           cache.WriteObject(1, data.data(), static_cast<DWORD>(data.size()), 0, static_cast<DWORD>(data.size())) &&
           ok;
    }
    return ok;
  };
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // Expectations that fail in the child would not reach the parent's test result, so the outcome
  // travels as the exit code.
  if (child == 0) _exit(fill("child") ? 0 : 1);
  EXPECT_TRUE(fill("parent"));
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  // A new object has nothing in memory from the filling and must find all 50 objects in the file.
  CFileRelatedCacheObject reader(&CLockedWriteThroughCacheFileFactory::Instance());
  for (const std::string prefix : {"child", "parent"}) {
    for (int i = 0; i < kFiles; ++i) {
      const std::string name = folder + "\\" + prefix + std::to_string(i) + ".jpg";
      const std::string expected = prefix + " thumbnail " + std::to_string(i);
      ASSERT_TRUE(reader.SelectFile(name.c_str())) << name;
      // The buffer takes the stored size and is filled with question marks, so a wrong length or
      // bytes left unread show up in the comparison.
      std::string data(reader.GetObjectSize(1), '?');
      ASSERT_TRUE(reader.ReadObject(1, data.data(), static_cast<DWORD>(data.size()), 0)) << name;
      EXPECT_EQ(data, expected);
    }
  }
}

}  // namespace
