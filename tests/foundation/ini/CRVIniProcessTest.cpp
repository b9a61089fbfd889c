// Settings files shared with other processes: a save killed half-way never
// leaves a broken file, and two processes writing one file keep each
// other's keys.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "foundation/ini/CRVIniFile.h"
#include "foundation/ini/CRVIniFileReader.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/Synch.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;

// Each generation changes this many keys plus "end", so a file mixed from two saves would hold
// unequal numbers.
constexpr int kKeys = 200;

// The class takes the drive form; directory listings and raw reads use the Linux form.
std::string DriveForm(const std::string& linuxPath) { return platform::ToDrivePath(linuxPath); }

std::string KeyName(int i) { return "key" + std::to_string(i); }

// Names only, in a sorted set, so a test can compare the whole folder at once and notice any
// leftover.
std::set<std::string> FilesIn(const TempDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.insert(entry.path().filename());
  return names;
}

// Rewrites every key with one generation number after another, saving each.
[[noreturn]] void RewriteForever(const std::string& path) {
  CRVIniFile file;
  // Runs in a forked child, where a normal return would go on with the parent's test. _exit also
  // skips destructors, so the child cannot delete the temporary folder that the parent still uses.
  if (!file.CRVIniFileOpen(path.c_str())) _exit(2);
  for (int generation = 1;; ++generation) {
    for (int i = 0; i < kKeys; ++i) file.WriteInt("data", KeyName(i).c_str(), generation);
    file.WriteInt("data", "end", generation);
    file.Flush();
  }
}

// The file is always in one of two states, the old generation or the new one. Children are killed
// at varying moments of an endless series of saves, and after each kill the file must be complete
// and of one generation.
TEST(CRVIniProcesses, KillingASaveNeverLeavesAPartialFile) {
  TempDir dir;
  const std::string linuxPath = dir.file("kill.ini");
  const std::string path = DriveForm(linuxPath);
  {
    CRVIniFile file;
    ASSERT_TRUE(file.CRVIniFileOpen(path.c_str()));
    // Generation 0 is on disk before the first child starts, so a child killed before its first
    // save still leaves a file that passes.
    for (int i = 0; i < kKeys; ++i) file.WriteInt("data", KeyName(i).c_str(), 0);
    file.WriteInt("data", "end", 0);
    ASSERT_TRUE(file.Flush());
  }
  CRVIniFile::FlushAll(true);
  // The fixed seed repeats the series of delays, though where a kill lands still depends on
  // scheduling.
  std::mt19937 random(20261216);
  for (int attempt = 0; attempt < 200; ++attempt) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) RewriteForever(path);
    // Waits between 500 and 4499 microseconds.
    usleep(500 + random() % 4000);
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child has really ended, so nothing writes to the file while it is read
    // below.
    waitpid(child, &status, 0);
    const std::string text = TempDir::read(linuxPath);
    ASSERT_FALSE(text.empty()) << "attempt " << attempt;
    ASSERT_EQ(text.substr(text.size() - 2), "\r\n") << "attempt " << attempt;
    // Parses exactly the bytes just read, without going through a settings handle of this process.
    CRVIniFileReader reader;
    ASSERT_TRUE(reader.LoadFromText(text.c_str(), static_cast<int>(text.size())));
    // The default -1 is below every generation, so a missing "end" fails the next check.
    const int generation = reader.GetInt("data", "end", -1);
    ASSERT_GE(generation, 0) << "attempt " << attempt;
    for (int i = 0; i < kKeys; ++i)
      ASSERT_EQ(reader.GetInt("data", KeyName(i).c_str(), -1), generation) << "attempt " << attempt << " key " << i;
  }
  // What the killed saves left behind goes with the next save that ends.
  CRVIniFile file;
  ASSERT_TRUE(file.CRVIniFileOpen(path.c_str()));
  // No generation is negative, so this is certainly a change and there is something to save.
  ASSERT_TRUE(file.WriteInt("data", "end", -1));
  ASSERT_TRUE(file.Flush());
  EXPECT_EQ(FilesIn(dir), std::set<std::string>{"kill.ini"});
}

