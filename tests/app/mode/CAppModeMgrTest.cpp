// The application mode: its default, who hears a change, and the lists of
// the skin's "AppMode.ini" for each mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode/CAppModeMgr.h"
#include "app/mode/CCSVLine.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/files/PathConversion.h"
#include "tests/app/startup/TestApplicationCalls.h"
#include "tests/support/TempDir.h"

namespace {

// Stores each mode it is told, so comparing the vector checks the number of calls as well as their
// values.
class Listener : public IAppModeMgr {
 public:
  void OnAppModeChanged(CAppModeMgr*, eAppMode mode) override { heard.push_back(mode); }
  std::vector<eAppMode> heard;
};

class CAppModeMgrTest : public testing::Test {
 protected:
  void SetUp() override {
    // The Easy list mixes usable and unusable entries. The quoted, padded 102 counts as a number,
    // while "abc" and 0 are left out, which gives 101, 102 and 103.
    skin.write("AppMode.ini",
               "[Easy]\nMainMenu=101;\" 102 \";abc;0;103\nNaviMenu=7\n[Expert]\nMainMenu=5\n");
    app.skinFolder = platform::ToDrivePath(skin.path().string()) + "\\";
    CRVIniFile user;
    // Without this a mode saved by an earlier test would be read in place of the default.
    GetConfigurationManager()->GetUserSettings(user).WriteString("Explorer", nullptr, nullptr);
  }
  void TearDown() override {
    // The manager is shared by the whole process, so it is ended here to give the next test a new
    // one. HasInstance is asked first because GetInstance would create one merely to close it.
    if (CAppModeMgr::HasInstance()) CAppModeMgr::GetInstance()->OnApplicationClosing();
  }

  lumira::test::TempDir skin;
  lumira::test::TestApplicationCalls app;
};

TEST_F(CAppModeMgrTest, EasyByDefaultAndListsOfTheMode) {
  CAppModeMgr* manager = CAppModeMgr::GetInstance();
  EXPECT_EQ(manager->GetMode(), eAppModeEasy);
  const struct {
    const char* key;
    bool found;
    std::vector<int> ids;
  } rows[] = {
      {"MainMenu", true, {101, 102, 103}},
      {"NaviMenu", true, {7}},
      {"OptiMenu", false, {}},
  };
  for (const auto& row : rows) {
    std::vector<int> ids;
    EXPECT_EQ(manager->GetModeIdList(row.key, ids), row.found) << row.key;
    EXPECT_EQ(ids, row.ids) << row.key;
  }
  CString text;
  EXPECT_FALSE(manager->ReadModeKey(nullptr, text));

  manager->SetMode(eAppModeExpert);
  std::vector<int> expert;
  // The same key now gives the Expert list, so lists follow the mode in force at the time of the
  // call.
  EXPECT_TRUE(manager->GetModeIdList("MainMenu", expert));
  EXPECT_EQ(expert, std::vector<int>{5});
}

TEST_F(CAppModeMgrTest, ListenersHearEachChangeOnceAndTheModeIsKept) {
  CAppModeMgr* manager = CAppModeMgr::GetInstance();
  Listener first, second;
  manager->AddListener(&first);
  manager->AddListener(&second);
  // Easy is already in force, so nobody is told.
  manager->SetMode(eAppModeEasy);
  EXPECT_TRUE(first.heard.empty());
  manager->SetMode(eAppModeExpert);
  EXPECT_EQ(first.heard, std::vector<eAppMode>{eAppModeExpert});
  EXPECT_EQ(second.heard, std::vector<eAppMode>{eAppModeExpert});
  // The manager was given the addresses of two local objects, which must be taken out before they
  // go out of scope.
  manager->RemoveListener(&first);
  manager->RemoveListener(&second);

  // The mode is written when the manager ends and read by the next one.
  manager->OnApplicationClosing();
  // The instance is fetched again because the old pointer is not to be used once its manager has
  // closed.
  EXPECT_EQ(CAppModeMgr::GetInstance()->GetMode(), eAppModeExpert);
}

TEST_F(CAppModeMgrTest, MissingFileGivesNoLists) {
  // Changed before the first GetInstance, so this manager has no other folder to read from.
  app.skinFolder = platform::ToDrivePath(skin.file("none")) + "\\";
  std::vector<int> ids;
  EXPECT_FALSE(CAppModeMgr::GetInstance()->GetModeIdList("MainMenu", ids));
  EXPECT_TRUE(ids.empty());
}

// Blanks around a piece go first, then its quotes, doubled ones included. Blanks inside the quotes
// stay, so the third piece is " 3 ". The empty piece between two semicolons counts, which makes
// five.
TEST(CCSVLine, PiecesLoseBlanksAndQuotes) {
  CCSVLine line;
  line.Parse(" 1;\"\"2\"\";  \" 3 \";;x");
  ASSERT_EQ(line.GetSize(), 5);
  const char* expected[] = {"1", "2", " 3 ", "", "x"};
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(line[i].GetString(), expected[i]) << i;
}

}  // namespace
