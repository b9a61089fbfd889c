// The usage counters of the RVC3 cache: each switch of a setting counts
// its new state, and the cache files count their loads, their entries,
// the growth of their index and their compactions.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/usage/CCRMInt.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"
#include "thumbs/rvc3/CRVC3File.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/rvc3/RVC3Usage.h"

namespace {

namespace fs = std::filesystem;
using lumira::test::TempDir;
using RvOSAL::RvPath;
using C = RVC3Counter;

// The indexes run from 0 up to this last enumerator, which makes 15, the length of the name list
// in the first test. A counter added behind RewriteCacheFileUnused stays unseen by Counts() and
// ExpectGains() until this line names the new last one.
constexpr size_t kCounters = static_cast<size_t>(C::RewriteCacheFileUnused) + 1;

// Takes a snapshot by value. The counters are reached through a global function and outlive a
// single test, so the tests compare two snapshots instead of expecting absolute numbers.
std::array<UINT, kCounters> Counts() {
  // A counter flushes when it goes, through the drive map, as the program's
  // counters do; made after the map (as in the program), it goes first.
  static const std::string root = platform::ToDrivePath("/");
  std::array<UINT, kCounters> counts{};
  for (size_t i = 0; i < kCounters; ++i) counts[i] = GetRVC3Counter(static_cast<C>(i)).GetCount();
  return counts;
}

// What each counter gained since `before`; every other counter must stay.
using Gains = std::vector<std::pair<C, UINT>>;

// Takes the second snapshot itself, so the action under test must be finished before the call. A
// counter missing from `gains` is expected to gain 0, which also catches side effects on unrelated
// counters. If a counter is listed twice, the later gain replaces the earlier one.
void ExpectGains(const std::array<UINT, kCounters>& before, const Gains& gains) {
  const std::array<UINT, kCounters> after = Counts();
  for (size_t i = 0; i < kCounters; ++i) {
    UINT expected = 0;
    for (const auto& [counter, gain] : gains)
      if (static_cast<size_t>(counter) == i) expected = gain;
    // The subtraction is unsigned, so the gain stays right even if a counter wraps between the
    // snapshots.
    EXPECT_EQ(after[i] - before[i], expected) << GetRVC3Counter(static_cast<C>(i)).GetName().GetString();
  }
}

TEST(RVC3UsageTest, CountersCarryTheirNamesInTheirCategory) {
  // Same order as the enumerators, since the index is cast to the enum below.
  const char* const names[] = {"State_On",          "State_Off",          "Enabled_SwitchOn",
                               "Enabled_SwitchOff", "Global_SwitchOn",    "Global_SwitchOff",
                               "PathChanged",       "AutoClean_SwitchOn", "AutoClean_SwitchOff",
                               "AutoClean_SizeChange", "AutoClean_SizeValue", "Files_CountCounter",
                               "Files_Sum",         "Intern_IncreaseIndexSize", "Intern_RewriteCacheFile_Unused"};
  static_assert(std::size(names) == kCounters);
  // Called only for its static drive path, which has to exist before the first counter is made;
  // the counts are dropped.
  Counts();
  for (size_t i = 0; i < kCounters; ++i) {
    EXPECT_STREQ(GetRVC3Counter(static_cast<C>(i)).GetName().GetString(), names[i]);
    EXPECT_STREQ(GetCRMCategoryName(GetRVC3Counter(static_cast<C>(i)).GetCategory()), "RVC3");
  }
}

TEST(RVC3UsageTest, EachChangedSettingCountsItsNewState) {
  TempDir dir;
  fs::create_directories(dir.path() / "a");
  fs::create_directories(dir.path() / "b");
  const RvPath a(platform::ToDrivePath((dir.path() / "a").string()).c_str());
  const RvPath b(platform::ToDrivePath((dir.path() / "b").string()).c_str());
  auto manager = std::make_unique<CRVC3Manager>();
  // These calls fix a known start before the first snapshot. Each step below then makes a real
  // change, or deliberately none, whatever the settings were before.
  ASSERT_TRUE(manager->SetEnabled(true));
  ASSERT_TRUE(manager->SetGlobalMode(false));
  ASSERT_TRUE(manager->SetAutoCleanEnabled(true));
  ASSERT_TRUE(manager->SetGlobalCacheDir(a));
  ASSERT_TRUE(manager->SetAutoCleanMaxDirSize(2));
  struct Step {
    const char* what;
    std::function<void(CRVC3Manager&)> change;
    Gains gains;
  };
  // The steps build on each other and can't be reordered freely: "switched off again" gains
  // nothing because the step before it already switched off. The size value counter adds the new
  // limit, not the difference: going from 2 to 7 adds 7, and from 7 to 3 adds 3.
  const Step steps[] = {
      {"switched off", [](CRVC3Manager& m) { m.SetEnabled(false); }, {{C::EnabledSwitchOff, 1}}},
      {"switched off again", [](CRVC3Manager& m) { m.SetEnabled(false); }, {}},
      {"switched on", [](CRVC3Manager& m) { m.SetEnabled(true); }, {{C::EnabledSwitchOn, 1}}},
      {"global mode on", [](CRVC3Manager& m) { m.SetGlobalMode(true); }, {{C::GlobalSwitchOn, 1}}},
      {"global mode off", [](CRVC3Manager& m) { m.SetGlobalMode(false); }, {{C::GlobalSwitchOff, 1}}},
      {"auto clean off", [](CRVC3Manager& m) { m.SetAutoCleanEnabled(false); }, {{C::AutoCleanSwitchOff, 1}}},
      {"auto clean on", [](CRVC3Manager& m) { m.SetAutoCleanEnabled(true); }, {{C::AutoCleanSwitchOn, 1}}},
      {"another folder", [&](CRVC3Manager& m) { m.SetGlobalCacheDir(b); }, {{C::PathChanged, 1}}},
      {"the same folder", [&](CRVC3Manager& m) { m.SetGlobalCacheDir(b); }, {}},
      {"a larger limit", [](CRVC3Manager& m) { m.SetAutoCleanMaxDirSize(7); },
       {{C::AutoCleanSizeChange, 1}, {C::AutoCleanSizeValue, 7}}},
      {"a smaller limit", [](CRVC3Manager& m) { m.SetAutoCleanMaxDirSize(3); },
       {{C::AutoCleanSizeChange, 1}, {C::AutoCleanSizeValue, 3}}},
      {"made with the cache on", [](CRVC3Manager&) { CRVC3Manager made; }, {{C::StateOn, 1}}},
      {"made with the cache off",
       [](CRVC3Manager& m) {
         // The second manager is made while the first has the cache off, and it counts StateOff at
         // its construction. Switching off and on again around it adds one gain each.
         m.SetEnabled(false);
         CRVC3Manager made;
         m.SetEnabled(true);
       },
       {{C::EnabledSwitchOff, 1}, {C::StateOff, 1}, {C::EnabledSwitchOn, 1}}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // A fresh snapshot per step keeps the gains of earlier steps out of the comparison.
    const auto before = Counts();
    step.change(*manager);
    ExpectGains(before, step.gains);
  }
  // The last size step left the limit at 3; this puts back the 2 of the start.
  manager->SetAutoCleanMaxDirSize(2);
}

TEST(RVC3UsageTest, CacheFilesCountLoadsEntriesIndexGrowthAndCompactions) {
  TempDir dir;
  const std::string cachePath = dir.file("Cache.rvc3");
  auto make = [&] {
    auto file = std::make_unique<CRVC3File>();
    file->SetUp(RvPath(cachePath.c_str()), 3, 1, false, 5, 0);
    return file;
  };
  // Each name has at least 205 characters, so 120 of them bring more than 24,000 characters into
  // the index.
  auto media = [&](int i) {
    // Long names: 120 entries outgrow the index area.
    return RvPath((dir.path().string() + "/" + std::string(200, 'n') + std::to_string(i) + ".JPG").c_str());
  };
  const std::string bytes(2000, 'x');
  auto before = Counts();
  {
    auto file = make();
    ASSERT_TRUE(file->Open(true));  // new: nothing loaded
    for (int i = 0; i < 120; ++i)
      ASSERT_EQ(file->WriteObject(media(i), bytes.data(), CRVC3File::kPhotoPreview, bytes.size(), 0, nullptr, 0),
                CRVC3File::kOk);
    file->SaveIndex();
  }
  const auto grown = Counts();
  // Only some growth is asked for, because the number of steps depends on how much the index grows
  // at a time.
  EXPECT_GT(grown[static_cast<size_t>(C::IncreaseIndexSize)], before[static_cast<size_t>(C::IncreaseIndexSize)]);
  // The growth seen so far becomes the new base, so the last check also demands that loading and
  // removing grow the index no further.
  before = grown;
  {
    auto file = make();
    ASSERT_TRUE(file->Open(false));
    // Takes out 60 of 120 equal objects, 120,000 of 240,000 bytes.
    for (int i = 0; i < 60; ++i) ASSERT_EQ(file->RemoveEntry(media(i)), CRVC3File::kOk);
    file->SaveIndex();  // half of the data unused: compacted
  }
  // The sum gains 120, not 60: the entries are counted as the file is loaded, before the removals.
  ExpectGains(before, {{C::FilesCountCounter, 1}, {C::FilesSum, 120}, {C::RewriteCacheFileUnused, 1}});
}

}  // namespace