// Temporary files of saves that were killed before their rename, beside a
// file and beside one that was never saved: reads never see them, the next
// save removes them, and it leaves alone a temporary file that a live save
// still has open and names that only look alike.
TEST(CRVIniProcesses, LeftoversOfKilledSavesAreNeverReadAndGoWithTheNextSave) {
  TempDir dir;
  dir.write("a.ini", "[s]\nk=1\n");
  // A leftover has the file's name, then .~, twelve hex digits and .tmp. The variant in capitals
  // shows that case does not matter; "notes" and the name with thirteen digits do not fit the
  // pattern and must stay.
  dir.write("a.ini.~0123456789ab.tmp", "[s]\r\nk=2\r\nhalf");
  dir.write("A.INI.~00000000cafe.tmp", "[s]\r\nk=3\r\n");
  dir.write("b.ini.~0123456789ab.tmp", "[s]\r\nk=4\r\n");
  dir.write("a.ini.~notes.tmp", "the user's own");
  dir.write("a.ini.~0123456789abc.tmp", "one digit too many");
  const std::string live = dir.write("a.ini.~00000000beef.tmp", "[s]\r\nk=5\r\n");
  // An open handle that shares nothing plays the part of a save still running in another process.
  HANDLE held = CreateFile(DriveForm(live).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  CRVIniFile::FlushAll(true);
  CRVIniFile a, b;
  ASSERT_TRUE(a.CRVIniFileOpen(DriveForm(dir.file("a.ini")).c_str()));
  ASSERT_TRUE(b.CRVIniFileOpen(DriveForm(dir.file("b.ini")).c_str()));
  EXPECT_EQ(a.GetInt("s", "k", 0), 1);
  EXPECT_EQ(b.GetInt("s", "k", 0), 0) << "a file that was never saved opens empty";
  EXPECT_FALSE(b.HasData());
  ASSERT_TRUE(a.WriteInt("s", "n", 1));
  ASSERT_TRUE(a.Flush());
  // Saving a.ini removed its two abandoned files. The held one stays, and so does the one of
  // b.ini, because a save clears only the leftovers of its own file.
  EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"a.ini", "a.ini.~00000000beef.tmp", "a.ini.~notes.tmp",
                                                  "a.ini.~0123456789abc.tmp", "b.ini.~0123456789ab.tmp"}));
  CloseHandle(held);
  // The handle is released now, so this save can take the last leftover as well; n has to change
  // for there to be something to write.
  ASSERT_TRUE(a.WriteInt("s", "n", 2));
  ASSERT_TRUE(a.Flush());
  // A reader saving on its own clears them as well.
  CRVIniFileReader bare;
  ASSERT_TRUE(bare.Load(nullptr));
  bare.SetFilePath(DriveForm(dir.file("b.ini")).c_str());
  ASSERT_TRUE(bare.WriteString("s", "k", "4"));
  ASSERT_TRUE(bare.Save(nullptr));
  EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"a.ini", "b.ini", "a.ini.~notes.tmp", "a.ini.~0123456789abc.tmp"}));
  // The values 2, 3 and 5 from the temporary files never got into the content.
  EXPECT_EQ(TempDir::read(dir.file("a.ini")), "[s]\r\nk=1\r\nn=2\r\n");
}

// Each child writes a section of its own and the section both share. A save that replaced the file
// with only its own view would lose the other child's keys.
TEST(CRVIniProcesses, TwoProcessesKeepEachOthersKeys) {
  TempDir dir;
  const std::string path = DriveForm(dir.write("shared.ini", "[common]\nstart=1\n"));
  CRVIniFile::FlushAll(true);
  pid_t children[2];
  for (int p = 0; p < 2; ++p) {
    children[p] = fork();
    ASSERT_GE(children[p], 0);
    if (children[p] == 0) {
      // Opened after the fork, so each process has its own handle and not an inherited one.
      CRVIniFile file;
      if (!file.CRVIniFileOpen(path.c_str())) _exit(2);
      bool ok = true;
      for (int i = 0; i < 100; ++i) {
        const std::string key = "p" + std::to_string(p) + "_" + std::to_string(i);
        // The write stands left of && so that it still runs after an earlier failure.
        ok = file.WriteInt(p ? "second" : "first", key.c_str(), i) && ok;
        ok = file.WriteInt("common", key.c_str(), i) && ok;
        // Saves after every tenth key, at i = 9, 19 and so on. The last one falls on i = 99, which
        // matters because _exit runs no destructors that could save the rest.
        if (i % 10 == 9) ok = file.Flush() && ok;
      }
      _exit(ok ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal fails the first half of the condition, one that reported a failed
    // write the second.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  CRVIniFile file;
  ASSERT_TRUE(file.CRVIniFileOpen(path.c_str()));
  EXPECT_EQ(file.GetInt("common", "start", 0), 1);
  for (int p = 0; p < 2; ++p)
    for (int i = 0; i < 100; ++i) {
      const std::string key = "p" + std::to_string(p) + "_" + std::to_string(i);
      EXPECT_EQ(file.GetInt(p ? "second" : "first", key.c_str(), -1), i) << key;
      EXPECT_EQ(file.GetInt("common", key.c_str(), -1), i) << key;
    }
  file.Close();
  CRVIniFile::FlushAll(true);
}

}  // namespace
