/*
 * Replaces whole files through ReplaceFileContents and checks the contents, the permissions and
 * the number of folder entries afterwards, the last to catch temporaries left behind. Refused
 * calls must leave the old file or folder as it was. Links are followed unless the options refuse
 * them, and two threads writing one path must end with the text of one of them.
 */
#include "platform/files/ReplaceFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "platform/base/WinError.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::TempDir;
using platform::ReplaceFileContents;
using platform::ReplaceOptions;

// Gives the permission bits with set-id and sticky bits, or -1 when stat fails, which equals no
// expected mode.
int ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

size_t EntriesIn(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(ReplaceFile, PermissionsOfNewAndReplacedFiles) {
  TempDir dir;
  // The umask belongs to the process, so it is fixed for the table and put back after it. With 022
  // a new file gets 0666 less 022, which is 0644.
  const mode_t oldMask = ::umask(022);
  struct Case {
    const char* what;
    int existingMode;  // -1: no file yet
    int optionMode;
    int expected;
  } cases[] = {
      {"a new file gets 0666 less the umask", -1, -1, 0644},
      {"a replaced file keeps its permissions", 0600, -1, 0600},
      {"an explicit mode wins over the old one", 0644, 0600, 0600},
  };
  for (const Case& c : cases) {
    // Both modes go into the name in decimal, as f-1-1, f384-1 and f420384, so each case has its
    // own file and the folder ends with three entries.
    const std::string path = dir.file(std::string("f") + std::to_string(c.existingMode) + std::to_string(c.optionMode));
    if (c.existingMode >= 0) {
      dir.write(fs::path(path).filename(), "old");
      ::chmod(path.c_str(), static_cast<mode_t>(c.existingMode));
    }
    ReplaceOptions options;
    options.mode = c.optionMode;
    ASSERT_TRUE(ReplaceFileContents(path, "new contents", options)) << c.what;
    EXPECT_EQ(TempDir::read(path), "new contents") << c.what;
    EXPECT_EQ(ModeOf(path), c.expected) << c.what;
  }
  ::umask(oldMask);
  EXPECT_EQ(EntriesIn(dir.path()), 3u) << "no temporary file is left behind";
}

TEST(ReplaceFile, FailuresLeaveTheOldFileAndNoTemporary) {
  TempDir dir;
  DWORD error = 0;
  EXPECT_FALSE(ReplaceFileContents(dir.file("missing/a.ini"), "x", {}, &error));
  EXPECT_EQ(error, ERROR_PATH_NOT_FOUND);

  fs::create_directory(dir.path() / "folder");
  EXPECT_FALSE(ReplaceFileContents(dir.file("folder"), "x", {}, &error)) << "a folder is never replaced";
  EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));

  const std::string target = dir.write("target.txt", "kept");
  fs::create_symlink(target, dir.path() / "link.txt");
  ReplaceOptions noLinks;
  noLinks.refuseLinks = true;
  EXPECT_FALSE(ReplaceFileContents(dir.file("link.txt"), "x", noLinks, &error));
  EXPECT_EQ(error, ERROR_ACCESS_DENIED);
  EXPECT_EQ(TempDir::read(target), "kept");
  // The three entries are the folder, the target and the link; a fourth would be a leftover
  // temporary.
  EXPECT_EQ(EntriesIn(dir.path()), 3u);
}

TEST(ReplaceFile, ALinkedFileIsReplacedWhereTheLinkLeads) {
  TempDir dir;
  const std::string target = dir.write("target.txt", "old");
  fs::create_symlink(target, dir.path() / "link.txt");
  ASSERT_TRUE(ReplaceFileContents(dir.file("link.txt"), "new"));
  // The link itself must survive: a rename onto its own name would put a plain file there and
  // leave the target old.
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link.txt"));
  EXPECT_EQ(TempDir::read(target), "new");
}

TEST(ReplaceFile, WritersAtOnceNeverLeaveAMixedFile) {
  TempDir dir;
  const std::string path = dir.file("shared.ini");
  // The texts differ in length as well as in letter, so a file cut short or overwritten in part
  // equals neither.
  const std::string a(64 * 1024, 'a'), b(96 * 1024, 'b');
  std::vector<std::thread> writers;
  for (const std::string* text : {&a, &b})
    writers.emplace_back([&, text] {
      for (int i = 0; i < 50; ++i) EXPECT_TRUE(ReplaceFileContents(path, *text));
    });
  for (auto& w : writers) w.join();
  const std::string result = TempDir::read(path);
  EXPECT_TRUE(result == a || result == b);
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

}  // namespace
