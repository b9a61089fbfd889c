// The news items' marks in the user settings: the values the program
// wrote are read back, a value that does not parse is skipped (not taken as
// item 0), and no more than the bound are read or written.
#include <gtest/gtest.h>

#include <string>

#include "foundation/ini/CRVIniFile.h"
#include "online/news/NewsFeedMarksStore.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

TEST(NewsFeedMarksStore, ParsesAStoredMark) {
  const struct Case {
    const char* text;
    bool parsed;
    NewsFeedMark mark;
  } cases[] = {
      {"12,3", true, {12, 3}},
      {"-5,0", true, {-5, 0}},
      {"12", true, {12, 0}},
      {"", false, {}},
      {"x,3", false, {}},
      {"12,", false, {}},
      {"12,3x", false, {}},
      {"12,-1", false, {}},
      {"99999999999,1", false, {}},
  };
  for (const Case& c : cases) {
    NewsFeedMark mark{77, 77};
    EXPECT_EQ(NewsFeedMarksStore::ParseMark(c.text, mark), c.parsed) << c.text;
    if (c.parsed) EXPECT_EQ(mark, c.mark) << c.text;
  }
}

TEST(NewsFeedMarksStore, WritesAndReadsTheUsersSettings) {
  lumira::test::TempDir dir;
  const std::string path = dir.file("lumira.ini");
  {
    CRVIniFile ini;
    ASSERT_TRUE(ini.CRVIniFileOpen(platform::ToDrivePath(path).c_str()));
    NewsFeedMarksStore::Write(ini, {{4, 1}, {9, 2}, {11, 3}});
    ASSERT_TRUE(ini.Flush());
  }
  const std::string text = lumira::test::TempDir::read(path);
  EXPECT_NE(text.find("ItemCount=3"), std::string::npos) << text;
  EXPECT_NE(text.find("Item_1=9,2"), std::string::npos) << text;

  CRVIniFile ini;
  ASSERT_TRUE(ini.CRVIniFileOpen(platform::ToDrivePath(path).c_str()));
  EXPECT_EQ(NewsFeedMarksStore::Read(ini), (NewsFeedMarks{{4, 1}, {9, 2}, {11, 3}}));
  // A value the user broke is skipped; a shorter list leaves old keys unread.
  ini.WriteString(NewsFeedMarksStore::kSection, "Item_1", "garbage");
  EXPECT_EQ(NewsFeedMarksStore::Read(ini), (NewsFeedMarks{{4, 1}, {11, 3}}));
  NewsFeedMarksStore::Write(ini, {{5, 1}});
  EXPECT_EQ(NewsFeedMarksStore::Read(ini), (NewsFeedMarks{{5, 1}}));

  // A forged count reads no more than the bound.
  ini.WriteInt(NewsFeedMarksStore::kSection, "ItemCount", 2000000000);
  EXPECT_LE(NewsFeedMarksStore::Read(ini).size(), static_cast<size_t>(NewsFeedMarksStore::kMaxMarks));
  NewsFeedMarks many;
  for (int i = 0; i < NewsFeedMarksStore::kMaxMarks + 20; ++i) many.push_back({i, 1});
  NewsFeedMarksStore::Write(ini, many);
  const NewsFeedMarks back = NewsFeedMarksStore::Read(ini);
  ASSERT_EQ(back.size(), static_cast<size_t>(NewsFeedMarksStore::kMaxMarks));
  EXPECT_EQ(back.front().id, 0);
  EXPECT_EQ(back.back().id, NewsFeedMarksStore::kMaxMarks - 1);
}

}  // namespace
