/*
 * Checks how a mask and a file's record become a new file name. A test gives the engine its items,
 * sets a mask and either asks for one item's name directly or resets the iteration and fetches the
 * names in turn. BuildNewName expands the mask, GetNextName can add a distinguishing number, and
 * GetNextNameWithPath also refuses names that are empty or leave the file's folder. The rest
 * covers editing the mask, the engine built from a record array, and categories read from the
 * media database.
 */
#include "fileinfo/rename/CRenameEx.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fileinfo/rename/CRenameFileItem.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/model/CFileInfo.h"
#include "mediadb/handler/DbRef.h"
#include "platform/base/Utf8.h"
#include "platform/kernel/Time.h"
#include "rvdba/category/CCategory.h"
#include "rvdba/category/IRVDBCategory.h"
#include "rvdba/category/IRVDBCategoryList.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

// A record of a file in C:\album with its tags.
struct Tags {
  const char* name = "Photograph.jpg";
  const char* title = nullptr;
  // A negative number means that no track is set; null does the same for title and artist.
  int track = -1;
  const char* artist = nullptr;
};

// The caller receives the record with one reference and has to release it. Tags that are not given
// are never set, so the engine sees them as missing.
CFileInfo* MakeRecord(const Tags& tags) {
  auto* record = new CFileInfo;
  record->AddRef();
  record->SetPath((std::string("C:\\album\\") + tags.name).c_str());
  if (tags.title) record->SetTitle(tags.title);
  if (tags.artist) record->SetArtist(tags.artist);
  if (tags.track >= 0) record->SetTrackNumber(static_cast<WORD>(tags.track));
  return record;
}

// An engine over records made from `tags`, item i with index i.
struct Engine {
  // The local reference is dropped once the item is made, so from then on the record depends on
  // the item. The plain pointers in items let a test reach an item by its position.
  explicit Engine(const std::vector<Tags>& files) {
    for (size_t i = 0; i < files.size(); ++i) {
      CFileInfo* record = MakeRecord(files[i]);
      auto* item = new CRenameFileItem(record, static_cast<int>(i));
      record->Release();
      items.push_back(item);
      engine.AddItem(item);
    }
  }
  CRenameEx engine{true};
  std::vector<CRenameCB*> items;
};

TEST(CRenameEx, TokensGiveTheNameParts) {
  // A result of 0 means a name was built, 1 an unknown token, whose text is kept in the name, and
  // 2 a broken mask, which leaves the name empty.
  struct Row {
    const char* what;
    Tags tags;
    const char* mask;
    int start, width, index;
    int result;
    const char* name;
  };
  // Positions count from 1 and include both ends: in "Photograph", [N3-5] takes characters 3 to 5,
  // "oto", and [N6-] takes "graph". A leading minus counts from the end, so [N-3] gives "aph".
  // Each zero in [R00] adds a digit to the least width, which turns 7 into 007.
  const Row rows[] = {
      {"a range of the name", {}, "[N3-5]", 1, 2, 0, 0, "oto.jpg"},
      {"the last characters", {}, "[N-3]", 1, 2, 0, 0, "aph.jpg"},
      {"a range beyond the name keeps it whole", {}, "[N20-30]", 1, 2, 0, 0, "Photograph.jpg"},
      {"the first characters, in lower case", {}, "[Nn2]", 1, 2, 0, 0, "ph.jpg"},
      {"upper case", {}, "[NN]", 1, 2, 0, 0, "PHOTOGRAPH.jpg"},
      {"from a character to the end", {}, "[N6-]", 1, 2, 0, 0, "graph.jpg"},
      {"up to the last occurrence of a text", {}, "[N-3-ph]", 1, 2, 0, 0, "Photogra.jpg"},
      {"a text that does not occur gives the last characters", {}, "[N5--xyz]", 1, 2, 0, 0, "graph.jpg"},
      {"a zero-padded track", {"a.mp3", nullptr, 7}, "[R00]", 1, 2, 0, 0, "007.mp3"},
      {"no track gives nothing", {"a.mp3"}, "x[R]", 1, 2, 0, 0, "x.mp3"},
      {"the counter with three digits", {}, "[C]", 1, 3, 4, 0, "005.jpg"},
      {"the counter without padding", {}, "[C]", 1, 1, 4, 0, "5.jpg"},
      {"the counter's start", {}, "Trip [C]", 10, 2, 0, 0, "Trip 10.jpg"},
      {"a title", {"a.jpg", "Dawn"}, "[T]-[N]", 1, 2, 0, 0, "Dawn-a.jpg"},
      {"an unknown token", {}, "[X]", 1, 2, 0, 1, "[X]"},
      {"doubled brackets are text", {}, "[[X]-[N]", 1, 2, 0, 0, "[[X]-Photograph.jpg"},
      {"an unclosed token", {}, "[N", 1, 2, 0, 2, ""},
      {"doubled closing brackets in a token", {}, "[N]]x]", 1, 2, 0, 2, ""},
      // A tag never names a folder: the file stays where it is.
      {"a slash in a title", {"a.mp3", "AC/DC"}, "[T]", 1, 2, 0, 0, "AC-DC.mp3"},
      {"a climbing title", {"a.mp3", "..\\..\\x"}, "[T]", 1, 2, 0, 0, "..-..-x.mp3"},
      {"a climbing artist", {"a.mp3", nullptr, -1, "..\\.."}, "[A] [N]", 1, 2, 0, 0, "..-.. a.mp3"},
      {"the mask's own backslash is a subfolder", {}, "sub\\[N]", 1, 2, 0, 0, "sub\\Photograph.jpg"},
  };
  for (const Row& row : rows) {
    Engine e({row.tags});
    *e.items[0]->GetIndex() = row.index;
    // The counter is the start plus the item's index: start 1 and index 4 give 5, which a width of
    // 3 pads to 005. Start 10 with index 0 gives 10.
    e.engine.m_counterStart = row.start;
    e.engine.m_counterWidth = row.width;
    e.engine.SetMask(row.mask);
    CString name;
    EXPECT_EQ(e.engine.BuildNewName(e.items[0], name), row.result) << row.what;
    EXPECT_STREQ(name.GetString(), row.name) << row.what;
  }
}

