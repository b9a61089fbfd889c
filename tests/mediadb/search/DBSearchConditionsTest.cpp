/*
 * Builds search conditions from quick text, a mask of media kinds and criterion rows, runs them on
 * a test database and compares the file names found. Write puts files in through the handler and
 * then sets their ratings by SQL; MediaKinds gives the extensions their kinds afterwards. Search
 * builds the condition and passes it to Found, which reads the rows and sorts the names. Failures
 * come back as a list with one text such as "no condition", so they differ from an empty result.
 * Where grouping or units matter, the tests read the condition's text instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mediadb/handler/DbRef.h"
#include "mediadb/search/DBSearchConditions.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;
using rvdba::test::FakeDatabase;

struct File {
  const char* relative;
  // A null title or artist leaves what ReadFromDisk put into the record.
  const char* title;
  const char* artist;
  int rating;
};

void Write(MediaDbTestEnv& env, const File& file) {
  const std::string path = env.File("mnt/disk", "D:", file.relative);
  Record record;
  env.ReadFromDisk(path, record.get());
  if (file.title) record->SetTitle(file.title);
  if (file.artist) record->SetArtist(file.artist);
  ASSERT_TRUE(env.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << file.relative;
  // The rating goes in by an update of its own that needs the record's file id, so it follows the
  // write.
  FakeDatabase::Execute("UPDATE T_Files SET C_UserRating=" + std::to_string(file.rating) +
                        " WHERE C_FileID=" + std::to_string(record->GetDatabaseFileId()));
}

// An UPDATE changes just the rows that exist, so the extensions have to be in T_Extension already;
// the tests call this after Write.
void MediaKinds() {
  FakeDatabase::Execute("UPDATE T_Extension SET C_MediatypeFlags=1 WHERE UPPER(C_Extension)='MP3'");
  FakeDatabase::Execute("UPDATE T_Extension SET C_MediatypeFlags=2 WHERE UPPER(C_Extension)='AVI'");
  FakeDatabase::Execute("UPDATE T_Extension SET C_MediatypeFlags=4 WHERE UPPER(C_Extension)='JPG'");
}

// The file names the condition finds, in name order.
std::vector<std::string> Found(rvdba::IRVDBCondition* condition) {
  std::vector<std::string> names;
  DbRef<rvdba::IRVDBRead> read;
  if (rvdba::RVDBCreateRead(condition, read.Put()) != rvdba::RVDB_OK) return {"no read"};
  read->AddColumnOfInterest(rvdba::RVDBF_C_Filename, 0);
  if (read->Execute(-1) != rvdba::RVDB_OK) return {"no execution"};
  for (;;) {
    DbRef<rvdba::IRVDBDataSet> row;
    if (read->Fetch(row.Put()) != rvdba::RVDB_OK) break;
    CString name;
    row->GetFilename(&name);
    names.push_back(name.GetString());
  }
  // The read asks for no order, so sorting is what makes the lists comparable.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> Search(MediaDbTestEnv& env, const CString& quick, int mask,
                                const std::vector<DBSearchCriterion>& rows, int combination) {
  DbRef<rvdba::IRVDBCondition> condition;
  if (!BuildSearchCondition(env.handler, quick, mask, rows.data(), static_cast<int>(rows.size()), combination,
                            condition.Put()))
    return {"no condition"};
  return Found(condition.get());
}

DBSearchCriterion Row(UINT column, int comparator, const char* value, int data = 0) {
  DBSearchCriterion row;
  row.column = column;
  row.comparator = comparator;
  row.value = value;
  row.data = data;
  return row;
}

TEST(DBSearchConditions, QuickTextFindsAnyOfItsColumnsWithoutCaseWithinTheCheckedKinds) {
  MediaDbTestEnv env;
  // The hits come from different columns: song.mp3 by title, beach.jpg by folder, other.mp3 by
  // artist and tagged.mp3 by category, while plain.mp3 matches nowhere. holiday.avi matches by
  // name but is a video, so it appears when the third flag of the mask is set.
  for (const File& file :
       {File{"Music/song.mp3", "Our HOLIDAY song", nullptr, 0}, File{"Holiday/beach.jpg", nullptr, nullptr, 0},
        File{"Music/other.mp3", "Other", "Holiday Band", 0}, File{"Video/holiday.avi", nullptr, nullptr, 0},
        File{"Music/plain.mp3", "Plain", nullptr, 0}, File{"Music/tagged.mp3", "Tagged", nullptr, 0}})
    Write(env, file);
  MediaKinds();
  // Only the name of a category the file is assigned to matches.
  FakeDatabase::Execute("INSERT INTO T_Category(C_Category, C_ParentID) VALUES ('Summer holidays', NULL)");
  // The file is looked up through T_Filename, because T_Files holds a reference to the name and
  // not the name itself.
  FakeDatabase::Execute(
      "INSERT INTO T_CatAssign(C_RefCategoryID, C_RefFileID) SELECT c.C_CategoryID, f.C_FileID FROM T_Category c, "
      "T_Files f JOIN T_Filename n ON n.C_FilenameID=f.C_RefFilenameID WHERE n.C_Filename='tagged.mp3'");
  EXPECT_EQ(Search(env, "holiday", DBSearchMediaMask(true, true, false), {}, 0),
            (std::vector<std::string>{"beach.jpg", "other.mp3", "song.mp3", "tagged.mp3"}));
  EXPECT_EQ(Search(env, "holiday", DBSearchMediaMask(false, false, true), {}, 0),
            (std::vector<std::string>{"holiday.avi"}));
  EXPECT_EQ(Search(env, "holiday", DBSearchMediaMask(false, false, false), {}, 0), std::vector<std::string>{})
      << "no kind checked finds nothing";
}

TEST(DBSearchConditions, ValuationsCoverTheirStar) {
  MediaDbTestEnv env;
  // The ratings sit on both sides of each edge: three stars, given as 153, have to cover 153 to
  // 203. Equals takes that whole range and not-equal both sides of it; smaller takes what lies
  // below 153 and larger what lies above 203.
  for (const File& file : {File{"a152.mp3", nullptr, nullptr, 152}, File{"b153.mp3", nullptr, nullptr, 153},
                           File{"c203.mp3", nullptr, nullptr, 203}, File{"d204.mp3", nullptr, nullptr, 204}})
    Write(env, file);
  struct Case {
    int comparator;
    std::vector<std::string> found;
  } const cases[] = {
      {kCompareEquals, {"b153.mp3", "c203.mp3"}},
      {kCompareNotEqual, {"a152.mp3", "d204.mp3"}},
      {kCompareSmaller, {"a152.mp3"}},
      {kCompareLarger, {"d204.mp3"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Search(env, "", 0, {Row(kSearchValuation, c.comparator, " * * *", 153)}, 0), c.found) << c.comparator;
}

TEST(DBSearchConditions, ExpertRowsJoinInOrderAndContentNotEqualInverts) {
  MediaDbTestEnv env;
  for (const File& file : {File{"Music/a.mp3", nullptr, "Ann", 0}, File{"Music/b.mp3", nullptr, "Bob", 0},
                           File{"Music/c.mp3", nullptr, "Cid", 0}, File{"Photos/d.jpg", nullptr, "Ann", 0}})
    Write(env, file);
  MediaKinds();
  const std::vector<DBSearchCriterion> three = {Row(kSearchArtist, kCompareEquals, "ann"), Row(kSearchArtist, kCompareEquals, "Bob"),
                                                Row(kSearchArtist, kCompareEquals, "Cid")};
  // Combination 1 joins the rows with OR and 0 with AND. A file has one artist here, so three
  // different artists under AND find nothing. That "ann" finds Ann shows that case is ignored.
  EXPECT_EQ(Search(env, "", 0, three, 1), (std::vector<std::string>{"a.mp3", "b.mp3", "c.mp3", "d.jpg"}));
  EXPECT_EQ(Search(env, "", 0, three, 0), std::vector<std::string>{});
  DbRef<rvdba::IRVDBCondition> orText;
  ASSERT_TRUE(BuildSearchCondition(env.handler, "", 0, three.data(), 3, 1, orText.Put()));
  CString text;
  orText->GetConditionText(text);
  const std::string sql = text.GetString();
  // (1 OR 2) OR 3: the group of the first two closes before the third.
  ASSERT_LT(sql.find("ann"), sql.find("Bob"));
  ASSERT_LT(sql.find("Bob"), sql.find("Cid"));
  // Each gap runs from one name to the next, so it holds the brackets closed after the first name
  // and the operator before the second. Four closing brackets ahead of OR mark the end of a group:
  // they have to be missing after ann and present after Bob.
  const std::string firstGap = sql.substr(sql.find("ann"), sql.find("Bob") - sql.find("ann"));
  const std::string secondGap = sql.substr(sql.find("Bob"), sql.find("Cid") - sql.find("Bob"));
  EXPECT_EQ(firstGap.find(")))) OR "), std::string::npos) << sql;
  EXPECT_NE(secondGap.find(")))) OR "), std::string::npos) << sql;

  // One row has no column and the other an empty value, so neither gives a criterion. With no
  // quick text and mask 0 nothing is left to build, and BuildSearchCondition returns false.
  const std::vector<DBSearchCriterion> none = {Row(kSearchNone, kCompareEquals, "x"), Row(kSearchYear, kCompareEquals, "")};
  EXPECT_EQ(Search(env, "", 0, none, 0), std::vector<std::string>{"no condition"});

  struct Case {
    int comparator;
    std::vector<std::string> found;
  } const content[] = {{kCompareEquals, {"d.jpg"}}, {kCompareNotEqual, {"a.mp3", "b.mp3", "c.mp3"}}};
  // Both comparators run on the same row. Equals finds the one JPG, whose flag in MediaKinds is
  // the 4 given here, and not-equal finds the remaining three files.
  for (const Case& c : content)
    EXPECT_EQ(Search(env, "", 0, {Row(kSearchContent, c.comparator, "Photos", 4)}, 0), c.found) << c.comparator;
}

TEST(DBSearchConditions, ALengthOfOneHourSearchesItsHundredNanosecondUnits) {
  MediaDbTestEnv env;
  DbRef<rvdba::IRVDBCondition> condition;
  ASSERT_TRUE(BuildCriterionCondition(Row(kSearchLength, kCompareLarger, "01:00:00"), condition.Put()));
  CString text;
  condition->GetConditionText(text);
  // 3600 seconds of 10,000,000 units each make 36,000,000,000.
  EXPECT_NE(std::string(text.GetString()).find("36000000000"), std::string::npos) << text.GetString();
  // Text that is no time is refused instead of being searched as some length.
  EXPECT_FALSE(BuildCriterionCondition(Row(kSearchLength, kCompareLarger, "an hour"), condition.Put()));
}

}  // namespace
