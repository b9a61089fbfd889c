/*
 * Checks the store of remembered message-box answers and its round trip through the user settings,
 * where id and answer pairs lie in the keys Set1, Set2 and so on. A changed store has written its
 * answers by the time it is destroyed, so several tests close an inner scope before they read the
 * settings or open a second store. The settings are shared between the tests, so they clear their
 * answers before they end.
 */
#include "ui/info/CNotToShowAgainStore.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/base/CString.h"
#include "platform/files/PathConversion.h"
#include "tests/support/RunProgram.h"
#include "platform/user/UserTypes.h"

namespace {

// Opens the settings afresh on each call, so it sees what has been saved; a missing key reads as
// empty.
CString StoredAnswer(const char* key) {
  CRVIniFile file;
  GetConfigurationManager()->GetUserSettings(file);
  return file.GetString(CNotToShowAgainStore::kSection, key, "");
}

void Store(const char* key, const char* value) {
  CRVIniFile file;
  GetConfigurationManager()->GetUserSettings(file);
  file.WriteString(CNotToShowAgainStore::kSection, key, value);
  // Writes the value out now, so that a store created next can read it.
  file.Flush();
}

TEST(CNotToShowAgainStore, AnswersAreReadFromTheKeysUntilTheFirstEmptyOne) {
  // Set1 ends in 99 without an answer, so that id is not found. Set3 is absent, which ends the
  // reading before Set4, so 8 is not found either. Lookup returns 0 for a hit and 1 for a miss.
  Store("Set1", "64349,6,64451,7,99");
  Store("Set2", "5,1");
  Store("Set4", "8,2");
  CNotToShowAgainStore store;
  struct Case {
    UINT id;
    int result;
    UINT answer;
  } cases[] = {{64349, 0, IDYES}, {64451, 0, IDNO}, {5, 0, 1}, {99, 1, 0}, {8, 1, 0}};
  for (const Case& c : cases) {
    UINT answer = 0;
    EXPECT_EQ(store.Lookup(c.id, answer), c.result) << c.id;
    if (c.result == 0) {
      EXPECT_EQ(answer, c.answer) << c.id;
    }
  }
  // IDYES is already stored for this id, and Remember does not replace it.
  store.Remember(64349, IDNO);
  UINT answer = 0;
  store.Lookup(64349, answer);
  EXPECT_EQ(answer, static_cast<UINT>(IDYES)) << "a remembered answer stays";
  store.ClearAll();
}

TEST(CNotToShowAgainStore, SavingWritesTwentyPairsPerKeyInIdOrder) {
  {
    CNotToShowAgainStore store;
    // Added from 45 down to 1, so the ascending order in the settings must come from the store.
    // Odd ids get 6 (IDYES), even ids 7 (IDNO).
    for (UINT id = 45; id >= 1; --id) store.Remember(id, id % 2 ? IDYES : IDNO);
  }
  EXPECT_EQ(StoredAnswer("Set1").Left(12), CString("1,6,2,7,3,6,"));
  // 45 answers fill two keys with 20 pairs each and leave ids 41 to 45 for the third.
  EXPECT_EQ(StoredAnswer("Set3"), CString("41,6,42,7,43,6,44,7,45,6"));
  // Fewer answers later: the old third key is not read back.
  {
    CNotToShowAgainStore store;
    UINT answer = 0;
    EXPECT_EQ(store.Lookup(1, answer), 0);
    // Leaves 20 answers, exactly one full key. Id 44 used to lie in Set3, so it would come back if
    // old keys were still read.
    for (UINT id = 21; id <= 45; ++id) store.Erase(id);
  }
  CNotToShowAgainStore store;
  UINT answer = 0;
  EXPECT_EQ(store.Lookup(44, answer), 1) << "an erased answer does not return";
  EXPECT_EQ(store.Lookup(20, answer), 0);
  store.ClearAll();
  EXPECT_TRUE(StoredAnswer("Set1").IsEmpty());
}

TEST(CNotToShowAgainStore, ErasingOneAnswerKeepsTheOthersStored) {
  Store("Set1", "10,6,11,7,12,1");
  {
    CNotToShowAgainStore store;
    store.Erase(11);
  }
  EXPECT_EQ(StoredAnswer("Set1"), CString("10,6,12,1"));
  {
    CNotToShowAgainStore store;
    // Empties the store completely, the case where saving has no pair left to write.
    store.Erase(10);
    store.Erase(12);
  }
  CNotToShowAgainStore store;
  UINT answer = 0;
  EXPECT_EQ(store.Lookup(10, answer), 1) << "erasing the last answers reaches the settings";
  store.ClearAll();
}

TEST(CNotToShowAgainStore, CancelAndRetryAreNeverKept) {
  // 2 is IDCANCEL and 4 is IDRETRY; only the Yes for 22 may survive loading.
  Store("Set1", "20,2,21,4,22,6");
  {
    CNotToShowAgainStore store;
    struct Case {
      UINT id;
      int result;
    } cases[] = {{20, 1}, {21, 1}, {22, 0}};
    for (const Case& c : cases) {
      UINT answer = 0;
      EXPECT_EQ(store.Lookup(c.id, answer), c.result) << c.id;
    }
    store.Remember(30, IDCANCEL);
    store.Remember(31, IDRETRY);
    store.Remember(32, IDNO);
    UINT answer = 0;
    EXPECT_EQ(store.Lookup(30, answer), 1);
    EXPECT_EQ(store.Lookup(31, answer), 1);
    EXPECT_EQ(store.Lookup(32, answer), 0);
  }
  EXPECT_EQ(StoredAnswer("Set1"), CString("22,6,32,7")) << "stored Cancel and Retry answers are dropped";
  CNotToShowAgainStore store;
  store.ClearAll();
}

TEST(CNotToShowAgainStore, WorkersAndTheGuiThreadShareOneStore) {
  CreateNotToShowAgainStore();
  std::vector<std::thread> workers;
  for (UINT worker = 0; worker < 4; ++worker) {
    workers.emplace_back([worker] {
      for (UINT i = 0; i < 200; ++i) {
        CNotToShowAgainStore* store = GetNotToShowAgainStore();
        UINT answer = 0;
        // The factor of 1000 keeps the ids of the four workers apart, since each counts only to
        // 199.
        store->Remember(worker * 1000 + i, IDYES);
        // The result goes unchecked, because a reset on the main thread may have removed the
        // answer in between.
        store->Lookup(worker * 1000 + i / 2, answer);
        if (i % 50 == 0) SaveNotToShowAgainAnswers();
      }
    });
  }
  // Runs while the workers are still adding, looking up and saving.
  for (int i = 0; i < 20; ++i) ResetNotToShowAgainAnswers();
  for (std::thread& worker : workers) worker.join();
  CNotToShowAgainStore* store = GetNotToShowAgainStore();
  // Only after the joins is the content predictable, so the one checked answer is stored here.
  store->Remember(77, IDYES);
  SaveNotToShowAgainAnswers();
  UINT answer = 0;
  EXPECT_EQ(store->Lookup(77, answer), 0);
  ResetNotToShowAgainAnswers();
  // Must follow the joins, as the workers use plain pointers to the store.
  DestroyNotToShowAgainStore();
}

TEST(CNotToShowAgainStore, OtherIniReadersSeeTheSavedPairs) {
  if (!lumira::test::HaveProgram("python3")) GTEST_SKIP() << "python3 is not installed";
  {
    CNotToShowAgainStore store;
    for (UINT id = 1; id <= 45; ++id) store.Remember(id, IDYES);
  }
  std::string settings;
  ASSERT_TRUE(platform::ToLinuxPath(GetConfigurationManager()->GetUserSettingsPath().GetFullPath().GetString(),
                                    settings));
  // Prints the number of pairs in each of the first three keys, then the text of Set4, or nothing
  // if it is absent.
  const char* script =
      "import configparser, sys\n"
      "c = configparser.ConfigParser(interpolation=None)\n"
      "c.read(sys.argv[1])\n"
      "s = c['IDsForNotToShowAgain']\n"
      "print(' '.join(str(len(s[k].split(',')) // 2) for k in ('Set1', 'Set2', 'Set3')), s.get('Set4', ''))\n";
  int exitCode = -1;
  const std::string out = lumira::test::RunProgram({"python3", "-c", script, settings}, &exitCode);
  EXPECT_EQ(exitCode, 0);
  // The blank before the line end is print's separator in front of the empty Set4.
  EXPECT_EQ(out, "20 20 5 \n");
  CNotToShowAgainStore store;
  store.ClearAll();
}

}  // namespace