// The times are set up as local time and stored as UTC, so the expected names hold in whatever
// time zone the test runs.
TEST(CRenameEx, DatesAndTimesAreTheFilesLocalTimes) {
  Engine e({{}});
  // The third value is the day of the week, which the conversion to a file time ignores; the day
  // of the month follows it.
  SYSTEMTIME written{2024, 5, 0, 3, 14, 7, 9, 0}, created{2019, 12, 0, 31, 23, 59, 58, 0};
  FILETIME local{}, utc{};
  ASSERT_TRUE(SystemTimeToFileTime(&written, &local));
  ASSERT_TRUE(LocalFileTimeToFileTime(&local, &utc));
  e.items[0]->GetFileInfo()->SetLastWriteTime(utc);
  ASSERT_TRUE(SystemTimeToFileTime(&created, &local));
  ASSERT_TRUE(LocalFileTimeToFileTime(&local, &utc));
  e.items[0]->GetFileInfo()->SetCreationTime(utc);
  // Source 0 takes the last write time and source 1 the creation time. A separator may stand
  // between the letters, as in [Y-M-D], or once at the end, as in [hms_], where it is put between
  // all parts.
  struct Row {
    const char* mask;
    int source;
    const char* name;
  } rows[] = {
      {"[YMD]", 0, "20240503.jpg"},   {"[Y-M-D]", 0, "2024-05-03.jpg"}, {"[D.M.Y]", 0, "03.05.2024.jpg"},
      {"[Y-M-D]", 1, "2019-12-31.jpg"}, {"[hms]", 0, "140709.jpg"},     {"[hms_]", 1, "23_59_58.jpg"},
      // A separator of several bytes is one character.
      {"[Y\u2013M\u2013D]", 0, "2024\u201305\u201303.jpg"}, {"[hms\u00b7]", 0, "14\u00b707\u00b709.jpg"},
  };
  for (const Row& row : rows) {
    e.engine.m_dateSource = row.source;
    e.engine.SetMask(row.mask);
    CString name;
    EXPECT_EQ(e.engine.BuildNewName(e.items[0], name), 0) << row.mask;
    EXPECT_STREQ(name.GetString(), row.name) << row.mask << " from source " << row.source;
  }
}

