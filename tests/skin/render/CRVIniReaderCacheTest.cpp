// The process-wide cache of parsed skin ini files over generated files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ini/CRVIniFileReader.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/TestClock.h"
#include "skin/render/CRVIniReaderCache.h"
#include "tests/support/TempDir.h"

namespace {

// Exercises the process-wide cache of ini readers through its free functions: hits, eviction by
// age, locks, reloads and the answers given when no cache exists. The fixture installs a clock the
// tests control, creates the cache and sets its limit to the minimum, then undoes this in reverse
// order. Tests write files to a temporary directory and fetch them through a helper that moves the
// clock first, so lookups have distinct times. The last test runs without the fixture and needs
// the cache to be gone by then.
class CRVIniReaderCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Clock::Install(&clock_);
    // Creation follows the clock's installation and destruction comes before its removal, so the
    // cache lives entirely under the test clock.
    ASSERT_TRUE(CreateIniReaderCache());
    ASSERT_TRUE(SetIniReaderCacheLimit(CRVIniReaderCache::kMinimumLimit));
  }
  void TearDown() override {
    DestroyIniReaderCache();
    platform::Clock::Install(nullptr);
  }

  // A skin file of `keys` keys with long values, in drive form.
  std::string MakeFile(const std::string& name, int keys, const std::string& marker = "first") {
    std::string text = "[general]\nmarker=" + marker + "\n[looks]\n";
    for (int i = 0; i < keys; ++i) text += "key" + std::to_string(i) + "=" + std::string(100, 'v') + "\n";
    return platform::ToDrivePath(dir_.write(name, text));
  }

  // Moves the clock by one millisecond before the lookup, so two uses in a row differ in age and
  // the eviction order is defined.
  CRVIniFileReader* Get(const std::string& path, bool reload = false) {
    clock_.AdvanceMilliseconds(1);
    return GetCachedIniReader(path.c_str(), reload);
  }

  static std::string Marker(CRVIniFileReader* reader) {
    std::string value;
    reader->GetValue("general", "marker", value);
    return value;
  }

  platform::TestClock clock_{1000};
  lumira::test::TempDir dir_;
};

TEST_F(CRVIniReaderCacheTest, TheLimitHasAFloor) {
  EXPECT_FALSE(SetIniReaderCacheLimit(100000));
  // One byte below the floor is refused, and the limit set in SetUp stays in force.
  EXPECT_FALSE(SetIniReaderCacheLimit(CRVIniReaderCache::kMinimumLimit - 1));
  EXPECT_EQ(GetIniReaderCache()->GetLimit(), 524288u);
  EXPECT_TRUE(SetIniReaderCacheLimit(600000));
  EXPECT_EQ(GetIniReaderCache()->GetLimit(), 600000u);
}

TEST_F(CRVIniReaderCacheTest, PathsAreComparedIgnoringCase) {
  const std::string path = MakeFile("Dialog.ini", 3);
  CRVIniFileReader* reader = Get(path);
  ASSERT_NE(reader, nullptr);
  std::string other = path;
  // Swaps the case of every ASCII letter, for example 'a' (97) to 'A' (65), so the drive letter
  // and directories differ in spelling too.
  for (char& c : other) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c >= 'A' && c <= 'Z' ? c + 32 : c);
  EXPECT_EQ(Get(other), reader);
  EXPECT_EQ(GetIniReaderCache()->GetCount(), 1u);
  EXPECT_EQ(Get(platform::ToDrivePath(dir_.file("missing.ini"))), nullptr);
  EXPECT_EQ(GetIniReaderCache()->GetCount(), 1u) << "a file that cannot be loaded is not cached";
}

