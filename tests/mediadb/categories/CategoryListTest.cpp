/*
 * Checks category lists against a real category table: their text form, comparison, assignment to
 * files and transport in file records, and also the stream buffer that carries a category's
 * symbol. Lists and buffers are reference counted, so the tests hold a reference for as long as
 * they use them. Assignments need a file row first, which is why the file tests execute a write,
 * take its id and only then apply a list. The outcome is read from the tables by name, so it does
 * not depend on the list's own view.
 */
#include "mediadb/categories/CCategoryList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/model/CFileInfoEx.h"
#include "mediadb/categories/CRVDBStreamBuf.h"
#include "mediadb/handler/DbRef.h"
#include "rvdba/category/CCategory.h"
#include "rvdba/category/IRVDBCategory.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/write/IRVDBWrite.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

using mediadb::test::MediaDbTestEnv;
using rvdba::RVDB_OK;

// A list held for the test's scope, as its creator holds it.
struct HeldList {
  explicit HeldList(CCategoryList* made) : list(made) { list->AddRef(); }
  ~HeldList() { list->Release(); }
  CCategoryList* operator->() const { return list; }
  CCategoryList& operator*() const { return *list; }
  CCategoryList* list;
};

// Without a parent the category is made at the top level. A failure is reported under the
// category's name, and the test goes on with whatever reference was filled in.
DbRef<rvdba::IRVDBCategory> Make(const char* name, rvdba::IRVDBCategory* parent = nullptr) {
  DbRef<rvdba::IRVDBCategory> made;
  EXPECT_FALSE(DbFailed(rvdba::CCategory::CreateCategory(name, parent, nullptr, made.Put(), 0))) << name;
  return made;
}

// Every category as "parent/name", in name order, through isql-fb.
std::vector<std::string> Tree() {
  // COALESCE turns a missing parent into an empty text, so top-level categories appear with a
  // leading slash, as in "/A", and children as "A/B".
  return rvdba::test::FakeDatabase::Isql(
      "SELECT COALESCE(p.C_Category, '') || '/' || c.C_Category FROM T_Category c "
      "LEFT JOIN T_Category p ON p.C_CategoryID = c.C_ParentID ORDER BY 1;");
}

std::vector<std::string> CategoriesOfFile(int fileId) {
  // The rows are ordered by name and not made distinct, so a category assigned twice would show up
  // twice.
  return rvdba::test::FakeDatabase::Isql(
      "SELECT c.C_Category FROM T_CatAssign a JOIN T_Category c ON c.C_CategoryID = a.C_RefCategoryID "
      "WHERE a.C_RefFileID = " + std::to_string(fileId) + " ORDER BY 1;");
}

// Writes the row of D:\a.jpg and commits it; the write stays usable for the
// next row, as after a record's write.
int WriteCommittedFile(MediaDbTestEnv& env, rvdba::IRVDBWrite* write) {
  // The id is asked for after Execute has written the row and before Commit ends the work.
  write->SetPath(env.File("mnt/disk", "D:", "a.jpg").c_str());
  EXPECT_EQ(write->Execute(), RVDB_OK);
  int fileId = 0;
  EXPECT_EQ(write->GetFileID(&fileId), RVDB_OK);
  EXPECT_EQ(write->Commit(), RVDB_OK);
  return fileId;
}

// In the text ",-" leads one level down, ",;" starts another path from the top, and ",#" stands
// for a comma within a name. Empty names create no category. The written text may therefore be
// shorter than the one read, as "A,-,-B" comes back as "A,-B".
TEST(CategoryList, PathTextCreatesMissingCategoriesInPlaceAndWritesTheSameText) {
  MediaDbTestEnv env;
  struct Case {
    const char* text;
    const char* written;  // what the list writes back
  };
  const Case cases[] = {
      {"", ""},
      {"Holiday,-Italy,;Family", "Holiday,-Italy,;Family"},
      {"Notes,#2024", "Notes,#2024"},                    // a "," inside a name
      {"A,-,-B", "A,-B"},                                // an empty name attaches B to A
      {",-Lonely", "Lonely"},                            // a failed first name: B at the top
      {",-", ""},                                        // every name failed: nothing
  };
  // All cases share one database, so the tree checked after the loop holds the categories of every
  // text together.
  for (const Case& c : cases) {
    HeldList list(new CCategoryList(CString(c.text)));
    EXPECT_EQ(std::string(list->ToText().GetString()), c.written) << c.text;
  }
  EXPECT_EQ(Tree(), (std::vector<std::string>{"/A", "/Family", "/Holiday", "/Lonely", "/Notes,2024", "A/B",
                                              "Holiday/Italy"}));
  // Reading a text again finds the categories instead of adding copies.
  HeldList again(new CCategoryList(CString("Holiday,-Italy,;Family")));
  // The text names three categories but the list has two entries: a path counts once, for its last
  // name, here Italy and Family. The table still has its seven rows.
  EXPECT_EQ(again->Size(), 2u);
  EXPECT_EQ(MediaDbTestEnv::Count("T_Category"), 7);
}