// Without titles, "[T]" leaves both files with just ".jpg". The number passed to GetNextName is
// appended as "_1" or "_2", while -1 appends nothing. A null item means the next one of the
// iteration, and the reset returns how many there are.
TEST(CRenameEx, NamesThatCoincideGetACounterOrCannotBeUsed) {
  Engine e({{"a.jpg"}, {"b.jpg"}});
  e.engine.SetMask("[T]");
  EXPECT_FALSE(e.engine.CheckUnique());
  EXPECT_EQ(e.engine.ResetIteration(), 2);
  CString name;
  ASSERT_EQ(e.engine.GetNextName(nullptr, name, 1), 0);
  EXPECT_STREQ(name.GetString(), "_1.jpg");
  ASSERT_EQ(e.engine.GetNextName(nullptr, name, 2), 0);
  EXPECT_STREQ(name.GetString(), "_2.jpg");
  EXPECT_EQ(e.engine.GetNextName(nullptr, name, 3), CRenameEx::kNoItemLeft);

  CString newPath, oldPath;
  // The iteration was used up above and has to start again. Both calls fail: a number alone does
  // not make a usable name out of a bare extension.
  e.engine.ResetIteration();
  EXPECT_EQ(e.engine.GetNextNameWithPath(nullptr, newPath, oldPath, -1), CRenameEx::kUnusableName);
  EXPECT_EQ(e.engine.GetNextNameWithPath(nullptr, newPath, oldPath, 1), CRenameEx::kUnusableName);

  e.engine.SetMask("[N]-x");
  EXPECT_TRUE(e.engine.CheckUnique());
  e.engine.ResetIteration();
  ASSERT_EQ(e.engine.GetNextNameWithPath(nullptr, newPath, oldPath, -1), 0);
  EXPECT_STREQ(oldPath.GetString(), "C:\\album\\a.jpg");
  EXPECT_STREQ(newPath.GetString(), "C:\\album\\a-x.jpg");
  // Ten to ninety-nine files number with two digits.
  Engine many(std::vector<Tags>(12, Tags{"p.jpg"}));
  many.engine.SetMask("[N]");
  // Passing an item asks for that one instead of the next in turn. The padding follows the number
  // of items, so with twelve of them 4 becomes "_04", where two items gave "_1".
  ASSERT_EQ(many.engine.GetNextName(many.items[3], name, 4), 0);
  EXPECT_STREQ(name.GetString(), "p_04.jpg");
}

// A mask may lead down into a subfolder but not out of the album. "sub\..\..\" enters sub, returns
// to the album and then climbs above it, so it is refused just like a plain "..\" or a leading
// backslash.
TEST(CRenameEx, NoNewPathLeavesTheFilesFolder) {
  struct Row {
    const char* mask;
    int result;
    const char* path;
  } rows[] = {
      {"sub\\[N]", 0, "C:\\album\\sub\\a.jpg"},
      {"..\\[N]", CRenameEx::kUnusableName, ""},
      {"sub\\..\\..\\[N]", CRenameEx::kUnusableName, ""},
      {"\\[N]", CRenameEx::kUnusableName, ""},
  };
  for (const Row& row : rows) {
    Engine e({{"a.jpg"}});
    e.engine.SetMask(row.mask);
    CString newPath, oldPath;
    e.engine.ResetIteration();
    EXPECT_EQ(e.engine.GetNextNameWithPath(nullptr, newPath, oldPath, -1), row.result) << row.mask;
    if (row.result == 0) EXPECT_STREQ(newPath.GetString(), row.path) << row.mask;
  }
}

TEST(CRenameEx, TokensAreInsertedBesideTheTokenUnderTheCaret) {
  CRenameEx engine(true);
  // The calls build on one another, since each insertion changes the engine's mask. Caret 3 lies
  // inside "[N]", so the new token goes in front of it rather than splitting it. Caret -1 appends
  // at the end, and caret 1 inserts right after the "x".
  engine.SetMask("x[N]y");
  EXPECT_STREQ(engine.InsertToken(5813, 3).GetString(), "x[C][N]y");
  EXPECT_STREQ(engine.InsertToken(5808, -1).GetString(), "x[C][N]y[T]");
  EXPECT_STREQ(engine.InsertToken(5808, 1).GetString(), "x[T][C][N]y[T]");
  EXPECT_STREQ(engine.InsertToken(1, 0).GetString(), "x[T][C][N]y[T]") << "an id without a token";
  CRenameEx plain(false);
  plain.SetMask("a");
  EXPECT_STREQ(plain.InsertToken(5813, 0).GetString(), "a") << "the converter's engine has no token table";
  // Preset 4 replaces the whole mask, whereas 1 leaves the present mask as it is.
  EXPECT_STREQ(engine.SetPresetMask(4).GetString(), "[B]-[R]-[T]");
  EXPECT_STREQ(engine.SetPresetMask(1).GetString(), "[B]-[R]-[T]");
}

