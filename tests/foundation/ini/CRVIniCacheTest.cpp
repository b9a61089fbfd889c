#include "foundation/ini/CRVIniCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/files/PathConversion.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/kernel/TestClock.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::TempDir;
namespace fs = std::filesystem;

std::string CachedDriveForm(const std::string& linuxPath) { return platform::ToDrivePath(linuxPath); }

// Earlier tests of the process may have left settings open (the
// configuration manager keeps its two files): resetting the configuration
// lets them go, and the emptied cache leaves, so that the next opening
// makes a new one.
void StartWithANewCache() {
  GetConfigurationManager()->Reset();
  CRVIniFile::FlushAll(true);
}

// One scenario per row: a file on disk, what a handle does, what it sees.
TEST(CRVIniCache, ContentTable) {
  struct Case {
    const char* text;  // null: no file on disk
    const char* section;
    const char* key;
    const char* expected;
    const char* what;
  } cases[] = {
      // Settings files read leading blanks as skin files do.
      {"[s]\n [x]\nk=1\n", "x", "k", "", "a blank before [ stays in the section's name"},
      {"[s]\n [x]\nk=1\n", " x", "k", "1", "the name with its blank finds it"},
      {"[s]\n ;k=1\n\t#j=2\n  //i=3\n", "s", ";k", "", "blanks then ; start a comment"},
      {"[s]\n\t#j=2\n", "s", "#j", "", "blanks then # start a comment"},
      {"[s]\n  //i=3\n", "s", "//i", "", "blanks then // start a comment"},
      {"[s]\nq=\"  x  \"\n", "s", "q", "  x  ", "quotes around blanks are dropped on reading"},
      {"[S]\nK=v\n", "s", "k", "v", "sections and keys without regard to case"},
      {"[s]\r\nk=crlf\r\n", "s", "k", "crlf", "CR LF files"},
      {nullptr, "s", "k", "", "a missing file opens empty"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string linuxPath = c.text ? dir.write("c.ini", c.text) : dir.file("c.ini");
    CRVIniFile file;
    ASSERT_TRUE(file.CRVIniFileOpen(CachedDriveForm(linuxPath).c_str())) << c.what;
    EXPECT_TRUE(file.IsOpen()) << c.what;
    EXPECT_EQ(file.GetString(c.section, c.key, "").str(), c.expected) << c.what;
    file.Close();
    CRVIniFile::FlushAll(true);
    EXPECT_EQ(fs::exists(linuxPath), c.text != nullptr) << "nothing written, nothing created: " << c.what;
  }
}

TEST(CRVIniCache, HandlesOnOnePathShareOneContent) {
  TempDir dir;
  const std::string path = CachedDriveForm(dir.write("shared.ini", "[a]\nx=1\n"));
  CRVIniFile first, second;
  ASSERT_TRUE(first.CRVIniFileOpen(path.c_str()));
  ASSERT_TRUE(second.CRVIniFileOpen(path.c_str()));
  EXPECT_TRUE(first.WriteString("a", "x", "2"));
  EXPECT_EQ(second.GetString("a", "x").str(), "2");
  CRVIniFile copy(second);
  EXPECT_EQ(copy.GetString("a", "x").str(), "2");
  // Memory-only opening of the same path is a content of its own.
  CRVIniFile memory;
  ASSERT_TRUE(memory.CRVIniFileOpen(path.c_str(), CRVIniFile::OPEN_MEMORY_ONLY));
  EXPECT_EQ(memory.GetString("a", "x", "none").str(), "none");
  EXPECT_TRUE(memory.WriteString("a", "x", "3"));
  EXPECT_FALSE(memory.Flush()) << "memory-only contents are never written";
  EXPECT_TRUE(first.Flush());
  EXPECT_EQ(TempDir::read(dir.file("shared.ini")), "[a]\r\nx=2\r\n");
}

TEST(CRVIniCache, OpenFailures) {
  CRVIniFile file;
  EXPECT_FALSE(file.CRVIniFileOpen("relative.ini"));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_FALSE(file.CRVIniFileOpen(""));
  TempDir dir;
  const std::string path = CachedDriveForm(dir.write("x.ini", "[a]\nk=1\n"));
  CRVIniFile::FlushAll(true);
  EXPECT_FALSE(file.CRVIniFileOpen(path.c_str(), CRVIniFile::OPEN_ONLY_IF_CACHED)) << "not cached yet";
  CRVIniFile opener;
  ASSERT_TRUE(opener.CRVIniFileOpen(path.c_str()));
  EXPECT_TRUE(file.CRVIniFileOpen(path.c_str(), CRVIniFile::OPEN_ONLY_IF_CACHED));
  EXPECT_TRUE(file.IsOpen());
}

TEST(CRVIniCache, ReadOnlyFileIsNeverRewritten) {
  TempDir dir;
  const std::string linuxPath = dir.write("ro.ini", "; keep\n[a]\nk=1\n");
  fs::permissions(linuxPath, fs::perms::owner_read | fs::perms::group_read, fs::perm_options::replace);
  {
    CRVIniFile file;
    ASSERT_TRUE(file.CRVIniFileOpen(CachedDriveForm(linuxPath).c_str()));
    EXPECT_EQ(file.GetInt("a", "k", 0), 1);
    const BYTE block[3] = {1, 2, 3};
    LOGFONTA font{};
    font.lfHeight = 12;
    CStringArray lines;
    lines.Add("x=1");
    const std::function<bool(CRVIniFile&)> writes[] = {
        [](CRVIniFile& f) { return f.WriteString("a", "k", "2"); },
        [](CRVIniFile& f) { return f.WriteString("a", "k", nullptr); },
        [](CRVIniFile& f) { return f.WriteString("a", nullptr, nullptr); },
        [](CRVIniFile& f) { return f.WriteInt("a", "n", 2); },
        [](CRVIniFile& f) { return f.WriteUInt("a", "n", 2); },
        [](CRVIniFile& f) { return f.WriteInt64("a", "n", 2); },
        [](CRVIniFile& f) { return f.WriteInt64Hex("a", "n", 2); },
        [](CRVIniFile& f) { return f.WriteDouble("a", "n", 2.0); },
        [&](CRVIniFile& f) { return f.WriteBinary("a", "n", block, sizeof block); },
        [](CRVIniFile& f) { return f.WriteRect("a", "n", RECT{1, 2, 3, 4}); },
        [&](CRVIniFile& f) { return f.WriteFont("a", "n", font); },
        [&](CRVIniFile& f) { return f.WriteSectionLines("a", lines); },
        [](CRVIniFile& f) { return f.WriteSectionFromBuffer("a", "x=1\0"); },
    };
    for (size_t i = 0; i < std::size(writes); ++i) EXPECT_FALSE(writes[i](file)) << "write " << i;
    EXPECT_EQ(file.GetInt("a", "k", 0), 1) << "nothing changed in memory either";
    EXPECT_FALSE(file.Flush());
    EXPECT_FALSE(file.DeleteFile());
  }
  CRVIniFile::FlushAll(true);
  EXPECT_EQ(TempDir::read(linuxPath), "; keep\n[a]\nk=1\n");
}

TEST(CRVIniCache, SaveDropsCommentsAndFoldsBlankLines) {
  TempDir dir;
  const std::string linuxPath = dir.write("c.ini", "; header comment\n[a]\nx=1\n\n\n# note\n[b]\ny=2\n");
  CRVIniFile file;
  ASSERT_TRUE(file.CRVIniFileOpen(CachedDriveForm(linuxPath).c_str()));
  ASSERT_TRUE(file.WriteString("a", "x", "\"  x  \""));
  ASSERT_TRUE(file.Flush());
  EXPECT_EQ(TempDir::read(linuxPath), "[a]\r\nx=\"  x  \"\r\n\r\n[b]\r\ny=2\r\n");
  const CString unquoted = file.GetString("a", "x");
  ASSERT_TRUE(file.WriteString("a", "x", unquoted));
  ASSERT_TRUE(file.Flush());
  file.Close();
  CRVIniFile::FlushAll(true);
  CRVIniFile again;
  ASSERT_TRUE(again.CRVIniFileOpen(CachedDriveForm(linuxPath).c_str()));
  EXPECT_EQ(again.GetString("a", "x").str(), "x") << "unquoted blanks are lost at the next read";
}

TEST(CRVIniCache, IdleContentsLeaveAfterThirtySeconds) {
  StartWithANewCache();
  ASSERT_EQ(CRVIniCache::CachedCount(), 0u);
  platform::TestClock clock(1000000);
  platform::Clock::Install(&clock);
  TempDir dir;
  const std::string a = CachedDriveForm(dir.write("a.ini", "[s]\nk=1\n"));
  const std::string b = CachedDriveForm(dir.write("b.ini", "[s]\nk=1\n"));
  {
    CRVIniFile file;
    ASSERT_TRUE(file.CRVIniFileOpen(a.c_str()));
  }
  EXPECT_EQ(CRVIniCache::CachedCount(), 1u) << "no purge in the cache's first 30 s";
  clock.AdvanceMilliseconds(40000);
  {
    CRVIniFile file;
    ASSERT_TRUE(file.CRVIniFileOpen(b.c_str()));
  }
  EXPECT_EQ(CRVIniCache::CachedCount(), 1u) << "a was idle for 40 s and left; b was just used";
  CRVIniFile probe;
  EXPECT_FALSE(probe.CRVIniFileOpen(a.c_str(), CRVIniFile::OPEN_ONLY_IF_CACHED));
  EXPECT_TRUE(probe.CRVIniFileOpen(b.c_str(), CRVIniFile::OPEN_ONLY_IF_CACHED));
  probe.Close();
  // A kept content outlives idleness until a forced purge.
  {
    CRVIniFile kept;
    ASSERT_TRUE(kept.CRVIniFileOpen(a.c_str(), CRVIniFile::OPEN_KEEP_CACHED));
  }
  clock.AdvanceMilliseconds(40000);
  {
    CRVIniFile other;
    ASSERT_TRUE(other.CRVIniFileOpen(b.c_str()));
  }
  EXPECT_TRUE(probe.CRVIniFileOpen(a.c_str(), CRVIniFile::OPEN_ONLY_IF_CACHED));
  probe.Close();
  CRVIniFile::FlushAll(true);
  EXPECT_EQ(CRVIniCache::CachedCount(), 0u);
  platform::Clock::Install(nullptr);
}

TEST(CRVIniCache, ContentLeavingTheCacheIsSaved) {
  TempDir dir;
  const std::string linuxPath = dir.file("saved.ini");
  {
    CRVIniFile file;
    ASSERT_TRUE(file.CRVIniFileOpen(CachedDriveForm(linuxPath).c_str()));
    EXPECT_TRUE(file.WriteInt("s", "k", 5));
  }
  EXPECT_FALSE(fs::exists(linuxPath)) << "still cached, not yet saved";
  CRVIniFile::FlushAll(true);
  EXPECT_EQ(TempDir::read(linuxPath), "[s]\r\nk=5\r\n");
}

// A content whose file cannot be written when it should leave the cache
// keeps its changes and stays, and is written once that works again.
TEST(CRVIniCache, ContentWhoseSaveFailsStaysWithItsChanges) {
  TempDir dir;
  fs::create_directories(dir.path() / "sub");
  const std::string linuxPath = dir.file("sub/f.ini");
  {
    CRVIniFile file;
    ASSERT_TRUE(file.CRVIniFileOpen(CachedDriveForm(linuxPath).c_str()));
    ASSERT_TRUE(file.WriteInt("s", "k", 7));
  }
  fs::remove_all(dir.path() / "sub");
  CRVIniFile::FlushAll(true);
  CRVIniFile probe;
  ASSERT_TRUE(probe.CRVIniFileOpen(CachedDriveForm(linuxPath).c_str(), CRVIniFile::OPEN_ONLY_IF_CACHED))
      << "still cached after the forced purge";
  EXPECT_EQ(probe.GetInt("s", "k", 0), 7);
  probe.Close();
  fs::create_directories(dir.path() / "sub");
  CRVIniFile::FlushAll(true);
  EXPECT_EQ(TempDir::read(linuxPath), "[s]\r\nk=7\r\n");
  EXPECT_FALSE(probe.CRVIniFileOpen(CachedDriveForm(linuxPath).c_str(), CRVIniFile::OPEN_ONLY_IF_CACHED));
}

// Handles opened and dropped on several threads while another thread keeps
// purging the whole cache: the last handle of a content and the forced purge
// meet at the moment the content leaves, and an opening meets the moment the
// emptied cache is let go. A content must never be touched once gone (the
// sanitizer build reports such a touch), never land in a cache that no one
// else reaches (a second handle would not see the first one's write, and
// the write would never be saved), and a kept content deleted by its handle
// while the purge drops it gives up its keep reference once.
TEST(CRVIniCache, PurgingWhileOtherThreadsOpenAndClose) {
  StartWithANewCache();
  ASSERT_EQ(CRVIniCache::CachedCount(), 0u);
  TempDir dir;
  constexpr int kThreads = 4;
  std::vector<std::string> paths;
  for (int i = 0; i < 3; ++i)
    paths.push_back(CachedDriveForm(dir.write("race" + std::to_string(i) + ".ini", "[s]\nk=1\n")));
  const std::string scratch = CachedDriveForm(dir.file("scratch.ini"));
  std::atomic<bool> stop{false};
  std::atomic<int> failures{0};
  // The round each thread last wrote to each file, or -1.
  std::vector<std::vector<int>> lastWritten(kThreads, std::vector<int>(paths.size(), -1));
  std::vector<std::thread> openers;
  for (int t = 0; t < kThreads; ++t) {
    openers.emplace_back([&, t] {
      const std::string key = "t" + std::to_string(t);
      for (int round = 0; !stop; ++round) {
        const size_t p = static_cast<size_t>(round + t) % paths.size();
        CRVIniFile file;
        const DWORD flags = round % 5 == 0 ? CRVIniFile::OPEN_KEEP_CACHED : 0;
        if (!file.CRVIniFileOpen(paths[p].c_str(), flags) || file.GetInt("s", "k", 0) != 1) ++failures;
        if (round % 3 == 0) {
          if (!file.WriteInt("s", key.c_str(), round)) ++failures;
          lastWritten[static_cast<size_t>(t)][p] = round;
          CRVIniFile second;
          if (!second.CRVIniFileOpen(paths[p].c_str()) || second.GetInt("s", key.c_str(), -1) != round) ++failures;
        }
        if (round % 7 == 0) {
          CRVIniFile kept;
          if (!kept.CRVIniFileOpen(scratch.c_str(), CRVIniFile::OPEN_KEEP_CACHED)) ++failures;
          kept.WriteInt("s", key.c_str(), round);
          if (round % 2) kept.DeleteFile();
        }
      }
    });
  }
  // Saves make a pass slow on a slow disk; a second of passes is enough.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  for (int i = 0; i < 100000 && std::chrono::steady_clock::now() < until; ++i) CRVIniFile::FlushAll(true);
  stop = true;
  for (auto& thread : openers) thread.join();
  EXPECT_EQ(failures.load(), 0);
  CRVIniFile::FlushAll(true);
  EXPECT_EQ(CRVIniCache::CachedCount(), 0u);
  for (size_t p = 0; p < paths.size(); ++p) {
    CRVIniFile file;
    ASSERT_TRUE(file.CRVIniFileOpen(paths[p].c_str()));
    EXPECT_EQ(file.GetInt("s", "k", 0), 1);
    for (int t = 0; t < kThreads; ++t) {
      const std::string key = "t" + std::to_string(t);
      EXPECT_EQ(file.GetInt("s", key.c_str(), -1), lastWritten[static_cast<size_t>(t)][p])
          << "every write was saved: " << key << " in file " << p;
    }
  }
}

}  // namespace