TEST(CategoryList, ListsAreEqualWhateverTheOrderOfInsertion) {
  MediaDbTestEnv env;
  DbRef<rvdba::IRVDBCategory> x = Make("X"), y = Make("Y"), z = Make("Z");
  HeldList first(new CCategoryList), second(new CCategoryList);
  first->Insert(x.get());
  first->Insert(y.get());
  second->Insert(y.get());
  second->Insert(x.get());
  // Inserting X a second time must not count, or the comparison with the first list would fail.
  second->Insert(x.get());  // already listed
  EXPECT_TRUE(first->IsEqual(*second));
  EXPECT_FALSE(first->IsDifferent(*second));
  second->Insert(z.get());
  // Asked from both sides because {X, Y} is contained in {X, Y, Z}; a comparison that only looked
  // for its own entries would call the smaller list equal.
  EXPECT_FALSE(first->IsEqual(*second));
  EXPECT_FALSE(second->IsEqual(*first));
  second->Erase(y.get()->GetID());
  first->Erase(y.get()->GetID());
  first->Insert(z.get());
  EXPECT_TRUE(first->IsEqual(*second)) << "{X, Z} both";
}

// The file starts with X and Y and the list holds Y and Z. Applied exclusively the list takes X
// away and adds Z; otherwise Z is only added. Y is in both and must still appear once.
TEST(CategoryList, ApplyingToAWrittenFileReplacesOrAddsItsCategories) {
  struct Case {
    bool exclusive;
    std::vector<std::string> after;
  };
  const Case cases[] = {{true, {"Y", "Z"}}, {false, {"X", "Y", "Z"}}};
  for (const Case& c : cases) {
    MediaDbTestEnv env;
    DbRef<rvdba::IRVDBCategory> x = Make("X"), y = Make("Y"), z = Make("Z");
    DbRef<rvdba::IRVDBWrite> write;
    ASSERT_EQ(rvdba::RVDBCreateWrite(write.Put()), RVDB_OK);
    const int fileId = WriteCommittedFile(env, write.get());
    ASSERT_EQ(x->AssignFileByID(fileId, nullptr), RVDB_OK);
    ASSERT_EQ(y->AssignFileByID(fileId, nullptr), RVDB_OK);

    // The row is written again and left uncommitted, as after a record's write.
    write->SetPath(env.File("mnt/disk", "D:", "a.jpg").c_str());
    ASSERT_EQ(write->Execute(), RVDB_OK);
    HeldList list(new CCategoryList);
    list->Insert(y.get());
    list->Insert(z.get());
    list->ApplyToFile(write.get(), c.exclusive);
    EXPECT_EQ(CategoriesOfFile(fileId), c.after) << "exclusive " << c.exclusive;
  }
}

// Y is a valid category, yet it must be absent afterwards just like the deleted one: the change
// happens as a whole or not at all, so X alone remains.
TEST(CategoryList, AFailedAssignmentLeavesTheFilesCategoriesAsTheyWere) {
  MediaDbTestEnv env;
  DbRef<rvdba::IRVDBCategory> x = Make("X"), y = Make("Y"), gone = Make("Gone");
  DbRef<rvdba::IRVDBWrite> write;
  ASSERT_EQ(rvdba::RVDBCreateWrite(write.Put()), RVDB_OK);
  const int fileId = WriteCommittedFile(env, write.get());
  ASSERT_EQ(x->AssignFileByID(fileId, nullptr), RVDB_OK);

  // The list still holds a category that another window deleted meanwhile:
  // its assignment fails, and taking X away must not happen without it.
  HeldList list(new CCategoryList);
  list->Insert(y.get());
  list->Insert(gone.get());
  // Deleted after it was inserted, so the list still refers to a category whose row is gone.
  ASSERT_EQ(gone->Delete(), RVDB_OK);
  write->SetPath(env.File("mnt/disk", "D:", "a.jpg").c_str());
  ASSERT_EQ(write->Execute(), RVDB_OK);
  list->ApplyToFile(write.get(), true);
  EXPECT_EQ(CategoriesOfFile(fileId), std::vector<std::string>{"X"});
}

// The write was created but never executed, so there is no file to assign to. A null write must be
// accepted as well, and neither call may add an assignment.
TEST(CategoryList, AWriteWithoutAFileLeavesEverythingAlone) {
  MediaDbTestEnv env;
  DbRef<rvdba::IRVDBCategory> x = Make("X");
  DbRef<rvdba::IRVDBWrite> write;
  ASSERT_EQ(rvdba::RVDBCreateWrite(write.Put()), RVDB_OK);
  HeldList list(new CCategoryList);
  list->Insert(x.get());
  list->ApplyToFile(write.get(), true);
  list->ApplyToFile(nullptr, false);
  EXPECT_EQ(MediaDbTestEnv::Count("T_CatAssign"), 0);
}