TEST(CRenameEx, TheConvertersEngineNumbersTheRecordsOfItsArray) {
  CFileInfoArray records;
  for (const char* name : {"a.jpg", "b.jpg"}) {
    CFileInfo* record = MakeRecord({name});
    records.Add(record);
    // The array keeps the record alive after this release.
    record->Release();
  }
  // The caller owns the returned engine. The records' positions in the array serve as counter
  // indexes, and the untouched settings start at 1 with two digits: a_01, then b_02.
  std::unique_ptr<CRenameEx> engine(CRenameEx::CRenameExFromArray(records));
  engine->SetMask("[N]_[C]");
  engine->ResetIteration();
  CString name;
  ASSERT_EQ(engine->GetNextName(nullptr, name, -1), 0);
  EXPECT_STREQ(name.GetString(), "a_01.jpg");
  ASSERT_EQ(engine->GetNextName(nullptr, name, -1), 0);
  EXPECT_STREQ(name.GetString(), "b_02.jpg");
}

TEST(CRenameEx, CategoriesComeFromTheMediaDatabase) {
  mediadb::test::MediaDbTestEnv env;
  const std::string path = env.File("mnt/disk", "D:", "holiday.jpg");
  const std::string plainPath = env.File("mnt/disk", "D:", "plain.jpg");
  CFileInfo* holiday = new CFileInfo;
  CFileInfo* plain = new CFileInfo;
  holiday->AddRef();
  plain->AddRef();
  env.ReadFromDisk(path, holiday);
  env.ReadFromDisk(plainPath, plain);
  // Only holiday is written to the database; plain stays outside it to show what a file without an
  // entry gives.
  ASSERT_TRUE(env.handler.WriteFileInfo(holiday, nullptr, FALSE, FALSE, nullptr));
  std::vector<DbRef<rvdba::IRVDBCategory>> categories;
  for (const char* name : {"Sea", "Beach"}) {
    categories.emplace_back();
    ASSERT_FALSE(DbFailed(rvdba::CCategory::CreateCategory(name, nullptr, nullptr, categories.back().Put(), 0)));
    ASSERT_EQ(categories.back()->AssignFile(path.c_str(), nullptr), rvdba::RVDB_OK);
  }
  // The database's own order of the file's categories.
  DbRef<rvdba::IRVDBDataSet> row;
  ASSERT_TRUE(env.handler.QueryFileRecord(holiday, row.Put(), rvdba::RVDBF_C_FileID));
  DbRef<rvdba::IRVDBCategoryList> listed;
  ASSERT_EQ(row->GetCategories(listed.Put()), rvdba::RVDB_OK);
  // The names are expected in the order the database lists them, which need not be the order of
  // assignment. Each fetched category is released in the loop's step, after its name has been
  // copied.
  std::vector<std::string> order;
  for (rvdba::IRVDBCategory* c = nullptr; listed->Fetch(&c) == rvdba::RVDB_OK; c->Release()) order.push_back(c->GetName());
  ASSERT_EQ(order.size(), 2u);

  CRenameEx engine(true);
  // The category token needs this database; the other tokens get by with the record alone.
  engine.SetDatabase(&env.handler);
  auto* item = new CRenameFileItem(holiday, 0);
  auto* other = new CRenameFileItem(plain, 1);
  holiday->Release();
  plain->Release();
  engine.AddItem(item);
  engine.AddItem(other);
  engine.SetMask("[O_]-[N]-[T]");
  CString name;
  ASSERT_EQ(engine.BuildNewName(item, name), 0);
  // [O_] joins the categories with "_". The missing title gives nothing, but the mask's own hyphen
  // before it stays, hence the "-" in front of ".jpg".
  EXPECT_EQ(name.str(), order[0] + "_" + order[1] + "-holiday-.jpg");
  ASSERT_EQ(engine.BuildNewName(other, name), 0) << "a file outside the database has no categories";
  EXPECT_STREQ(name.GetString(), "-plain-.jpg");
  // The doubled letter asks for upper case, as in [NN], and the categories are joined with a
  // single hyphen.
  engine.SetMask("[OO--]");
  ASSERT_EQ(engine.BuildNewName(item, name), 0);
  EXPECT_EQ(name.str(), utf8::ToUpper(order[0] + "-" + order[1]) + ".jpg");
}

}  // namespace
