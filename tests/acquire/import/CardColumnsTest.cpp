// The import list's column layouts: read from the keys the program's lists
// keep (the user's first, then the skin's, then the kind's own), with the
// name always first and only the columns the list can fill.
#include <string>

#include <gtest/gtest.h>

#include "acquire/devices/CCameraInfo.h"
#include "acquire/import/CardColumns.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/files/PathConversion.h"
#include "tests/support/TempDir.h"

namespace {

// Feeds CardColumns layouts as text, from ini files and from its own defaults, and compares the
// columns, widths and titles it gives back as text. A layout is parallel lists matched by
// position, so a column that is moved or dropped takes its width and title with it. Read handles
// the bare strings, while Load picks the source by section name and Toggle and Save work on what
// was loaded last.
TEST(CardColumns, ALayoutIsReadAsTheListsKeysHoldIt) {
  const struct Case {
    const char* what;
    const char* data;
    const char* widths;
    const char* names;
    // One number per column, used here with no names given; 0 stands for the column's own caption.
    const char* stringIds;
    // False when no column in the data is one the list knows; the expected texts are then not
    // compared.
    bool read;
    const char* columns;
    const char* shownWidths;
    const char* titles;
  } cases[] = {
      {"as written", "1,10,5", "200,80,120", "\"Name\",\"Size\",\"Taken\"", "", true, "1,10,5", "200,80,120",
       "\"Name\",\"Size\",\"Taken\""},
      {"name moved first", "10,1", "80,200", "\"Size\",\"Name\"", "", true, "1,10", "200,80", "\"Name\",\"Size\""},
      {"name added when missing", "12", "60", "\"Type\"", "", true, "1,12", "180,60", "\"Name\",\"Type\""},
      {"columns the list cannot fill dropped", "1,8,99,21", "200,90,90,70", "", "", true, "1,21", "200,70",
       "\"Name\",\"Dimensions\""},
      {"a twice-named column once", "1,10,10", "200,80,90", "", "", true, "1,10", "200,80",
       "\"Name\",\"File size\""},
      {"widths bounded, missing ones given", "1,10,5", "-5,99999", "", "", true, "1,10,5", "0,2000,100",
       "\"Name\",\"File size\",\"Creation date\""},
      {"titles by string number, 0 for the own caption", "1,12", "200,60", "", "0,0", true, "1,12", "200,60",
       "\"Name\",\"Type\""},
      {"nothing the list knows", "8,99", "90,90", "", "", false, "", "", ""},
      {"empty", "", "", "", "", false, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CardColumns columns;
    // The width row shows both bounds: -5 becomes 0, 99999 becomes 2000, and the third column,
    // which has no width, gets 100.
    ASSERT_EQ(columns.Read(c.data, c.widths, c.names, c.stringIds), c.read);
    if (!c.read) continue;
    EXPECT_EQ(columns.DataText(), c.columns);
    EXPECT_EQ(columns.WidthsText(), c.shownWidths);
    EXPECT_EQ(columns.NamesText(), c.titles);
  }
}

TEST(CardColumns, EachKindHasItsSectionAndMenu) {
  EXPECT_STREQ(CardColumns::SectionOfKind(CameraKindStorage), "WAVELIST");
  EXPECT_STREQ(CardColumns::SectionOfKind(CameraKindAcquisition), "CAMERALIST");
  EXPECT_STREQ(CardColumns::SectionOfKind(CameraKindPortable), "CAMERALIST");
  // Kind 0 still gets a section, though its menu below is empty.
  EXPECT_STREQ(CardColumns::SectionOfKind(0), "CAMERALIST");
  using V = std::vector<int>;
  EXPECT_EQ(CardColumns::MenuColumnsOfKind(CameraKindAcquisition),
            (V{CardColumns::kSize, CardColumns::kCreated, CardColumns::kType, CardColumns::kDimensions}));
  EXPECT_EQ(CardColumns::MenuColumnsOfKind(CameraKindPortable),
            (V{CardColumns::kSize, CardColumns::kCreated, CardColumns::kType}));
  // Only the number of columns is checked for storage, not which ones or their order.
  EXPECT_EQ(CardColumns::MenuColumnsOfKind(CameraKindStorage).size(), 5u);
  EXPECT_TRUE(CardColumns::MenuColumnsOfKind(0).empty());
  EXPECT_TRUE(CardColumns::MenuColumnsOfKind(3).empty());
}

TEST(CardColumns, TheUsersLayoutComesBeforeTheSkinsAndIsWrittenBack) {
  lumira::test::TempDir dir;
  dir.write("user.ini", "[WAVELIST]\r\nColData=1,12\r\nColWidths=150,50\r\nColNames=\"File\",\"Kind\"\r\n");
  dir.write("skin.ini",
            "[WAVELIST]\r\nColData=1,10\r\nColWidths=100,70\r\nColNames=\"Name\",\"Size\"\r\n"
            "[CAMERALIST]\r\nColData=1,21\r\nColWidths=120,90\r\nColStringRes=0,0\r\n");
  // Both files hold WAVELIST but only the skin holds CAMERALIST, so the two loads below take
  // different sources.
  CRVIniFile user, skin;
  ASSERT_TRUE(user.CRVIniFileOpen(platform::ToDrivePath(dir.file("user.ini")).c_str()));
  ASSERT_TRUE(skin.CRVIniFileOpen(platform::ToDrivePath(dir.file("skin.ini")).c_str()));
  CardColumns columns;
  columns.Load("WAVELIST", &user, &skin);
  EXPECT_EQ(columns.NamesText(), "\"File\",\"Kind\"");
  // Loading again replaces the WAVELIST layout in the same object.
  columns.Load("CAMERALIST", &user, &skin);
  EXPECT_EQ(columns.NamesText(), "\"Name\",\"Dimensions\"") << "the skin's, where the user has none";
  // Size is not in 1,21, so it is added at the end, giving 1,21,10; the next call takes 21 out
  // again.
  columns.Toggle(CardColumns::kSize);
  columns.Toggle(CardColumns::kDimensions);
  columns.Toggle(CardColumns::kName);
  EXPECT_EQ(columns.DataText(), "1,10") << "the name stays";
  // Save is given no section: the layout goes under the one loaded last, CAMERALIST, which the
  // user's file did not have until now.
  columns.Save(user);
  EXPECT_EQ(std::string(user.GetString("CAMERALIST", "ColData", "").GetString()), "1,10");
  // 120 is the name's width from the skin, 100 the width given to the size column when it was
  // switched on.
  EXPECT_EQ(std::string(user.GetString("CAMERALIST", "ColWidths", "").GetString()), "120,100");
  columns.Load("OTHERLIST", nullptr, nullptr);
  EXPECT_EQ(columns.DataText(), "1,10,5") << "the kind's own without any layout";
}

}  // namespace
