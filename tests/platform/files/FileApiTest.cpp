/*
 * Checks the Win32-style file calls against real files in a temporary Linux folder. FilesTest
 * turns plain names into drive paths for the calls under test, while TempDir, std::filesystem and
 * POSIX calls prepare the files and inspect the results from the Linux side. The error code is
 * part of the expected behaviour, so GetLastError is read right after the call it belongs to,
 * before another call can overwrite it. Several tests are tables of cases in which each row opens
 * its own file or builds on the rows before it.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/FileChangeStamp.h"
#include "platform/files/Files.h"
#include "tests/support/FolderListings.h"
#include "tests/support/TempDir.h"

namespace {

using platform::ToDrivePath;

// A temporary folder addressed the way the program addresses files.
class FilesTest : public testing::Test {
 protected:
  // An empty name stands for the temporary folder itself; tests append a backslash and a mask to
  // it for searches.
  std::string Win(const std::string& name) const { return ToDrivePath(dir_.file(name)); }
  // Writes from the Linux side, so the setup does not depend on the CreateFile and WriteFile
  // behaviour being tested. The name may include a subfolder, as in "sub/x.jpg".
  std::string Make(const std::string& name, const std::string& content = "data") const {
    dir_.write(name, content);
    return Win(name);
  }
  // Asserts nothing itself, so a test can expect a failure and read the last error straight
  // afterwards. The caller closes a valid handle.
  static HANDLE Open(const std::string& path, DWORD access, DWORD share, DWORD disposition = OPEN_EXISTING) {
    return CreateFile(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  }

  // GoogleTest builds a new fixture object for each test, so names such as a.txt can recur from
  // test to test.
  lumira::test::TempDir dir_;
};

TEST_F(FilesTest, CreationDispositions) {
  struct Case {
    const char* what;
    bool exists;
    DWORD access;
    DWORD disposition;
    bool opens;
    // Checked for successful opens too: CREATE_ALWAYS and OPEN_ALWAYS on an existing file succeed
    // and still report ERROR_ALREADY_EXISTS.
    DWORD error;
    const char* contentAfter;  // null: the file is not there
  } cases[] = {
      {"create new on a free name", false, GENERIC_WRITE, CREATE_NEW, true, ERROR_SUCCESS, ""},
      {"create new on an existing file", true, GENERIC_WRITE, CREATE_NEW, false, ERROR_FILE_EXISTS, "old"},
      {"create always truncates", true, GENERIC_WRITE, CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS, ""},
      {"create always on a free name", false, GENERIC_WRITE, CREATE_ALWAYS, true, ERROR_SUCCESS, ""},
      {"open existing keeps the data", true, GENERIC_READ, OPEN_EXISTING, true, ERROR_SUCCESS, "old"},
      {"open existing on a free name", false, GENERIC_READ, OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, nullptr},
      {"open always on an existing file", true, GENERIC_READ, OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, "old"},
      {"open always on a free name", false, GENERIC_READ, OPEN_ALWAYS, true, ERROR_SUCCESS, ""},
      {"truncate existing", true, GENERIC_WRITE, TRUNCATE_EXISTING, true, ERROR_SUCCESS, ""},
      {"truncate without write access", true, GENERIC_READ, TRUNCATE_EXISTING, false, ERROR_INVALID_PARAMETER, "old"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Each row gets a file of its own (f0, f1, ...), so a truncation in one row cannot affect the
    // next.
    const std::string name = "f" + std::to_string(n++);
    if (c.exists) dir_.write(name, "old");
    // The odd starting value shows that a plain success sets the error to ERROR_SUCCESS instead of
    // leaving the old one in place.
    SetLastError(12345);
    HANDLE h = Open(Win(name), c.access, 0, c.disposition);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
    // Closing comes after the error check, since CloseHandle might change the last error.
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    if (c.contentAfter) {
      EXPECT_EQ(lumira::test::TempDir::read(dir_.file(name)), c.contentAfter) << c.what;
    } else {
      EXPECT_FALSE(std::filesystem::exists(dir_.file(name))) << c.what;
    }
  }
  SetLastError(0);
  // A missing parent folder is told apart from a missing file: ERROR_PATH_NOT_FOUND here,
  // ERROR_FILE_NOT_FOUND in the table above.
  EXPECT_EQ(Open(Win("missing/x"), GENERIC_READ, 0), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(Open(Win(""), GENERIC_READ, 0), INVALID_HANDLE_VALUE) << "a folder without backup semantics";
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(FilesTest, PipesAreNotOpenedAsFiles) {
  ASSERT_EQ(mkfifo(dir_.file("pipe").c_str(), 0600), 0);
  // On Linux a plain blocking open of a FIFO for reading waits for a writer. None ever comes here,
  // so the call has to refuse the pipe up front or the test would hang.
  EXPECT_EQ(Open(Win("pipe"), GENERIC_READ, FILE_SHARE_READ), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(CopyFile(Win("pipe").c_str(), Win("copy").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(FilesTest, ReadWriteSeekAndSize) {
  HANDLE h = Open(Win("a.bin"), GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD done = 0;
  ASSERT_TRUE(WriteFile(h, "hello world", 11, &done, nullptr));
  EXPECT_EQ(done, 11u);
  // The file holds 11 bytes, so five back from the end is 11 - 5 = 6, where "world" begins.
  EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_END), 6u);
  char buffer[16] = {};
  ASSERT_TRUE(ReadFile(h, buffer, sizeof buffer, &done, nullptr));
  EXPECT_EQ(std::string(buffer, done), "world");
  ASSERT_TRUE(ReadFile(h, buffer, sizeof buffer, &done, nullptr)) << "end of file is success";
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
  // SetEndOfFile cuts at the current position, so this seek decides the new size: 5 bytes, leaving
  // "hello".
  EXPECT_EQ(SetFilePointer(h, 5, nullptr, FILE_BEGIN), 5u);
  ASSERT_TRUE(SetEndOfFile(h));
  // Starts nonzero so that the check below proves the call writes the high half even when it is
  // zero.
  DWORD high = 99;
  EXPECT_EQ(GetFileSize(h, &high), 5u);
  EXPECT_EQ(high, 0u);

  // Positions and sizes past 4 GB go through the high part (sparse, so cheap).
  LONG moveHigh = 1;
  // The distance is high * 2^32 + low, here 0x100000000 + 0x40000000 = 0x140000000, or 5 GB.
  // moveHigh is both input and output: it carries the high half in and receives the high half of
  // the new position.
  EXPECT_EQ(SetFilePointer(h, 0x40000000, &moveHigh, FILE_BEGIN), 0x40000000u);
  EXPECT_EQ(moveHigh, 1);
  ASSERT_TRUE(SetEndOfFile(h));
  EXPECT_EQ(GetFileSize(h, &high), 0x40000000u);
  EXPECT_EQ(high, 1u);
  LARGE_INTEGER size{};
  ASSERT_TRUE(GetFileSizeEx(h, &size));
  EXPECT_EQ(size.QuadPart, 0x140000000LL);
  // With no pointer for the high half, the position 0x140000000 cannot be returned, so the call
  // fails rather than giving a shortened value.
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_END), INVALID_SET_FILE_POINTER) << "not expressible in 32 bits";
  EXPECT_TRUE(FlushFileBuffers(h));
  EXPECT_TRUE(CloseHandle(h));
  // No handle is opened in between, so the old value cannot have been given to another file, and
  // each further use must report an invalid handle.
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(ReadFile(h, buffer, 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(FilesTest, AccessIsCheckedPerHandle) {
  const std::string path = Make("a.txt", "abc");
  // Sharing allows writes here, so the refusal below can only come from the access this handle was
  // opened with.
  HANDLE reader = Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  DWORD done = 0;
  EXPECT_FALSE(WriteFile(reader, "x", 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  CloseHandle(reader);
}

TEST_F(FilesTest, FileTimesRoundTrip) {
  const std::string path = Make("t.txt");
  HANDLE h = Open(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // 2004-01-01 00:00:00 UTC in FILETIME ticks.
  const unsigned long long ticks = 127175904000000000ULL;
  // A FILETIME holds the 64-bit tick count as two 32-bit halves: for this value the high half is
  // 29610447 and the low half 2515058688.
  const FILETIME when{static_cast<DWORD>(ticks & 0xFFFFFFFF), static_cast<DWORD>(ticks >> 32)};
  // The null arguments leave the creation and access times alone; only the last-write time is set.
  ASSERT_TRUE(SetFileTime(h, nullptr, nullptr, &when));
  FILETIME write{}, access{};
  ASSERT_TRUE(GetFileTime(h, nullptr, &access, &write));
  EXPECT_EQ(write.dwLowDateTime, when.dwLowDateTime);
  EXPECT_EQ(write.dwHighDateTime, when.dwHighDateTime);
  CloseHandle(h);
  // Reading the time again by path, after the handle is closed, shows that it reached the file
  // itself. The size of 4 is that of Make's default content, "data".
  WIN32_FILE_ATTRIBUTE_DATA data{};
  ASSERT_TRUE(GetFileAttributesEx(path.c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(data.ftLastWriteTime.dwHighDateTime, when.dwHighDateTime);
  EXPECT_EQ(data.nFileSizeLow, 4u);
}

TEST_F(FilesTest, ShareModesWithinTheProcess) {
  constexpr DWORD R = GENERIC_READ, W = GENERIC_WRITE, SR = FILE_SHARE_READ, SW = FILE_SHARE_WRITE,
                  SD = FILE_SHARE_DELETE;
  struct Case {
    const char* what;
    // An open succeeds when the check passes both ways: the first handle must share what the
    // second wants to do, and the second must share what the first already does. In "second may
    // not deny what the first has", the first shares reads, but the second shares only writes
    // while the first is reading, so it is refused. A handle opened with access 0 is left out of
    // the check, so even its share mode of 0 blocks nobody.
    DWORD firstAccess, firstShare, secondAccess, secondShare;
    bool secondOpens;
  } cases[] = {
      {"two readers sharing reads", R, SR, R, SR, true},
      {"reader that shares nothing", R, 0, R, SR | SW, false},
      {"writer needs the first to share writes", R, SR, W, SR, false},
      {"writer allowed by write sharing", R, SR | SW, W, SR, true},
      {"second may not deny what the first has", R, SR | SW, R, SW, false},
      {"attribute-only handles take no part", 0, 0, R, 0, true},
      {"everything shared", R | W, SR | SW | SD, R | W, SR | SW | SD, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string path = Make("s" + std::to_string(n++));
    // Stays open while the second open is tried; closing it earlier would remove the conflict
    // being tested.
    HANDLE first = Open(path, c.firstAccess, c.firstShare);
    ASSERT_NE(first, INVALID_HANDLE_VALUE) << c.what;
    SetLastError(0);
    HANDLE second = Open(path, c.secondAccess, c.secondShare);
    EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.secondOpens) << c.what;
    if (!c.secondOpens) {
      EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION) << c.what;
    }
    if (second != INVALID_HANDLE_VALUE) CloseHandle(second);
    CloseHandle(first);
    // Once the first handle is gone, the file opens again.
    HANDLE again = Open(path, c.secondAccess, c.secondShare);
    EXPECT_NE(again, INVALID_HANDLE_VALUE) << c.what;
    CloseHandle(again);
  }
}

TEST_F(FilesTest, ExclusiveHandleKeepsDataWhenOverwriteIsRefused) {
  const std::string path = Make("keep.txt", "precious");
  HANDLE holder = Open(path, GENERIC_READ, 0);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  // CREATE_ALWAYS empties an existing file, so the sharing check has to come before any
  // truncation. The read of "precious" after the holder closes proves that it did.
  EXPECT_EQ(Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  // Deleting and renaming both need the other handles to share deletion, and this holder shares
  // nothing.
  EXPECT_FALSE(DeleteFile(path.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_FALSE(MoveFile(path.c_str(), Win("moved.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  CloseHandle(holder);
  EXPECT_EQ(lumira::test::TempDir::read(dir_.file("keep.txt")), "precious");
  HANDLE sharing = Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE);
  EXPECT_TRUE(DeleteFile(path.c_str())) << "a handle that shares deletion lets the file go";
  CloseHandle(sharing);
}

// A child process holds the file; the parent sees the conflict until the
// child lets go.
TEST_F(FilesTest, ShareModesAcrossProcesses) {
  const std::string path = Make("x.txt", "0123456789");
  // The two pipes fix the order of events: the child reports once it holds the file, then waits
  // for a byte before it ends. Without them the parent might look too early or too late.
  int toParent[2], toChild[2];
  ASSERT_EQ(pipe(toParent), 0);
  ASSERT_EQ(pipe(toChild), 0);
  // The path and the pipes exist before the fork, so both processes know them. This test has
  // opened no file handle yet, so parent and child do not start with a shared one.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    HANDLE h = Open(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ);
    // The lock is tried only on a valid handle. It starts at offset 2 and is 3 bytes long,
    // covering bytes 2, 3 and 4.
    const char ok = h != INVALID_HANDLE_VALUE && LockFile(h, 2, 0, 3, 0) ? 'y' : 'n';
    (void)!write(toParent[1], &ok, 1);
    char go;
    (void)!read(toChild[0], &go, 1);
    // _exit leaves without running destructors or exit handlers, so the child does not tear down
    // its copy of dir_ or carry on with the test run. The handle is not closed first: the end of
    // the process is what frees the share mode and the lock.
    _exit(0);
  }
  char ok = 0;
  ASSERT_EQ(read(toParent[0], &ok, 1), 1);
  ASSERT_EQ(ok, 'y');

  EXPECT_EQ(Open(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION) << "the child does not share writes";
  HANDLE reader = Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE) << "reads are shared";
  char buffer[8];
  DWORD done = 0;
  EXPECT_TRUE(ReadFile(reader, buffer, 2, &done, nullptr)) << "bytes 0-1 are not locked";
  // The first read moved the position to 2, so this one asks for bytes 2 and 3, which lie inside
  // the locked range.
  EXPECT_FALSE(ReadFile(reader, buffer, 2, &done, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_LOCK_VIOLATION) << "bytes 2-4 are locked by the child";

  (void)!write(toChild[1], "g", 1);
  int status = 0;
  // The byte only tells the child to go; waiting for it guarantees that it has ended and its lock
  // is gone before the next read.
  waitpid(child, &status, 0);
  EXPECT_TRUE(ReadFile(reader, buffer, 2, &done, nullptr));
  CloseHandle(reader);
  // A share mode of 0 tolerates no other reader, so this process's own reader had to be closed
  // first.
  HANDLE writer = Open(path, GENERIC_WRITE, 0);
  EXPECT_NE(writer, INVALID_HANDLE_VALUE) << "free once the child has ended";
  CloseHandle(writer);
  for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) close(fd);
}

// Shared range locks admit each other and readers, and keep out writers and
// exclusive lockers until the last one lets go.
TEST_F(FilesTest, SharedAndExclusiveRangeLocks) {
  const std::string path = Make("ranges.bin", "0123456789");
  // Both handles share reads and writes, so the refusals below come from range locks and not from
  // the share modes.
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
  HANDLE first = Open(path, GENERIC_READ | GENERIC_WRITE, share);
  HANDLE second = Open(path, GENERIC_READ | GENERIC_WRITE, share);
  ASSERT_NE(first, INVALID_HANDLE_VALUE);
  ASSERT_NE(second, INVALID_HANDLE_VALUE);
  // LockFileEx takes the start offset from the OVERLAPPED, which is byte 0 when zeroed. The length
  // of 0x7FFFFFFF goes far beyond the 10 bytes of the file; a lock may cover bytes that do not
  // exist yet.
  OVERLAPPED whole{};
  // Without this flag a conflicting request would wait, and since this same thread holds the other
  // lock, the wait would never end.
  const DWORD now = LOCKFILE_FAIL_IMMEDIATELY;
  ASSERT_TRUE(LockFileEx(first, now, 0, 0x7FFFFFFF, 0, &whole));
  EXPECT_TRUE(LockFileEx(second, now, 0, 0x7FFFFFFF, 0, &whole)) << "shared locks admit each other";
  char buffer[4];
  DWORD done = 0;
  EXPECT_TRUE(ReadFile(second, buffer, 4, &done, nullptr));
  // The second handle gives up its own shared lock first, so the refusals that follow are due to
  // the first handle's lock alone.
  EXPECT_TRUE(UnlockFileEx(second, 0, 0x7FFFFFFF, 0, &whole));
  EXPECT_FALSE(WriteFile(second, "ab", 2, &done, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_LOCK_VIOLATION) << "a shared lock keeps writers out";
  EXPECT_FALSE(LockFileEx(second, now | LOCKFILE_EXCLUSIVE_LOCK, 0, 0x7FFFFFFF, 0, &whole));
  EXPECT_EQ(GetLastError(), ERROR_LOCK_VIOLATION);
  EXPECT_TRUE(UnlockFileEx(first, 0, 0x7FFFFFFF, 0, &whole));
  // The same request that failed above now succeeds, because the last shared lock is gone.
  EXPECT_TRUE(LockFileEx(second, now | LOCKFILE_EXCLUSIVE_LOCK, 0, 0x7FFFFFFF, 0, &whole));
  EXPECT_FALSE(ReadFile(first, buffer, 4, &done, nullptr)) << "an exclusive lock keeps readers out";
  EXPECT_FALSE(LockFileEx(first, now, 0, 0x7FFFFFFF, 0, &whole));
  // Without an OVERLAPPED there is no start offset to unlock from. The first handle also holds no
  // lock at this point.
  EXPECT_FALSE(UnlockFileEx(first, 0, 0x7FFFFFFF, 0, nullptr));
  CloseHandle(first);
  CloseHandle(second);
}

// Every way another program can change a file moves its stamp, also one
// that keeps the size and the last-write time.
TEST_F(FilesTest, ChangeStampSeesEveryRewrite) {
  const std::string path = Make("stamped.bin", "abcd");
  platform::FileChangeStamp before, after;
  ASSERT_TRUE(platform::ReadFileChangeStamp(path.c_str(), before));
  ASSERT_TRUE(platform::ReadFileChangeStamp(path.c_str(), after));
  EXPECT_EQ(before, after) << "nothing happened";

  // The times are taken before the rewrite so that they can be put back afterwards. "wxyz" is as
  // long as "abcd", so neither size nor write time gives the change away. Linux still updates the
  // inode's change time, which utimensat cannot set back.
  struct stat st {};
  ASSERT_EQ(stat(dir_.file("stamped.bin").c_str(), &st), 0);
  dir_.write("stamped.bin", "wxyz");
  const timespec sameTimes[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, dir_.file("stamped.bin").c_str(), sameTimes, 0), 0);
  ASSERT_TRUE(platform::ReadFileChangeStamp(path.c_str(), after));
  EXPECT_NE(before, after) << "same size and write time, new content";

  Make("other.bin", "1234");
  // Keeps the current stamp, because the next read overwrites it. other.bin was created while
  // stamped.bin still existed, so the two have different inodes, and the rename puts the new inode
  // behind the old path.
  platform::FileChangeStamp rewritten = after;
  ASSERT_TRUE(MoveFileEx(Win("other.bin").c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING));
  ASSERT_TRUE(platform::ReadFileChangeStamp(path.c_str(), after));
  EXPECT_NE(rewritten.inode, after.inode) << "replaced by a rename";

  // A failed read must also clear its output: the variable held a valid stamp just before and has
  // to equal a default one now.
  EXPECT_FALSE(platform::ReadFileChangeStamp(Win("missing.bin").c_str(), after));
  EXPECT_EQ(after, platform::FileChangeStamp{});
}

TEST_F(FilesTest, Attributes) {
  Make("plain.txt");
  // Hidden comes from the leading dot of the name; nothing else is set on this file.
  Make(".hidden");
  Make("ro.txt");
  std::filesystem::create_directories(dir_.path() / "folder");
  ASSERT_TRUE(SetFileAttributes(Win("ro.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  struct Case {
    const char* name;
    DWORD attributes;
  } cases[] = {
      {"plain.txt", FILE_ATTRIBUTE_NORMAL},
      {".hidden", FILE_ATTRIBUTE_HIDDEN},
      {"ro.txt", FILE_ATTRIBUTE_READONLY},
      {"folder", FILE_ATTRIBUTE_DIRECTORY},
      {"PLAIN.TXT", FILE_ATTRIBUTE_NORMAL},
      {"missing", INVALID_FILE_ATTRIBUTES},
  };
  // "missing" has to stay the last row, because the check after the loop reads the error left by
  // the last call. The "PLAIN.TXT" row finds plain.txt, so lookup ignores case.
  for (const auto& c : cases) EXPECT_EQ(GetFileAttributes(Win(c.name).c_str()), c.attributes) << c.name;
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetFileAttributes("C:\\"), FILE_ATTRIBUTE_DIRECTORY) << "the root, which has no name of its own";

  EXPECT_EQ(Open(Win("ro.txt"), GENERIC_WRITE, 0), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // On Linux, deleting depends on the folder's permissions, not the file's, so a plain unlink
  // would succeed here. The refusal has to come from the read-only attribute being checked.
  EXPECT_FALSE(DeleteFile(Win("ro.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  ASSERT_TRUE(SetFileAttributes(Win("ro.txt").c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributes(Win("ro.txt").c_str()), FILE_ATTRIBUTE_NORMAL);
  EXPECT_TRUE(DeleteFile(Win("ro.txt").c_str()));
}

// A search for one photo's companions ("IMG_0007.*"), made for every photo
// of a folder, lists the folder once in all, not once a photo; what is
// added or removed meanwhile is still seen.
TEST_F(FilesTest, StemSearchesListTheFolderOnce) {
  constexpr int kPhotos = 2000;
  // Numbers start at 1000, so photo(7) is IMG_1007 and the stems all have four digits, up to
  // IMG_2999.
  const auto photo = [](int i) { return "IMG_" + std::to_string(1000 + i); };
  for (int i = 0; i < kPhotos; ++i) Make(photo(i) + ".jpg", "");
  Make(photo(7) + ".wav", "");
  // Joins the names found with spaces, in the order handed out. No match gives an empty string,
  // and there is then no search handle to close.
  const auto search = [&](const std::string& mask) {
    WIN32_FIND_DATA data{};
    std::string found;
    HANDLE h = FindFirstFile((Win("") + "\\" + mask).c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return found;
    do found += (found.empty() ? "" : " ") + std::string(data.cFileName);
    while (FindNextFile(h, &data));
    FindClose(h);
    return found;
  };
  // This search comes before the counter is set up, so the one listing that is allowed is not
  // counted.
  search("warm-up.*");
  lumira::test::FolderListings listings(dir_.path());
  // Steps through every seventh photo. Only i = 7 has a companion at this point, so "IMG_1007.jpg
  // IMG_1007.wav" is expected there and a single .jpg elsewhere.
  for (int i = 0; i < kPhotos; i += 7) ASSERT_EQ(search(photo(i) + ".*"), photo(i) + ".jpg" + (i == 7 ? " " + photo(i) + ".wav" : ""));
  // The rows run in order and change the folder: the first still needs IMG_1007.wav, which the
  // third removes. The last shows that the whole stem has to match, as "IMG_10.*" finds nothing
  // although many stems begin that way.
  const struct {
    const char* what;
    const char* add;
    const char* remove;
    std::string mask;
    std::string expected;
  } cases[] = {
      {"another case", nullptr, nullptr, "img_1007.*", "IMG_1007.jpg IMG_1007.wav"},
      {"a companion added", "IMG_1008.WAV", nullptr, photo(8) + ".*", "IMG_1008.jpg IMG_1008.WAV"},
      {"a companion removed", nullptr, "IMG_1007.wav", photo(7) + ".*", "IMG_1007.jpg"},
      {"no such stem", nullptr, nullptr, "IMG_10.*", ""},
  };
  for (const auto& c : cases) {
    // Files are added and removed from the Linux side, not through the calls under test, so the
    // search has to notice the change by itself. The count below covers these searches too, so
    // noticing must not cost a new listing.
    if (c.add) Make(c.add, "");
    if (c.remove) std::filesystem::remove(dir_.path() / c.remove);
    EXPECT_EQ(search(c.mask), c.expected) << c.what;
  }
  EXPECT_EQ(listings.Take(), 0) << "a stem search listed the folder";
}

TEST_F(FilesTest, FindFirstFileMasks) {
  for (const char* name : {"a.jpg", "B.JPG", "c.jpeg", "noext", ".hidden", "sub/x.jpg"}) Make(name, "12345");
  // Masks follow Windows habits: "*.*" also takes names without a dot, such as noext and sub,
  // "noext.*" takes noext itself, and letter case is ignored both in matching and in the order of
  // names. "*.jpg" does not take c.jpeg.
  struct Case {
    const char* mask;
    const char* expected;  // names in the order handed out
  } cases[] = {
      {"*.jpg", "a.jpg B.JPG"},
      {"*.*", ". .. .hidden a.jpg B.JPG c.jpeg noext sub"},
      {"*", ". .. .hidden a.jpg B.JPG c.jpeg noext sub"},
      {"?.jpg", "a.jpg B.JPG"},
      {"*.jp?", "a.jpg B.JPG"},
      {"noext.*", "noext"},
      {"NOEXT", "noext"},
      {"sub", "sub"},
      {"*.gif", ""},
  };
  for (const auto& c : cases) {
    WIN32_FIND_DATA data{};
    std::string found;
    HANDLE h = FindFirstFile((Win("") + "\\" + c.mask).c_str(), &data);
    // A mask that matches nothing fails at the first call. The text found then stays empty, so a
    // row that expected names still fails at the comparison below.
    if (h == INVALID_HANDLE_VALUE) {
      EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND) << c.mask;
    } else {
      do {
        found += (found.empty() ? "" : " ") + std::string(data.cFileName);
      } while (FindNextFile(h, &data));
      // Running out of matches ends the loop with its own error code, which is read before
      // FindClose can change it.
      EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
      EXPECT_TRUE(FindClose(h));
    }
    EXPECT_EQ(found, c.expected) << c.mask;
  }

  WIN32_FIND_DATA data{};
  HANDLE h = FindFirstFile((Win("sub") + "\\*.JPG").c_str(), &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // The name comes back without its folder and in the case stored on disk, although the mask was
  // in capitals.
  EXPECT_STREQ(data.cFileName, "x.jpg");
  EXPECT_EQ(data.nFileSizeLow, 5u);
  EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_NORMAL);
  FindClose(h);
  EXPECT_EQ(FindFirstFile((Win("nowhere") + "\\*.*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  // The folder exists but the mask after the backslash is empty, so this counts as a file not
  // found, unlike the missing folder above.
  EXPECT_EQ(FindFirstFile((Win("sub") + "\\").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(FilesTest, CopyFile) {
  const std::string source = Make("src.txt", "source");
  const std::string existing = Make("dst.txt", "old");
  // The last argument, TRUE, means fail if the target exists; the old content must survive the
  // refusal.
  EXPECT_FALSE(CopyFile(source.c_str(), existing.c_str(), TRUE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_EQ(lumira::test::TempDir::read(dir_.file("dst.txt")), "old");
  EXPECT_TRUE(CopyFile(source.c_str(), existing.c_str(), FALSE));
  EXPECT_EQ(lumira::test::TempDir::read(dir_.file("dst.txt")), "source");
  EXPECT_TRUE(CopyFile(source.c_str(), Win("new.txt").c_str(), TRUE));
  EXPECT_EQ(lumira::test::TempDir::read(dir_.file("new.txt")), "source");
  // The copy takes over the source's last-write time; merely writing the data would have left the
  // time of copying.
  EXPECT_EQ(std::filesystem::last_write_time(dir_.file("new.txt")), std::filesystem::last_write_time(dir_.file("src.txt")));
  EXPECT_FALSE(CopyFile(Win("none.txt").c_str(), Win("x.txt").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  size_t entries = 0;
  // Only src.txt, dst.txt and new.txt may remain, so the failed copy to x.txt must not have
  // created its target either.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_.path())) ++entries;
  EXPECT_EQ(entries, 3u) << "no temporary file is left behind";
}

TEST_F(FilesTest, MoveFile) {
  const std::string a = Make("a.txt", "A");
  const std::string b = Make("b.txt", "B");
  // MoveFile does not overwrite; replacing a file takes MoveFileEx with MOVEFILE_REPLACE_EXISTING.
  EXPECT_FALSE(MoveFile(a.c_str(), b.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_TRUE(MoveFileEx(a.c_str(), b.c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(lumira::test::TempDir::read(dir_.file("b.txt")), "A");
  EXPECT_FALSE(std::filesystem::exists(dir_.file("a.txt")));
  // As lookup ignores case, the target name already finds b.txt. The call has to recognise it as
  // the file being moved, or it would refuse with ERROR_ALREADY_EXISTS.
  EXPECT_TRUE(MoveFile(b.c_str(), Win("B.TXT").c_str())) << "a change of case only";
  EXPECT_TRUE(std::filesystem::exists(dir_.file("B.TXT")));
  EXPECT_FALSE(std::filesystem::exists(dir_.file("b.txt")));
  EXPECT_TRUE(MoveFile(Win("B.TXT").c_str(), Win("sub").c_str()) || GetLastError() == ERROR_PATH_NOT_FOUND);
}

TEST_F(FilesTest, MoveAcrossFileSystemsCopies) {
  const std::filesystem::path other = "/dev/shm";
  std::error_code ec;
  if (!std::filesystem::is_directory(other, ec) || access(other.c_str(), W_OK) != 0)
    GTEST_SKIP() << "no second file system to move to";
  struct stat a {}, b {};
  stat(dir_.path().c_str(), &a);
  stat(other.c_str(), &b);
  // The test means something only if the two places are on different devices; on one device the
  // move would be an ordinary rename.
  if (a.st_dev == b.st_dev) GTEST_SKIP() << "/dev/shm is on the same file system";
  const std::string source = Make("far.txt", "far");
  // The process id keeps test runs at the same time apart. The target lies outside dir_, so the
  // test removes it itself at the end.
  const std::string target = ToDrivePath(other.string() + "/lumira-move-" + std::to_string(getpid()));
  // A rename cannot cross file systems, and without MOVEFILE_COPY_ALLOWED the call must fail and
  // leave the source in place, since the next move starts from it.
  EXPECT_FALSE(MoveFileEx(source.c_str(), target.c_str(), 0));
  EXPECT_EQ(GetLastError(), ERROR_NOT_SAME_DEVICE);
  ASSERT_TRUE(MoveFileEx(source.c_str(), target.c_str(), MOVEFILE_COPY_ALLOWED));
  EXPECT_FALSE(std::filesystem::exists(dir_.file("far.txt")));
  std::string linux;
  platform::ToLinuxPath(target, linux);
  EXPECT_EQ(lumira::test::TempDir::read(linux), "far");
  std::filesystem::remove(linux);
}

TEST_F(FilesTest, Folders) {
  const std::string folder = Win("new");
  EXPECT_TRUE(CreateDirectory(folder.c_str(), nullptr));
  EXPECT_FALSE(CreateDirectory(folder.c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // Only the last level is created; the missing parent "a" is an error and is not made along the
  // way.
  EXPECT_FALSE(CreateDirectory(Win("a/b").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  // A private folder is its owner's alone, also under a lenient umask.
  const mode_t umaskBefore = ::umask(0);
  EXPECT_TRUE(CreatePrivateDirectory(Win("own").c_str()));
  ::umask(umaskBefore);
  // The comparison is exact: 0700 and nothing for group or others. With a umask of 0 no bits were
  // masked away, so the call must have asked for this mode itself.
  EXPECT_EQ(std::filesystem::status(dir_.file("own")).permissions(), std::filesystem::perms::owner_all);
  EXPECT_FALSE(CreatePrivateDirectory(Win("own").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  Make("new/file.txt");
  EXPECT_FALSE(RemoveDirectory(folder.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
  // DeleteFile works on files only; a folder gives ERROR_ACCESS_DENIED whether it is empty or not.
  EXPECT_FALSE(DeleteFile(folder.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // Found in spite of the different case. This empties the folder, which is why RemoveDirectory
  // succeeds now after failing above.
  EXPECT_TRUE(DeleteFile(Win("new/FILE.TXT").c_str()));
  EXPECT_TRUE(RemoveDirectory(folder.c_str()));
}

TEST_F(FilesTest, NoDeviceControlOnFilesAndNoVolumeHandles) {
  SetLastError(0);
  EXPECT_EQ(Open("\\\\.\\c:", 0, FILE_SHARE_WRITE), INVALID_HANDLE_VALUE);
  EXPECT_NE(GetLastError(), ERROR_SUCCESS);
  HANDLE file = Open(Make("data.bin"), GENERIC_READ, FILE_SHARE_READ);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  BYTE out[480];
  // Starts at 99 to show that the failing call resets the count to zero.
  DWORD returned = 99;
  EXPECT_FALSE(DeviceIoControl(file, IOCTL_DISK_GET_MEDIA_TYPES, nullptr, 0, out, sizeof out, &returned, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FUNCTION);
  EXPECT_EQ(returned, 0u);
  CloseHandle(file);
  // The same request on the closed handle gives a different error, so the handle is checked before
  // the control code.
  EXPECT_FALSE(DeviceIoControl(file, IOCTL_DISK_GET_MEDIA_TYPES, nullptr, 0, out, sizeof out, &returned, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(FilesTest, NamesAndCurrentFolder) {
  char buffer[MAX_PATH];
  // The current folder belongs to the whole process, so it is saved here and restored below;
  // otherwise later tests would start in this test's temporary folder.
  const std::string previous = platform::CurrentLinuxFolder();
  ASSERT_TRUE(SetCurrentDirectory(Win("").c_str()));
  // On success the length leaves out the terminating null, while the size reported for a buffer
  // that is too small includes it, hence the + 1 in the checks further down.
  EXPECT_EQ(GetCurrentDirectory(MAX_PATH, buffer), Win("").size());
  EXPECT_EQ(std::string(buffer), Win(""));
  LPSTR filePart = nullptr;
  // The name is resolved against the current folder, and "sub\\.." cancels out although no folder
  // called sub exists. filePart points into buffer at the last component.
  const DWORD length = GetFullPathName("sub\\..\\photo.jpg", MAX_PATH, buffer, &filePart);
  EXPECT_EQ(std::string(buffer, length), Win("photo.jpg"));
  ASSERT_NE(filePart, nullptr);
  EXPECT_STREQ(filePart, "photo.jpg");
  EXPECT_EQ(GetFullPathName("photo.jpg", 4, buffer, nullptr), Win("photo.jpg").size() + 1) << "size needed";
  EXPECT_EQ(GetCurrentDirectory(0, nullptr), Win("").size() + 1);
  Make("file.txt");
  EXPECT_FALSE(SetCurrentDirectory(Win("file.txt").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
  // Uses the POSIX call, so restoring the folder does not rely on SetCurrentDirectory, which is
  // under test here.
  EXPECT_EQ(chdir(previous.c_str()), 0);

  ASSERT_GT(GetTempPath(MAX_PATH, buffer), 0u);
  EXPECT_EQ(buffer[strlen(buffer) - 1], '\\');
  char name1[MAX_PATH], name2[MAX_PATH];
  // A number of 0 asks the call to pick a free name and create the file, so the second call has to
  // choose another one.
  const UINT u1 = GetTempFileName(Win("").c_str(), "lumira", 0, name1);
  const UINT u2 = GetTempFileName(Win("").c_str(), "lumira", 0, name2);
  ASSERT_NE(u1, 0u);
  ASSERT_NE(u2, 0u);
  EXPECT_STRNE(name1, name2);
  EXPECT_NE(GetFileAttributes(name1), INVALID_FILE_ATTRIBUTES) << "the name is reserved by a new file";
  EXPECT_NE(std::string(name1).find("\\lum"), std::string::npos) << "three characters of the prefix";
  // A given number is used as it stands, in hexadecimal: "ab" and 0x1F make ab1F.TMP, and the same
  // number is returned.
  EXPECT_EQ(GetTempFileName(Win("").c_str(), "ab", 0x1F, name1), 0x1Fu);
  EXPECT_EQ(std::string(name1), Win("ab1F.TMP"));
}

}  // namespace

// A folder's whole file system is flushed at once; a place that is no
// folder is refused.
TEST_F(FilesTest, FlushingAFoldersVolume) {
  std::filesystem::create_directories(dir_.file("batch"));
  Make("batch/a.jpg", "photo");
  // A trailing backslash is accepted, but a file is refused even though it lies on the same volume
  // as its folder, as are a missing place and an empty one.
  const struct {
    std::string place;
    bool flushed;
  } cases[] = {
      {Win("batch"), true},
      {Win("batch") + "\\", true},
      {Win("batch/a.jpg"), false},
      {Win("missing"), false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FlushVolumeOfFolder(c.place.c_str()) != FALSE, c.flushed) << c.place;
}
