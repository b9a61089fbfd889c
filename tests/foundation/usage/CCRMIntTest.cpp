/*
 * Exercises usage counters that add their count to an ini file when they are flushed or destroyed,
 * from one thread, several threads and several processes. What was written is read back through
 * the crudini program, so a reader independent of the writing code confirms it. The tests run
 * against process-wide state: the counter file, the list of live counters and the statistics
 * switch. Each therefore uses keys of its own, compares list sizes with the size at its start, and
 * puts the switch back on.
 */
#include "foundation/usage/CCRMInt.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/PathConversion.h"
#include "platform/registry/Profile.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

using lumira::test::HaveProgram;
using lumira::test::RunProgram;

// ASSERT_TRUE cannot be used in a function that returns a value, so a failed conversion is
// recorded and the test runs on.
std::string CrmLinuxPath() {
  std::string path;
  EXPECT_TRUE(platform::ToLinuxPath(GetCRMCounterFilePath().str(), path));
  return path;
}

// The stored value as another program reads it.
std::string Stored(const char* section, const char* key) {
  // A key that is not in the file gives an empty string, which the test with statistics switched
  // off relies on.
  std::string out = RunProgram({"crudini", "--get", CrmLinuxPath(), section, key});
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

void Store(const char* section, const char* key, const char* value) {
  WritePrivateProfileString(section, key, value, GetCRMCounterFilePath());
}

bool HaveCrudini() { return HaveProgram("crudini"); }

TEST(CCRMInt, CountersFlushedFromEightThreadsAddUpExactly) {
  LUMIRA_REQUIRE_TOOL(HaveCrudini(), "crudini");
  constexpr int kThreads = 8;
  constexpr int kRounds = 25;
  CCRMInt shared(21, "ThreadsShared");
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The threads hold a reference to shared, so they must be joined before it goes out of scope.
    threads.emplace_back([&shared] {
      for (int round = 0; round < kRounds; ++round) {
        // Two counters of one key, counted and written on this thread.
        CCRMInt first(21, "ThreadsSum");
        // Both counters write when the round ends, adding 2 and 1 to the same key. Reading, adding
        // and writing must be one step across threads: 8 threads * 25 rounds * 3 gives 600 only if
        // no write overtakes another.
        CCRMInt second(21, "ThreadsSum");
        ++first;
        second += 2;
        ++shared;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(Stored("PHOTOFX", "ThreadsSum"), std::to_string(kThreads * kRounds * 3));
  // shared has not been written yet; its 200 increments are still held in memory.
  EXPECT_EQ(shared.GetCount(), static_cast<UINT>(kThreads * kRounds));
  shared.Flush();
  EXPECT_EQ(Stored("PHOTOFX", "ThreadsShared"), std::to_string(kThreads * kRounds));
  shared.Clear();
}

TEST(CCRMInt, SweepsRunSafelyWhileWorkerThreadsMakeAndEndCounters) {
  const int before = GetCRMCounterCount();
  std::atomic<bool> stop{false};
  std::atomic<int> made{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&stop, &made] {
      while (!stop) {
        CCRMInt local(4, "SweepRace");
        ++local;
        ++made;
      }
    });
  }
  int sweeps = 0;
  // Both conditions are needed: 200 counters show that the workers really ran, 20 sweeps that the
  // list was walked often enough while they did.
  while (made < 200 || sweeps < 20) {
    FlushAllCRMCounters();
    ClearAllCRMCounters();
    ++sweeps;
  }
  stop = true;
  for (auto& t : threads) t.join();
  // Right only after the joins, since each running worker may still have a live counter in the
  // list.
  EXPECT_EQ(GetCRMCounterCount(), before);
}

TEST(CCRMInt, AccumulatesOrReplacesTheStoredNumber) {
  LUMIRA_REQUIRE_TOOL(HaveCrudini(), "crudini");
  struct Case {
    const char* what;
    const char* key;
    const char* stored;
    BYTE accumulate;
    UINT count;
    const char* expected;
  };
  // "12abc" shows how a stored text is taken: its leading 12 plus the count 1 gives 13. A null
  // stored value means that the key is not seeded. ZeroReplace keeps its 5, because a count of 0
  // skips the write even where replacing would give 0.
  const Case cases[] = {
      {"adds to the stored number", "Add", "7", 1, 3, "10"},
      {"text counts as 0", "Text", "abc", 1, 3, "3"},
      {"leading digits count", "Digits", "12abc", 1, 1, "13"},
      {"replace mode", "Replace", "7", 0, 3, "3"},
      {"nothing stored", "Fresh", nullptr, 1, 4, "4"},
      {"count 0 writes nothing", "Zero", "5", 1, 0, "5"},
      {"count 0 writes nothing in replace mode", "ZeroReplace", "5", 0, 0, "5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.stored) Store("MISC", c.key, c.stored);
    {
      // The inner scope ends the counter, and its destructor does the write that is checked next.
      CCRMInt counter(14, c.key, c.accumulate);
      counter += c.count;
    }
    EXPECT_EQ(Stored("MISC", c.key), c.expected);
  }
}

TEST(CCRMInt, CategoryNames) {
  EXPECT_STREQ(GetCRMCategoryName(1), "AUDIOFX");
  EXPECT_STREQ(GetCRMCategoryName(10), "HELP");
  EXPECT_STREQ(GetCRMCategoryName(21), "PHOTOFX");
  EXPECT_STREQ(GetCRMCategoryName(29), "SYSTEM2");
  EXPECT_STREQ(GetCRMCategoryName(31), "WEBRADIO");
  EXPECT_STREQ(GetCRMCategoryName(0), "UNDEFINED");
  EXPECT_STREQ(GetCRMCategoryName(32), "UNDEFINED");
  // The names need no tool, so without crudini only the stored value goes unchecked.
  if (!HaveCrudini()) return;
  { CCRMInt outside(32, "Outside"); ++outside; }
  EXPECT_EQ(Stored("UNDEFINED", "Outside"), "1");
}

TEST(CCRMInt, NothingIsWrittenWhileStatisticsAreOff) {
  LUMIRA_REQUIRE_TOOL(HaveCrudini(), "crudini");
  SetCRMStatisticsEnabled(false);
  {
    // The counter has to end while the switch is off; if it outlived the next call, its destructor
    // would write the 5.
    CCRMInt late(9, "AfterTheManager");
    late += 5;
  }
  SetCRMStatisticsEnabled(true);
  EXPECT_EQ(Stored("GUI", "AfterTheManager"), "");
}

TEST(CCRMInt, FlushAllWritesEveryCounterAndTheListGoesWithTheLast) {
  const int before = GetCRMCounterCount();
  {
    CCRMInt a(12, "SweepA");
    CCRMInt b(12, "SweepB");
    EXPECT_EQ(GetCRMCounterCount(), before + 2);
    ++a;
    b += 4;
    // Flushing comes before clearing, as clearing sets the counts to 0 and what was not yet
    // written would be lost.
    FlushAllCRMCounters();
    ClearAllCRMCounters();
    EXPECT_EQ(a.GetCount(), 0u);
    if (HaveCrudini()) {
      EXPECT_EQ(Stored("IMPORT", "SweepA"), "1");
      EXPECT_EQ(Stored("IMPORT", "SweepB"), "4");
    }
  }
  EXPECT_EQ(GetCRMCounterCount(), before);
}

TEST(CCRMInt, EventsCountedBetweenFlushesAreWrittenOnce) {
  LUMIRA_REQUIRE_TOOL(HaveCrudini(), "crudini");
  CCRMInt counter(14, "Twice");
  counter += 3;
  counter.Flush();
  EXPECT_EQ(Stored("MISC", "Twice"), "3");
  // Only the 2 new events may be added to the stored 3. Writing the whole count again would give 3
  // + 5 = 8.
  counter += 2;
  counter.Flush();
  EXPECT_EQ(Stored("MISC", "Twice"), "5") << "the first three are not written again";
  counter.Flush();
  EXPECT_EQ(Stored("MISC", "Twice"), "5");
}

TEST(CCRMInt, SweepsWhileThreadsCountLoseAndRepeatNothing) {
  LUMIRA_REQUIRE_TOOL(HaveCrudini(), "crudini");
  constexpr int kThreads = 4;
  constexpr int kEvents = 5000;
  CCRMInt counter(14, "Sweeping");
  std::atomic<int> running{kThreads};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < kEvents; ++i) ++counter;
      --running;
    });
  int sweeps = 0;
  while (running > 0 || sweeps < 3) {
    // No clearing here: it could drop events counted since the flush, and the total has to come
    // out exact.
    FlushAllCRMCounters();
    ++sweeps;
  }
  for (auto& t : threads) t.join();
  // Picks up what was counted after the last sweep; the counter is still alive, so its destructor
  // has not written yet. The total is 4 * 5000 = 20000.
  counter.Flush();
  EXPECT_EQ(Stored("MISC", "Sweeping"), std::to_string(kThreads * kEvents));
}