TEST_F(CRVIniReaderCacheTest, TheOldestUnlockedReadersGoFirst) {
  std::vector<std::string> paths;
  // A line takes 106 to 109 bytes, so each file holds about 217,000 bytes of text and three of
  // them come to more than the 524288 limit.
  for (int i = 0; i < 8; ++i) paths.push_back(MakeFile("f" + std::to_string(i) + ".ini", 2000));
  CRVIniReaderCache& cache = *GetIniReaderCache();

  ASSERT_NE(Get(paths[0]), nullptr);
  CRVIniFileReader* locked = Get(paths[1]);
  ASSERT_TRUE(LockCachedIniReader(locked, true));
  ASSERT_NE(Get(paths[2]), nullptr);
  ASSERT_NE(Get(paths[3]), nullptr);
  ASSERT_NE(Get(paths[0]), nullptr) << "used again: now younger than 2 and 3";
  ASSERT_GT(static_cast<unsigned>(locked->GetMemoryEstimate()) * 3, cache.GetLimit())
      << "the files must be large enough for the cache to evict";

  // Every unlocked survivor is younger than every evicted reader, the
  // reader just loaded and the locked one always stay.
  const std::vector<int> order{2, 3, 0};
  // Unlocked files from oldest to youngest use. File 0 stands last because it was fetched again,
  // and file 1 is left out because its lock exempts it.
  std::vector<int> useOrder = order;
  for (int i = 4; i < 8; ++i) {
    ASSERT_NE(Get(paths[static_cast<size_t>(i)]), nullptr);
    useOrder.push_back(i);
    EXPECT_NE(cache.Peek(paths[static_cast<size_t>(i)].c_str()), nullptr) << "the newest reader stays";
    EXPECT_EQ(cache.Peek(paths[1].c_str()), locked) << "the locked reader stays";
    bool evictedSeen = false;
    // Walks from youngest to oldest. Once one file is missing, the older ones must be missing too:
    // if 5 and 4 are present and 0 is gone, 3 and 2 must be gone. Peek does the looking, since Get
    // would load an evicted file again.
    for (auto it = useOrder.rbegin(); it != useOrder.rend(); ++it) {
      const bool present = cache.Peek(paths[static_cast<size_t>(*it)].c_str()) != nullptr;
      if (!present) evictedSeen = true;
      EXPECT_FALSE(present && evictedSeen) << "file " << *it << " survived a younger evicted one";
    }
  }
  EXPECT_EQ(cache.Peek(paths[2].c_str()), nullptr) << "the oldest unlocked reader went first";
  EXPECT_NE(cache.Peek(paths[7].c_str()), nullptr);
  EXPECT_LT(cache.GetCount(), 8u);

  // A cache of locked readers stays above any target; a single entry is
  // never trimmed.
  for (int i = 0; i < 8; ++i)
    LockCachedIniReader(cache.Peek(paths[static_cast<size_t>(i)].c_str()), true);
  const size_t before = cache.GetCount();
  // The answer is true although nothing could be removed, because every remaining entry is locked.
  EXPECT_TRUE(TrimIniReaderCache(0));
  EXPECT_EQ(cache.GetCount(), before);
  // Clearing drops locked readers as well, so pointers such as locked must not be used after this.
  ClearIniReaderCache();
  ASSERT_NE(Get(paths[0]), nullptr);
  EXPECT_FALSE(TrimIniReaderCache(0));
  EXPECT_EQ(cache.GetCount(), 1u);
}

TEST_F(CRVIniReaderCacheTest, ReloadingALockedReaderKeepsTheHoldersPointer) {
  const std::string path = MakeFile("templates.ini", 3, "first");
  CRVIniFileReader* held = Get(path);
  ASSERT_NE(held, nullptr);
  ASSERT_TRUE(LockCachedIniReader(held, true));
  // Writes new content to the same path. The cached reader keeps the old content until a reload is
  // asked for.
  MakeFile("templates.ini", 3, "second");
  // The same address comes back, so the reload works in place and a lock holder needs no new
  // pointer.
  EXPECT_EQ(Get(path, true), held);
  EXPECT_EQ(Marker(held), "second") << "the holder sees the new content";

  std::filesystem::remove(dir_.file("templates.ini"));
  EXPECT_EQ(Get(path, true), nullptr) << "a file gone cannot be reloaded";
  EXPECT_EQ(Marker(held), "second") << "and the held content stays";
  EXPECT_EQ(GetIniReaderCache()->Peek(path.c_str()), held);

  const std::string loose = MakeFile("loose.ini", 3, "first");
  ASSERT_NE(Get(loose), nullptr);
  MakeFile("loose.ini", 3, "second");
  // Without a lock the old reader may be discarded, so the test keeps no pointer from the first
  // lookup.
  CRVIniFileReader* fresh = Get(loose, true);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(Marker(fresh), "second") << "an unlocked reader is replaced";
  // One entry is the templates file, which survived its failed reload, and the other is the loose
  // file, whose replacement added no second entry.
  EXPECT_EQ(GetIniReaderCache()->GetCount(), 2u);
}

TEST(CRVIniReaderCacheWithoutCacheTest, AMissingCacheHoldsNothing) {
  ASSERT_EQ(GetIniReaderCache(), nullptr);
  EXPECT_EQ(GetCachedIniReader("C:\\x.ini", false), nullptr);
  EXPECT_EQ(GetIniReaderCacheSize(), 0xFFFFFFFFu);
  // With a cache this limit would be accepted, so the refusal comes from the cache being absent.
  EXPECT_FALSE(SetIniReaderCacheLimit(600000));
  EXPECT_FALSE(TrimIniReaderCache(0));
  EXPECT_FALSE(LockCachedIniReader(nullptr, true));
}

}  // namespace
