/*
 * Checks how a favourites list is loaded, edited in memory and saved to the user's settings. The
 * fixture clears the stored favourites before and after each test, because the tests work on the
 * settings that GetConfigurationManager hands out. Tests that need stored entries write them
 * through `settings`, flush, and then let a CFavoritenList load them. The FavoritenDefault value
 * under FirstStart decides whether Load keeps such entries or puts the defaults in their place.
 */
#include <gtest/gtest.h>

#include <string>

#include "browser/stores/CFavoritenList.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/files/PathConversion.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"

namespace {

class CFavoritenListTest : public ::testing::Test {
 protected:
  CFavoritenListTest() {
    GetConfigurationManager()->GetUserSettings(settings);
    CFavoritenList().ClearStorage(settings);
  }
  // Takes the FavoritenDefault marker away as well, so that no test leaves a state in which the
  // defaults count as already written.
  ~CFavoritenListTest() override {
    CFavoritenList().ClearStorage(settings);
    settings.WriteString("FirstStart", "FavoritenDefault", nullptr);
    settings.Flush();
  }

  // crudini is a separate program that needs a native path, hence the conversion.
  static std::string SettingsFile() {
    std::string file;
    platform::ToLinuxPath(GetConfigurationManager()->GetUserSettingsPath().GetFullPath().GetString(), file);
    return file;
  }

  static std::string Crudini(const char* key) {
    int exit = 0;
    // The output keeps its line end, so expected values end in "\n". A failed lookup gives a
    // marker text, which keeps a missing key apart from an empty value.
    std::string value = lumira::test::RunProgram({"crudini", "--get", SettingsFile(), "Favorites", key}, &exit);
    return exit == 0 ? value : "<missing>";
  }

  CRVIniFile settings;
};

TEST_F(CFavoritenListTest, StoredIndexesWithAGapLoadUpToItAndSaveWithoutGaps) {
  ASSERT_TRUE(settings.IsOpen());
  // With the marker set, Load keeps the entries written below instead of replacing them with the
  // defaults.
  settings.WriteUInt("FirstStart", "FavoritenDefault", 1);
  // Index 2 is left out on purpose: loading ends at the first gap, so entries 0 and 1 give a count
  // of 2 and Fav3 is not reached.
  for (int i : {0, 1, 3}) {
    settings.WriteString("Favorites", ("Name_" + std::to_string(i)).c_str(), ("Fav" + std::to_string(i)).c_str());
    settings.WriteString("Favorites", ("Path_" + std::to_string(i)).c_str(), ("C:\\F" + std::to_string(i)).c_str());
  }
  settings.Flush();

  CFavoritenList list;
  list.Load();
  ASSERT_EQ(list.GetCount(), 2);
  char name[16];
  ASSERT_TRUE(list.GetName(1, name, sizeof name));
  EXPECT_STREQ(name, "Fav1");

  // The new entry follows the two loaded ones and is saved as index 2, closing the gap.
  list.Add("C:\\New", "New");
  list.Save();
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("crudini"), "crudini");
  EXPECT_EQ(Crudini("Name_2"), "New\n");
  EXPECT_EQ(Crudini("Path_2"), "C:\\New\n");
  EXPECT_EQ(Crudini("Name_3"), "<missing>") << "the old entry 3 is gone";
  EXPECT_EQ(lumira::test::RunProgram({"crudini", "--get", SettingsFile(), "FirstStart", "FavoritenDefault"}), "1\n");
}

TEST_F(CFavoritenListTest, EntriesAreCutAndOutOfRangeIndexesChangeNothing) {
  CFavoritenList list;
  list.Add(std::string(300, 'p').c_str(), std::string(200, 'n').c_str());
  // Both buffers are larger than the expected 259 and 127 characters, so the cut must come from
  // the list and not from copying out.
  char path[400], name[300];
  ASSERT_TRUE(list.GetPath(0, path, sizeof path));
  ASSERT_TRUE(list.GetName(0, name, sizeof name));
  EXPECT_EQ(std::string(path).size(), 259u);
  EXPECT_EQ(std::string(name).size(), 127u);
  // Starts filled, so that the failing call can be seen to empty it. Four bytes hold three
  // characters and the terminator, hence "nnn" below.
  char small[4] = "abc";
  EXPECT_FALSE(list.GetName(1, small, sizeof small));
  EXPECT_STREQ(small, "");
  EXPECT_TRUE(list.GetName(0, small, sizeof small));
  EXPECT_STREQ(small, "nnn");
  list.SetEntry(5, "C:\\x", "x");
  list.SetEntry(0, nullptr, "Renamed");
  list.Remove(3);
  ASSERT_EQ(list.GetCount(), 1);
  list.GetName(0, name, sizeof name);
  EXPECT_STREQ(name, "Renamed");
  list.GetPath(0, path, sizeof path);
  EXPECT_EQ(std::string(path).size(), 259u) << "a null path keeps the old one";
}

TEST_F(CFavoritenListTest, TheDefaultsAreWrittenOnceAndSetPathOfFindsTheName) {
  // Without the marker the next Load counts as a first start, even though an entry is stored.
  settings.WriteString("FirstStart", "FavoritenDefault", nullptr);
  settings.WriteString("Favorites", "Name_0", "Stale");
  settings.WriteString("Favorites", "Path_0", "C:\\Stale");
  settings.Flush();
  CFavoritenList list;
  list.Load();
  for (int i = 0; i < list.GetCount(); ++i) {
    char name[128];
    list.GetName(i, name, sizeof name);
    EXPECT_STRNE(name, "Stale") << "the defaults replace what was stored";
  }
  const int defaults = list.GetCount();
  list.Add("C:\\Mine", "Mine");
  list.Save();
  list.Load();
  EXPECT_EQ(list.GetCount(), defaults + 1) << "no second round of defaults";

  list.SetPathOf("Mine", "C:\\Moved");
  char path[64];
  // "Mine" was added behind the defaults, so its index equals their number.
  ASSERT_TRUE(list.GetPath(defaults, path, sizeof path));
  EXPECT_STREQ(path, "C:\\Moved");
}

}  // namespace