TEST(CCRMInt, ProgramsFlushingTogetherKeepEachOthersCounts) {
  LUMIRA_REQUIRE_TOOL(HaveCrudini(), "crudini");
  constexpr int kPrograms = 4;
  constexpr int kEvents = 60;
  GetCRMCounterFilePath();
  std::vector<pid_t> children;
  for (int p = 0; p < kPrograms; ++p) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A new counter for each event makes each child write 60 times, so the programs meet at the
      // file often. One counter for the loop would write just once per child.
      for (int i = 0; i < kEvents; ++i) {
        CCRMInt event(14, "Programs");
        ++event;
      }
      // Leaves without running the static destructors and exit handlers inherited from the parent.
      // Nothing is lost, since each counter has written at the end of its round.
      _exit(0);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(Stored("MISC", "Programs"), std::to_string(kPrograms * kEvents));
}

// A counter that is a static writes its count from its destructor at exit,
// after statics made later are gone: the path conversion it writes through
// must still be there, though the first path was converted after the
// counter was made.
TEST(CCRMInt, AStaticCounterWritesItsCountAtExit) {
  LUMIRA_REQUIRE_TOOL(HaveCrudini(), "crudini");
  lumira::test::TempDir common;
  lumira::test::ScopedEnv commonDir("LUMIRA_COMMON_DIR", common.path().string());
  // The child is a fork of this process, so that it writes into this
  // test's folder; it converts its first path after the counter is made.
  const std::string style = GTEST_FLAG_GET(death_test_style);
  // The "fast" style forks and runs the statement directly. The "threadsafe" style would start the
  // test program anew, and that run would make a different temporary folder.
  GTEST_FLAG_SET(death_test_style, "fast");
  // std::exit runs the destructors of statics, which is the write under test, while std::_Exit
  // skips them. Code 2 therefore reports a failed conversion and cannot pass for the expected 0.
  EXPECT_EXIT(
      {
        static CCRMInt atExit(14, "AtExit");
        atExit += 7;
        std::string linux;
        if (!platform::ToLinuxPath("C:\\tmp", linux)) std::_Exit(2);
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
  std::string file;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(common.path()))
    if (entry.path().filename() == "crm.ini") file = entry.path().string();
  ASSERT_FALSE(file.empty()) << "no crm.ini was written";
  std::string stored = RunProgram({"crudini", "--get", file, "MISC", "AtExit"});
  if (!stored.empty() && stored.back() == '\n') stored.pop_back();
  EXPECT_EQ(stored, "7");
}

}  // namespace
