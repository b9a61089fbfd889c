/*
 * Asks CheckPathAccess about temporary files, folders and a pipe and compares the grant and the
 * last error with the expected ones. Ask joins the two into one value, which the table and the
 * read-only test both read. The read-only volume needs a mount of its own, so a forked child makes
 * it, judges the answers there and hands back only an exit code, which the parent turns into a
 * pass, a failure or a skip.
 */
#include "platform/files/PathAccess.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/WinError.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;
using platform::ToDrivePath;
namespace fs = std::filesystem;

struct Answer {
  BOOL granted;
  DWORD error;
};

Answer Ask(const std::string& linuxPath, DWORD access) {
  // Preset to a value no row expects, so a refusal that sets no error of its own does not pass
  // with a leftover one.
  SetLastError(0xDEAD);
  const BOOL granted = CheckPathAccess(ToDrivePath(linuxPath).c_str(), access);
  return {granted, granted ? ERROR_SUCCESS : GetLastError()};
}

TEST(CheckPathAccess, Table) {
  TempDir dir;
  const std::string file = dir.write("f.txt", "x");
  const std::string fifo = dir.file("pipe");
  // Opening a pipe for reading normally waits for a writer, so a check that simply opened the path
  // would hang here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string locked = dir.write("locked.txt", "x");
  ::chmod(locked.c_str(), 0400);
  // The super-user passes the permission bits, so the 0400 file is writable for that user and the
  // last row expects a grant instead of a refusal.
  const bool superUser = ::geteuid() == 0;
  struct Case {
    const char* what;
    std::string path;
    DWORD access;
    BOOL granted;
    DWORD error;
  } cases[] = {
      {"own file read and written", file, PATH_ACCESS_READ | PATH_ACCESS_WRITE, TRUE, ERROR_SUCCESS},
      {"own folder written and searched", dir.path().string(), PATH_ACCESS_WRITE | PATH_ACCESS_EXECUTE, TRUE,
       ERROR_SUCCESS},
      {"existence only", file, PATH_ACCESS_EXISTS, TRUE, ERROR_SUCCESS},
      {"a plain file is not executable", file, PATH_ACCESS_EXECUTE, FALSE, ERROR_ACCESS_DENIED},
      {"a pipe is answered without blocking", fifo, PATH_ACCESS_READ | PATH_ACCESS_WRITE, TRUE, ERROR_SUCCESS},
      {"missing file", dir.file("missing.txt"), PATH_ACCESS_READ, FALSE, ERROR_FILE_NOT_FOUND},
      {"missing folder", dir.file("none/missing.txt"), PATH_ACCESS_READ, FALSE, ERROR_PATH_NOT_FOUND},
      {"a file without write permission", locked, PATH_ACCESS_WRITE, superUser, superUser ? ERROR_SUCCESS : ERROR_ACCESS_DENIED},
  };
  for (const auto& c : cases) {
    const Answer answer = Ask(c.path, c.access);
    EXPECT_EQ(answer.granted, c.granted) << c.what;
    EXPECT_EQ(answer.error, c.error) << c.what;
  }
  EXPECT_FALSE(CheckPathAccess(nullptr, PATH_ACCESS_READ));
  EXPECT_FALSE(CheckPathAccess(ToDrivePath(file).c_str(), 8));
  // Reads the error of the call just above, so no other call may come between them.
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST(CheckPathAccess, AskingChangesNothing) {
  TempDir dir;
  const std::string file = dir.write("f.txt", "x");
  // A probe file made and removed again would still move the folder's time, which the entry count
  // at the end cannot show.
  const auto folderTime = fs::last_write_time(dir.path());
  const auto fileTime = fs::last_write_time(file);
  EXPECT_TRUE(CheckPathAccess(ToDrivePath(dir.path().string()).c_str(), PATH_ACCESS_WRITE | PATH_ACCESS_EXECUTE));
  EXPECT_TRUE(CheckPathAccess(ToDrivePath(file).c_str(), PATH_ACCESS_READ | PATH_ACCESS_WRITE));
  EXPECT_EQ(fs::last_write_time(dir.path()), folderTime);
  EXPECT_EQ(fs::last_write_time(file), fileTime);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// Writes `text` to a file of /proc/self, as a user namespace's maps are set.
bool WriteProc(const char* name, const std::string& text) {
  FILE* f = std::fopen(name, "w");
  if (!f) return false;
  const bool ok = std::fputs(text.c_str(), f) >= 0;
  // The text is buffered, so a write the kernel refuses may show only when fclose flushes it.
  // Closing comes first in the condition so that the file is closed even after a failed fputs.
  return std::fclose(f) == 0 && ok;
}

// Exit codes of the child below.
constexpr int kNoNamespace = 77;
constexpr int kAnswersRight = 0;
constexpr int kAnswersWrong = 1;

// In a mount namespace of its own (a user namespace too where the user is
// not the super-user), the child mounts a small file system on `where`,
// fills it, remounts it read-only and asks. Nothing of this is seen outside.
[[noreturn]] void AskOnReadOnlyVolume(const std::string& where) {
  // Both ids are read before unshare, because inside a new user namespace they show as the
  // overflow id until the maps are written.
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  // The pair of namespaces is tried first for every user; a mount namespace alone is the fallback
  // when that is refused.
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
    // An unprivileged process may write gid_map only after setgroups is denied, so this comes
    // first.
    WriteProc("/proc/self/setgroups", "deny");
    if (!WriteProc("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteProc("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      _exit(kNoNamespace);
  } else if (::unshare(CLONE_NEWNS) != 0) {
    _exit(kNoNamespace);
  }
  // Mounts may be shared with the parent namespace; making the whole tree private first keeps the
  // tmpfs from spreading there.
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("lumira-test", where.c_str(), "tmpfs", 0, "size=64k") != 0)
    _exit(kNoNamespace);
  // The file has to exist before the remount, since nothing can be created on the volume
  // afterwards.
  const std::string file = where + "/f.txt";
  if (FILE* f = std::fopen(file.c_str(), "w")) {
    std::fclose(f);
  } else {
    _exit(kNoNamespace);
  }
  if (::mount(nullptr, where.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) _exit(kNoNamespace);
  const Answer fileWrite = Ask(file, PATH_ACCESS_WRITE);
  const Answer folderWrite = Ask(where, PATH_ACCESS_WRITE | PATH_ACCESS_EXECUTE);
  const Answer fileRead = Ask(file, PATH_ACCESS_READ);
  // The granted read shows that the refusals come from the read-only state and not from an
  // unreachable path.
  const bool right = !fileWrite.granted && fileWrite.error == ERROR_WRITE_PROTECT && !folderWrite.granted &&
                     folderWrite.error == ERROR_WRITE_PROTECT && fileRead.granted;
  // _exit runs no destructors and no exit handlers, so the child does not act on the test objects
  // it copied from the parent.
  _exit(right ? kAnswersRight : kAnswersWrong);
}

TEST(CheckPathAccess, ReadOnlyVolumeRefusesWritesForEveryUser) {
  TempDir dir;
  const std::string where = dir.file("volume");
  fs::create_directory(where);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) AskOnReadOnlyVolume(where);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoNamespace) GTEST_SKIP() << "no mount namespace can be made here";
  EXPECT_EQ(WEXITSTATUS(status), kAnswersRight);
}

}  // namespace