TEST(RVDBStreamBuf, SnapshotsWhatWasStreamedAsASymbolBlob) {
  MediaDbTestEnv env;
  auto* empty = new CRVDBStreamBuf;
  empty->AddRef();
  // Even with nothing streamed the data pointer must be usable; only the size says that there is
  // nothing to read.
  ASSERT_NE(empty->GetData(), nullptr);
  EXPECT_EQ(empty->GetSize(), 0);
  empty->Release();

  auto* buffer = new CRVDBStreamBuf;
  buffer->AddRef();
  // The length is given explicitly because the third byte is zero; without it the string would end
  // after two bytes instead of ten.
  const std::string bytes("BM\0\x01\xff tail", 10);
  buffer->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_EQ(buffer->GetSize(), 10);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer->GetData()), 10), bytes);
  DbRef<rvdba::IRVDBCategory> made;
  ASSERT_FALSE(DbFailed(rvdba::CCategory::CreateCategory("Beach", nullptr, buffer, made.Put(), 0)));
  // The buffer is released before the symbol is fetched, so the comparison below depends on what
  // the category kept and not on the test's reference.
  buffer->Release();

  DbRef<rvdba::IRVDBBuffer> icon;
  ASSERT_EQ(made->GetIcon(icon.Put()), RVDB_OK);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(icon->GetData()), static_cast<size_t>(icon->GetSize())),
            bytes)
      << "the symbol comes back unchanged";
}

}  // namespace

namespace {

// A record that carries its categories gives the file exactly those when
// it is written, and reading it again brings the file's categories along;
// a plain record neither reads nor changes them.
TEST(CategoryList, ARecordCarriesItsCategoriesThroughTheDatabase) {
  MediaDbTestEnv env;
  DbRef<rvdba::IRVDBCategory> x = Make("X"), y = Make("Y"), z = Make("Z");
  const std::string path = env.File("mnt/disk", "D:", "a.jpg", "picture");
  CFileInfoEx* record = new CFileInfoEx;
  record->AddRef();
  env.ReadFromDisk(path, record);
  {
    // The holder gives up its reference at the end of this block, before the record is written, so
    // the record has to keep the list alive itself.
    HeldList first(new CCategoryList);
    first->Insert(x.get());
    first->Insert(y.get());
    record->SetCategoryList(first.list);
  }
  ASSERT_TRUE(env.handler.WriteFileInfo(record, nullptr, FALSE, FALSE, nullptr));
  const int fileId = record->GetDatabaseFileId();
  EXPECT_EQ(CategoriesOfFile(fileId), (std::vector<std::string>{"X", "Y"}));

  HeldList second(new CCategoryList);
  second->Insert(y.get());
  second->Insert(z.get());
  // Setting a second list on the same record must replace the first in the table too: X
  // disappears, Y stays and Z is added.
  record->SetCategoryList(second.list);
  ASSERT_TRUE(env.handler.WriteFileInfo(record, nullptr, FALSE, FALSE, nullptr));
  EXPECT_EQ(CategoriesOfFile(fileId), (std::vector<std::string>{"Y", "Z"}));
  record->Release();

  CFileInfoEx read;
  ASSERT_TRUE(env.handler.LookUpFileInfoFromDB(path.c_str(), &read));
  // A null result covers both a record that read no list and one that returned some other type, so
  // the comparison runs only on a real category list.
  auto* categories = dynamic_cast<CCategoryList*>(read.GetCategoryList());
  ASSERT_NE(categories, nullptr);
  EXPECT_TRUE(categories->IsEqual(*second)) << categories->ToText().GetString();

  // A plain record leaves the assignments alone.
  CFileInfo plain;
  ASSERT_TRUE(env.handler.LookUpFileInfoFromDB(path.c_str(), &plain));
  // The plain record is read and written back unchanged; Y and Z remain although it carries no
  // list, so a missing list must not be taken for an empty one.
  ASSERT_TRUE(env.handler.WriteFileInfo(&plain, nullptr, FALSE, FALSE, nullptr));
  EXPECT_EQ(CategoriesOfFile(fileId), (std::vector<std::string>{"Y", "Z"}));

  // A file without categories is read with none.
  const std::string other = env.File("mnt/disk", "D:", "b.jpg", "picture");
  CFileInfoEx bare;
  env.ReadFromDisk(other, &bare);
  ASSERT_TRUE(env.handler.WriteFileInfo(&bare, nullptr, FALSE, FALSE, nullptr));
  CFileInfoEx bareRead;
  ASSERT_TRUE(env.handler.LookUpFileInfoFromDB(other.c_str(), &bareRead));
  // The lookup must answer with no list at all, not with an empty one.
  EXPECT_EQ(bareRead.GetCategoryList(), nullptr);
}

}  // namespace
