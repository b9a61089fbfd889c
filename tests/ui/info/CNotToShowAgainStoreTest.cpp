#include "ui/info/CNotToShowAgainStore.h"

#include <gtest/gtest.h>

#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/base/CString.h"
#include "platform/user/UserTypes.h"

namespace {

CString Stored(const char* key) {
  CRVIniFile file;
  GetConfigurationManager()->GetUserSettings(file);
  return file.GetString(CNotToShowAgainStore::kSection, key, "");
}

void Store(const char* key, const char* value) {
  CRVIniFile file;
  GetConfigurationManager()->GetUserSettings(file);
  file.WriteString(CNotToShowAgainStore::kSection, key, value);
  file.Flush();
}

TEST(CNotToShowAgainStore, AnswersAreReadFromTheKeysUntilTheFirstEmptyOne) {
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
  store.Remember(64349, IDNO);
  UINT answer = 0;
  store.Lookup(64349, answer);
  EXPECT_EQ(answer, static_cast<UINT>(IDYES)) << "a remembered answer stays";
  store.ClearAll();
}

TEST(CNotToShowAgainStore, SavingWritesTwentyPairsPerKeyInIdOrder) {
  {
    CNotToShowAgainStore store;
    for (UINT id = 45; id >= 1; --id) store.Remember(id, id % 2 ? IDYES : IDNO);
  }
  EXPECT_EQ(Stored("Set1").Left(12), CString("1,6,2,7,3,6,"));
  EXPECT_EQ(Stored("Set3"), CString("41,6,42,7,43,6,44,7,45,6"));
  // Fewer answers later: the old third key is not read back.
  {
    CNotToShowAgainStore store;
    UINT answer = 0;
    EXPECT_EQ(store.Lookup(1, answer), 0);
    for (UINT id = 21; id <= 45; ++id) store.Erase(id);
  }
  CNotToShowAgainStore store;
  UINT answer = 0;
  EXPECT_EQ(store.Lookup(44, answer), 1) << "an erased answer does not return";
  EXPECT_EQ(store.Lookup(20, answer), 0);
  store.ClearAll();
  EXPECT_TRUE(Stored("Set1").IsEmpty());
}

}  // namespace
