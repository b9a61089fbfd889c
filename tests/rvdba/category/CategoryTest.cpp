/*
 * Exercises category objects and category lists through their public interfaces, then checks the
 * rows they leave in the test database. The fixture gives each test fake drives and an emptied
 * category table, and its helpers write files, create categories and read counts or names directly
 * with SQL. Both views are needed because an object keeps what it has read, such as its name,
 * parent or face region, and can therefore differ from its row. Where that keeping is itself under
 * test, a StatementTrace counts statements by the method label they carry. References handed out
 * through pointer arguments are held in Ref.
 */
#include "rvdba/category/CCategory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "rvdba/category/IRVDBBuffer.h"
#include "rvdba/category/IRVDBCategoryList.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/CRVDBObject.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "rvdba/client/FbStatement.h"
#include "rvdba/client/FbTransaction.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/RVDBWork.h"
#include "tests/rvdba/dbview/ViewTestEnv.h"
#include "tests/rvdba/mapping/MappingTestEnv.h"
#include "tests/rvdba/support/Ref.h"

namespace rvdba {
namespace {

using test::FakeDatabase;
using test::FakeDrives;
using test::StatementTrace;

using test::Ref;

// An icon held in memory. The string owns the bytes, so the pointer from GetData stays valid as
// long as the object lives, and the size is carried separately because icon data may contain zero
// bytes.
class Bytes : public CRVDBObject<IRVDBBuffer> {
 public:
  explicit Bytes(std::string data) : data_(std::move(data)) {}
  const uint8_t* GetData() const override { return reinterpret_cast<const uint8_t*>(data_.data()); }
  int32_t GetSize() const override { return static_cast<int32_t>(data_.size()); }

 private:
  std::string data_;
};

// Copies by the reported size and not up to a terminator, so a zero byte inside the icon does not
// end the comparison early.
std::string IconBytes(const IRVDBBuffer& buffer) {
  return std::string(reinterpret_cast<const char*>(buffer.GetData()), static_cast<size_t>(buffer.GetSize()));
}

// The process connection with no categories and no files.
class CategoryTest : public ::testing::Test {
 protected:
  // The body runs after drives_ and database_ have been constructed, so the connection is there
  // for the DELETE. Tests that count all rows of T_Category depend on this empty start.
  CategoryTest() { FakeDatabase::Execute("DELETE FROM T_Category"); }

  // A file written on D: with the given flags; returns its C_FileID.
  int32_t File(const std::string& name, int32_t flags = 0, const std::string& folder = "Photos") {
    const int32_t id = test::WriteFile(drives_, folder, name);
    // The flags are set by a separate UPDATE once the row exists, because WriteFile is given just
    // the folder and the name.
    FakeDatabase::Execute("UPDATE T_Files SET C_FileFlags=" + std::to_string(flags) +
                          " WHERE C_FileID=" + std::to_string(id));
    return id;
  }

  // Creates a category without icon or flags and returns the caller's reference. With the default
  // expectation the name must be new under its parent, since an existing one answers
  // RVDB_S_ALREADY_EXISTS. A mismatch is reported but does not stop the test, so callers that
  // depend on the object check the pointer themselves.
  static Ref<IRVDBCategory> Make(const char* name, IRVDBCategory* parent = nullptr, uint32_t expect = RVDB_OK) {
    Ref<IRVDBCategory> made;
    EXPECT_EQ(CCategory::CreateCategory(name, parent, nullptr, &made.p, 0), expect) << name;
    return made;
  }

  // The argument is everything after FROM, so it can be a bare table name or a table name followed
  // by a WHERE clause.
  static int64_t Count(const std::string& where) { return FakeDatabase::Scalar("SELECT COUNT(*) FROM " + where); }

  // Reads the name from the row in a read transaction of its own. Asking the category object would
  // not do, because it keeps the name it first read. An id without a row gives an empty string.
  static std::string StoredName(int32_t id) {
    auto transaction = StartReadTransaction();
    fb::FbStatement statement(transaction->Database(), *transaction,
                              "SELECT C_Category FROM T_Category WHERE C_CategoryID=?");
    statement.Set(1, id);
    statement.Execute();
    std::string name;
    if (statement.Fetch()) statement.Get(1, name);
    return name;
  }

  FakeDrives drives_;
  FakeDatabase database_;
};

// A name is unique among the children of one parent, not in the whole table. Creating it again
// under the same parent returns the existing category with a success code that differs from
// RVDB_OK.
TEST_F(CategoryTest, CreatingFindsAnExistingNameUnderTheSameParentOnly) {
  Ref<IRVDBCategory> people = Make("People");
  ASSERT_TRUE(people.p);
  EXPECT_GT(people->GetID(), 0);
  EXPECT_EQ(people->GetParentID(), 0);
  EXPECT_EQ(people->GetUsage(), 1);
  // An apostrophe is part of the name, not of the statement.
  Ref<IRVDBCategory> anna;
  ASSERT_EQ(CCategory::CreateCategory("Anna's friend", people.p, nullptr, &anna.p, 1), RVDB_OK);
  EXPECT_STREQ(anna->GetName(), "Anna's friend");
  EXPECT_EQ(anna->GetParentID(), people->GetID());
  // The parent is the very object passed to CreateCategory, not a second one loaded for the same
  // row.
  EXPECT_EQ(anna->GetParent(), people.p);
  EXPECT_EQ(anna->GetFlags(), 1);

  Ref<IRVDBCategory> again;
  // The flags differ on purpose: 7 is asked for here, 1 was stored above, and 1 must remain.
  EXPECT_EQ(CCategory::CreateCategory("Anna's friend", people.p, nullptr, &again.p, 7), RVDB_S_ALREADY_EXISTS);
  ASSERT_TRUE(again.p);
  EXPECT_EQ(again->GetID(), anna->GetID());
  EXPECT_EQ(again->GetFlags(), 1) << "an existing category is left as it was";
  // The result pointer may be null when the caller just wants the category to exist.
  EXPECT_EQ(CCategory::CreateCategory("People", nullptr, nullptr, nullptr, 0), RVDB_S_ALREADY_EXISTS);
  // The same name at the top is another category.
  Ref<IRVDBCategory> top = Make("Anna's friend");
  EXPECT_NE(top->GetID(), anna->GetID());

  EXPECT_EQ(CCategory::CreateCategory(nullptr, nullptr, nullptr, nullptr, 0), RVDB_E_INVALIDARG);
  EXPECT_EQ(CCategory::CreateCategory("", nullptr, nullptr, nullptr, 0), RVDB_E_INVALIDARG);
  // The three rows are People, Anna's friend below it and Anna's friend at the top. The repeated
  // and the refused calls added none.
  EXPECT_EQ(Count("T_Category"), 3);
}

// The length limit counts characters, not bytes. Of 181 characters 179 remain, which is 179 bytes
// for the ASCII case, 358 for the two-byte case and 537 for the three-byte case, so no UTF-8
// sequence is split. Creation shortens with a plain RVDB_OK, while Rename reports
// RVDB_S_NAME_SHORTENED.
TEST_F(CategoryTest, LongNamesAreCutToWholeCharacters) {
  struct Case {
    const char* what;
    std::string character;
  } cases[] = {{"ASCII", "a"}, {"two-byte", "\xC3\xA9"}, {"three-byte", "\xE2\x82\xAC"}};
  for (const Case& c : cases) {
    std::string longName;
    for (int i = 0; i < 181; ++i) longName += c.character;
    std::string expected;
    for (int i = 0; i < 179; ++i) expected += c.character;

    Ref<IRVDBCategory> made = Make(longName.c_str());
    ASSERT_TRUE(made.p) << c.what;
    EXPECT_EQ(StoredName(made->GetID()), expected) << c.what;
    // Removed before the rename below, which produces the same shortened name at the top level and
    // would otherwise be refused as a sibling's name.
    EXPECT_EQ(made->Delete(), RVDB_OK);

    Ref<IRVDBCategory> renamed = Make("short");
    EXPECT_EQ(renamed->Rename(longName.c_str()), RVDB_S_NAME_SHORTENED) << c.what;
    EXPECT_EQ(StoredName(renamed->GetID()), expected) << c.what;
    EXPECT_EQ(renamed->Rename((c.character + "b").c_str()), RVDB_OK);
    EXPECT_EQ(renamed->Delete(), RVDB_OK);
  }
}

// The clash is judged among siblings. Paris cannot become Rome because both are under Places,
// whereas a second Rome at the top level is accepted.
TEST_F(CategoryTest, RenamingOntoASiblingsNameIsRefused) {
  Ref<IRVDBCategory> places = Make("Places");
  Ref<IRVDBCategory> rome = Make("Rome", places.p);
  Ref<IRVDBCategory> paris = Make("Paris", places.p);
  Ref<IRVDBCategory> topRome = Make("Rome");
  EXPECT_EQ(paris->Rename("Rome"), RVDB_E_EXISTS);
  // A refused rename must leave the row as it was, so the check goes to the table and not to the
  // object.
  EXPECT_EQ(StoredName(paris->GetID()), "Paris");
  EXPECT_EQ(paris->Rename(""), RVDB_E_INVALIDARG);
  EXPECT_EQ(paris->Rename(nullptr), RVDB_E_INVALIDARG);
  EXPECT_EQ(paris->Rename("Par'is"), RVDB_OK);
  EXPECT_EQ(StoredName(paris->GetID()), "Par'is");
  EXPECT_STREQ(paris->GetName(), "Paris") << "the object keeps the name it read";
}

// The tree is Family, Kids, Tom, with Work beside it. Deleting Family takes three categories,
// their two assignments and the face region of Tom's assignment, but no file.
TEST_F(CategoryTest, DeletingAParentRemovesItsSubtreeAndTheirAssignments) {
  const int32_t file = File("a.jpg");
  const int32_t other = File("b.jpg");
  Ref<IRVDBCategory> family = Make("Family");
  Ref<IRVDBCategory> kids = Make("Kids", family.p);
  Ref<IRVDBCategory> tom = Make("Tom", kids.p);
  Ref<IRVDBCategory> work = Make("Work");
  // The arguments are X1, Y1, X2, Y2, Angle and AssignFlags. Passing a region stores a
  // T_CatAssignDesc row next to the assignment, which gives the delete a third table to clear.
  const RVDBAssignROI face(0.1f, 0.2f, 0.3f, 0.4f, 0.0f, 1);
  ASSERT_EQ(tom->AssignFileByID(file, &face), RVDB_OK);
  ASSERT_EQ(kids->AssignFileByID(other, nullptr), RVDB_OK);
  ASSERT_EQ(work->AssignFileByID(file, nullptr), RVDB_OK);

  ASSERT_EQ(family->Delete(), RVDB_OK);
  // The four counts come back in statement order: Work is the one category left, its assignment of
  // a.jpg the one assignment, no region remains, and both files are still there.
  EXPECT_EQ(FakeDatabase::Isql("SELECT COUNT(*) FROM T_Category;\nSELECT COUNT(*) FROM T_CatAssign;\n"
                               "SELECT COUNT(*) FROM T_CatAssignDesc;\nSELECT COUNT(*) FROM T_Files;"),
            (std::vector<std::string>{"1", "1", "0", "2"}));
  EXPECT_STREQ(family->GetName(), "Family") << "the object stays usable";
}

// The starting chain is A, B, C, with D on its own. Moving A below C, B or itself would close a
// loop in the parent links, so each is refused and the chain is checked to be unchanged.
TEST_F(CategoryTest, RelocatingUnderOwnDescendantIsRefused) {
  Ref<IRVDBCategory> a = Make("A");
  Ref<IRVDBCategory> b = Make("B", a.p);
  Ref<IRVDBCategory> c = Make("C", b.p);
  Ref<IRVDBCategory> d = Make("D");
  struct Case {
    IRVDBCategory* parent;
    uint32_t result;
  } refused[] = {{c.p, RVDB_E_INVALIDARG}, {b.p, RVDB_E_INVALIDARG}, {a.p, RVDB_E_INVALIDARG}};
  for (const Case& r : refused) EXPECT_EQ(a->Relocate(r.parent), r.result) << r.parent->GetName();
  // Reads the parent from the row. A top-level category has a null parent there, which COALESCE
  // turns into 0.
  auto parentOf = [](IRVDBCategory* category) {
    return FakeDatabase::Scalar("SELECT COALESCE(C_ParentID,0) FROM T_Category WHERE C_CategoryID=" +
                                std::to_string(category->GetID()));
  };
  EXPECT_EQ(parentOf(a.p), 0);
  EXPECT_EQ(parentOf(b.p), a->GetID());
  EXPECT_EQ(parentOf(c.p), b->GetID());

  EXPECT_EQ(a->Relocate(d.p), RVDB_OK);
  EXPECT_EQ(parentOf(a.p), d->GetID());
  // A null parent moves the category to the top level. This takes C out of A's subtree, so the
  // last move, refused at the start, is now allowed.
  EXPECT_EQ(c->Relocate(nullptr), RVDB_OK);
  EXPECT_EQ(parentOf(c.p), 0);
  EXPECT_EQ(a->Relocate(c.p), RVDB_OK) << "C is no longer below A";
}

TEST_F(CategoryTest, IconsRoundTripByteForByte) {
  std::string large(200 * 1024, '\0');
  // Multiplying by an odd number runs through all 256 byte values, zero included, and the shifted
  // term changes every 512 bytes. Neighbouring stretches therefore differ, and a lost or swapped
  // piece shows up in the comparison.
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>((i * 131) ^ (i >> 9));
  // One icon is 204800 bytes long, the other a single byte with its high bit set, which covers
  // both ends of the size range.
  const std::string sizes[] = {large, std::string(1, '\xFF')};
  for (const std::string& bytes : sizes) {
    auto* icon = new Bytes(bytes);
    // The test keeps its own reference across the call and gives it up afterwards, so the icon
    // read below must not depend on the test still holding the buffer.
    icon->AddRef();
    Ref<IRVDBCategory> made;
    ASSERT_EQ(CCategory::CreateCategory("With icon", nullptr, icon, &made.p, 0), RVDB_OK);
    icon->Release();
    Ref<IRVDBBuffer> read;
    ASSERT_EQ(made->GetIcon(&read.p), RVDB_OK);
    EXPECT_TRUE(IconBytes(*read.p) == bytes) << bytes.size();

    // Replaced, then read back from the database.
    Ref<IRVDBCategory> plain = Make("Plain");
    Ref<IRVDBBuffer> none;
    // A category without an icon answers with a failure and not with an empty buffer. Setting a
    // null icon is refused, so it is no way to remove one.
    EXPECT_EQ(plain->GetIcon(&none.p), RVDB_E_FAIL);
    EXPECT_EQ(plain->SetIcon(nullptr), RVDB_E_INVALIDARG);
    Bytes* replaced = new Bytes(bytes);
    replaced->AddRef();
    EXPECT_EQ(plain->SetIcon(replaced), RVDB_OK);
    replaced->Release();
    // A second object for the same row, obtained by creating the name again, so the bytes do not
    // come from the object that was given the icon.
    Ref<IRVDBCategory> again;
    ASSERT_EQ(CCategory::CreateCategory("Plain", nullptr, nullptr, &again.p, 0), RVDB_S_ALREADY_EXISTS);
    Ref<IRVDBBuffer> stored;
    ASSERT_EQ(again->GetIcon(&stored.p), RVDB_OK);
    EXPECT_TRUE(IconBytes(*stored.p) == bytes) << bytes.size();
    // Both names are used again for the next size, and without this the first creation would
    // answer RVDB_S_ALREADY_EXISTS.
    FakeDatabase::Execute("DELETE FROM T_Category");
  }
}

// Assigning a file clears the two lowest bits of its flags and keeps the rest: 7 becomes 4.
// Coordinates are stored with six decimals, so 0.1234567 comes back as 0.123457. The other values
// are exact in binary and can be compared with plain equality.
TEST_F(CategoryTest, AssignmentWithFaceRegionKeepsSixDigitsAndClearsTheFileMarks) {
  const int32_t file = File("face.jpg", 7);
  Ref<IRVDBCategory> anna = Make("Anna");
  const RVDBAssignROI face(0.1234567f, 0.25f, 0.75f, 0.5f, 12.5f, 3);
  ASSERT_EQ(anna->AssignFileByID(file, &face), RVDB_OK);
  EXPECT_EQ(FakeDatabase::Scalar("SELECT C_FileFlags FROM T_Files WHERE C_FileID=" + std::to_string(file)), 4);
  EXPECT_EQ(Count("T_CatAssignDesc"), 1);

  // The object that made the assignment may already hold the region. A newly obtained one has to
  // query for it, which is what the trace counts.
  Ref<IRVDBCategory> fresh;
  ASSERT_EQ(CCategory::CreateCategory("Anna", nullptr, nullptr, &fresh.p, 0), RVDB_S_ALREADY_EXISTS);
  StatementTrace trace;
  RVDBAssignROI read;
  ASSERT_EQ(fresh->GetAssignROI(file, &read), RVDB_OK);
  EXPECT_EQ(read.X1, 0.123457f);
  EXPECT_EQ(read.Y1, 0.25f);
  EXPECT_EQ(read.X2, 0.75f);
  EXPECT_EQ(read.Y2, 0.5f);
  EXPECT_EQ(read.Angle, 12.5f);
  EXPECT_EQ(read.AssignFlags, 3);
  // The held region answers the second time, even after the row changed.
  FakeDatabase::Execute("UPDATE T_CatAssignDesc SET C_GXR_Desc_Y1=0.9");
  RVDBAssignROI second;
  ASSERT_EQ(fresh->GetAssignROI(file, &second), RVDB_OK);
  EXPECT_EQ(second.Y1, 0.25f);
  // Two calls, one statement: the second was answered from the object, which is also why it still
  // gave 0.25 and not 0.9.
  EXPECT_EQ(trace.Count("CCategory::GetAssignROI_intern"), 1u);

  // The same file twice is refused by the unique key, and nothing is added.
  EXPECT_NE(anna->AssignFileByID(file, &face), RVDB_OK);
  EXPECT_EQ(Count("T_CatAssign"), 1);
}

// Three answers must stay distinct: an assigned file without a region gives RVDB_E_NO_FACE_REGION,
// a file that is not assigned gives RVDB_E_FAIL, and a null result pointer gives
// RVDB_E_INVALIDARG.
TEST_F(CategoryTest, FaceRegionAnswersForMissingAndIncompleteRegions) {
  const int32_t plain = File("plain.jpg", 1);
  const int32_t none = File("none.jpg");
  Ref<IRVDBCategory> anna = Make("Anna");
  ASSERT_EQ(anna->AssignFileByID(plain, nullptr), RVDB_OK);
  // The file mark is cleared for an assignment without a region too: 1 becomes 0.
  EXPECT_EQ(FakeDatabase::Scalar("SELECT C_FileFlags FROM T_Files WHERE C_FileID=" + std::to_string(plain)), 0);
  EXPECT_EQ(Count("T_CatAssign WHERE C_RefCatAssignDescID IS NULL"), 1);
  RVDBAssignROI region;
  EXPECT_EQ(anna->GetAssignROI(plain, &region), RVDB_E_NO_FACE_REGION);
  // Having no region is remembered as well, so repeating the question must not change the answer.
  EXPECT_EQ(anna->GetAssignROI(plain, &region), RVDB_E_NO_FACE_REGION) << "from the held record";
  EXPECT_EQ(anna->GetAssignROI(none, &region), RVDB_E_FAIL);
  EXPECT_EQ(anna->GetAssignROI(none, nullptr), RVDB_E_INVALIDARG);
}

// The second argument of UnassignFileByID chooses the reach: 0 removes this category's own
// assignment, 1 also removes those of the categories below it. Work is outside Family and must
// keep its assignment in both cases.
TEST_F(CategoryTest, UnassigningWithChildrenLeavesOtherAssignments) {
  const int32_t file = File("a.jpg");
  Ref<IRVDBCategory> family = Make("Family");
  Ref<IRVDBCategory> kids = Make("Kids", family.p);
  Ref<IRVDBCategory> work = Make("Work");
  const RVDBAssignROI face(0.1f, 0.2f, 0.3f, 0.4f, 0.0f, 1);
  ASSERT_EQ(family->AssignFileByID(file, nullptr), RVDB_OK);
  ASSERT_EQ(kids->AssignFileByID(file, &face), RVDB_OK);
  ASSERT_EQ(work->AssignFileByID(file, nullptr), RVDB_OK);

  EXPECT_EQ(work->UnassignFileByID(file + 1000, 0), RVDB_OK) << "not assigned: nothing changes";
  EXPECT_EQ(Count("T_CatAssign"), 3);
  EXPECT_EQ(family->UnassignFileByID(file, 0), RVDB_OK);
  EXPECT_EQ(Count("T_CatAssign"), 2);
  // Restored so that the next call finds an assignment on Family and one on Kids. The count goes
  // from 3 to 1, leaving Work.
  ASSERT_EQ(family->AssignFileByID(file, nullptr), RVDB_OK);
  EXPECT_EQ(family->UnassignFileByID(file, 1), RVDB_OK);
  EXPECT_EQ(Count("T_CatAssign"), 1);
  EXPECT_EQ(Count("T_CatAssign WHERE C_RefCategoryID=" + std::to_string(work->GetID())), 1);
  EXPECT_EQ(Count("T_CatAssignDesc"), 0) << "the region went with its last assignment";
}

// Looking up or unassigning an unknown path must not add a file row, whereas assigning one does.
// The region is then found by the same path.
TEST_F(CategoryTest, AssigningByPathCreatesTheFileRows) {
  std::filesystem::create_directories(drives_.Folder("mnt/disk/New"));
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before any call looks at its path.
  std::ofstream(drives_.Folder("mnt/disk/New/x.jpg")) << "x";
  Ref<IRVDBCategory> anna = Make("Anna");
  RVDBAssignROI region;
  EXPECT_EQ(anna->GetAssignROI("D:\\New\\x.jpg", &region), RVDB_E_FAIL) << "unknown file";
  EXPECT_EQ(anna->UnassignFile("D:\\New\\x.jpg", 0), RVDB_OK);
  EXPECT_EQ(Count("T_Files"), 0);

  const RVDBAssignROI face(0.5f, 0.5f, 0.6f, 0.6f, 90.0f, 2);
  ASSERT_EQ(anna->AssignFile("D:\\New\\x.jpg", &face), RVDB_OK);
  EXPECT_EQ(Count("T_Files"), 1);
  ASSERT_EQ(anna->GetAssignROI("D:\\New\\x.jpg", &region), RVDB_OK);
  EXPECT_EQ(region.Angle, 90.0f);
  EXPECT_EQ(region.AssignFlags, 2);

  // A failing assignment keeps the rows it created.
  ASSERT_NE(anna->AssignFile("D:\\New\\x.jpg", nullptr), RVDB_OK);
  std::ofstream(drives_.Folder("mnt/disk/New/y.jpg")) << "y";
  // Deleting the category also removes its assignment of x.jpg. Bert therefore starts with no
  // assignments in the table, and the final count of 0 concerns his alone.
  anna->Delete();
  EXPECT_NE(anna->AssignFile("D:\\New\\y.jpg", nullptr), RVDB_OK) << "the category is gone";
  // The rows are x.jpg and y.jpg. The second was added by a call that failed afterwards because
  // its category no longer existed.
  EXPECT_EQ(Count("T_Files"), 2);

  Ref<IRVDBCategory> bert = Make("Bert");
  EXPECT_EQ(bert->AssignFile("D:\\New\\x.jpg", nullptr), RVDB_OK);
  EXPECT_EQ(bert->UnassignFile("D:\\New\\x.jpg", 0), RVDB_OK);
  EXPECT_EQ(Count("T_CatAssign"), 0);
  EXPECT_EQ(bert->AssignFile(nullptr, nullptr), RVDB_E_INVALIDARG);
}

// Name:usage of every listed category, in Fetch order.
std::vector<std::string> Usages(IRVDBCategoryList& list) {
  std::vector<std::string> seen;
  // Each successful Fetch hands over a reference. The loop step releases it after the name and
  // usage have been copied and before the pointer is overwritten. The walk ends when Fetch fails,
  // leaving the list at its end until Execute restarts it.
  for (IRVDBCategory* category = nullptr; list.Fetch(&category) == RVDB_OK; category->Release())
    seen.push_back(std::string(category->GetName()) + ":" + std::to_string(category->GetUsage()));
  return seen;
}

// Without a condition, usage is 1 for a category with an assignment of its own and 0 otherwise.
// With a condition, a category that has a matching file gets 3, and so do its ancestors, while one
// whose files all fail to match stays at 1.
TEST_F(CategoryTest, TheListMarksCategoriesUsedByMatchingFilesAndTheirAncestors) {
  const int32_t photo = File("a.jpg");
  // Lies outside the Photos folder, so Work has an assignment that the folder condition further
  // down does not match.
  const int32_t other = File("o.jpg", 0, "Other");
  Ref<IRVDBCategory> family = Make("Family");
  Ref<IRVDBCategory> kids = Make("Kids", family.p);
  Ref<IRVDBCategory> tom = Make("Tom", kids.p);
  Ref<IRVDBCategory> work = Make("Work");
  Ref<IRVDBCategory> places = Make("Places");
  ASSERT_EQ(tom->AssignFileByID(photo, nullptr), RVDB_OK);
  ASSERT_EQ(work->AssignFileByID(other, nullptr), RVDB_OK);

  Ref<IRVDBCategoryList> all;
  ASSERT_EQ(RVDBCreateCategoryList(nullptr, &all.p), RVDB_OK);
  IRVDBCategory* none = nullptr;
  EXPECT_EQ(all->Fetch(&none), RVDB_E_FAIL) << "before Execute";
  ASSERT_EQ(all->Execute(1), RVDB_OK);
  // Family and Kids show 0 although Tom below them is in use, as ancestors are marked just for a
  // condition. The list order here is the order of creation.
  EXPECT_EQ(Usages(*all.p), (std::vector<std::string>{"Family:0", "Kids:0", "Tom:1", "Work:1", "Places:0"}));
  Ref<IRVDBCategory> listedTom, listedKids;
  ASSERT_EQ(all->GetCategory(tom->GetID(), &listedTom.p), RVDB_OK);
  ASSERT_EQ(all->GetCategory(kids->GetID(), &listedKids.p), RVDB_OK);
  EXPECT_EQ(listedTom->GetParent(), listedKids.p) << "parents are linked within the list";
  EXPECT_EQ(all->GetCategory(places->GetID() + 100, &none), RVDB_E_FAIL);

  // A loaded list restarts without a query; a reload sees new rows.
  Make("Zoo");
  {
    // Confined to its own block so that it sees the statements of the restart and not those of the
    // later reload.
    StatementTrace trace;
    ASSERT_EQ(all->Execute(0), RVDB_OK);
    EXPECT_EQ(trace.Text().find("CCategoryList::Execute_intern"), std::string::npos);
  }
  // Still five, as Zoo was created after the list was loaded and Execute(0) goes through the
  // loaded entries again.
  EXPECT_EQ(Usages(*all.p).size(), 5u);
  ASSERT_EQ(all->Execute(1), RVDB_OK);
  EXPECT_EQ(Usages(*all.p).size(), 6u);

  Ref<IRVDBCondition> folder;
  ASSERT_EQ(RVDBCreateDirectoryCondition(&folder.p, "D:\\Photos"), RVDB_OK);
  Ref<IRVDBCategoryList> matching;
  ASSERT_EQ(RVDBCreateCategoryList(folder.p, &matching.p), RVDB_OK);
  ASSERT_EQ(matching->Execute(1), RVDB_OK);
  // Tom's a.jpg is in D:\Photos, so Tom, Kids and Family all show 3. Work has just o.jpg from the
  // other folder and keeps 1, and Places and Zoo have no files.
  EXPECT_EQ(Usages(*matching.p),
            (std::vector<std::string>{"Family:3", "Kids:3", "Tom:3", "Work:1", "Places:0", "Zoo:0"}));
}

// The list obtained from a file's data set is a reduced one: it can be fetched and executed again,
// but lookup by id and watching are not supported. Its categories arrive with their regions for
// that file already held.
TEST_F(CategoryTest, AFilesCategoriesComeWithTheirFaceRegions) {
  const int32_t file = File("a.jpg");
  const int32_t bare = File("b.jpg");
  Ref<IRVDBCategory> anna = Make("Anna");
  Ref<IRVDBCategory> places = Make("Places");
  Ref<IRVDBCategory> beach = Make("Beach", places.p);
  const RVDBAssignROI face(0.1f, 0.2f, 0.3f, 0.4f, 5.0f, 9);
  ASSERT_EQ(anna->AssignFileByID(file, &face), RVDB_OK);
  ASSERT_EQ(beach->AssignFileByID(file, nullptr), RVDB_OK);

  Ref<IRVDBDataSet> row;
  const CRVDBCol columns = RVDBF_C_FileID;
  ASSERT_EQ(RVDBReadFileByID(&row.p, file, &columns), RVDB_OK);
  Ref<IRVDBCategoryList> list;
  ASSERT_EQ(row->GetCategories(&list.p), RVDB_OK);
  IRVDBCategory* unused = nullptr;
  EXPECT_EQ(list->GetCategory(anna->GetID(), &unused), RVDB_E_NOT_SUPPORTED);
  EXPECT_EQ(list->WatchEvent(7, nullptr, 1361), RVDB_E_NOT_SUPPORTED);
  StatementTrace trace;
  std::vector<std::string> seen;
  for (IRVDBCategory* category = nullptr; list->Fetch(&category) == RVDB_OK; category->Release()) {
    RVDBAssignROI region;
    const uint32_t result = category->GetAssignROI(file, &region);
    seen.push_back(std::string(category->GetName()) + ":" + std::to_string(result) + ":" +
                   std::to_string(region.AssignFlags));
  }
  // Sorted before comparing, so the test does not depend on the order in which a file's categories
  // are listed.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"Anna:0:9", "Beach:" + std::to_string(RVDB_E_NO_FACE_REGION) + ":0"}));
  EXPECT_EQ(trace.Text().find("GetAssignROI_intern"), std::string::npos) << "regions came with the list";

  // A category from a file's list loads its parent once, on first use.
  ASSERT_EQ(list->Execute(1), RVDB_OK);
  Ref<IRVDBCategory> first, second;
  ASSERT_EQ(list->Fetch(&first.p), RVDB_OK);
  ASSERT_EQ(list->Fetch(&second.p), RVDB_OK);
  // The fetch order is not assumed here either. Beach has a parent id and Anna has 0, which tells
  // the two apart.
  IRVDBCategory* child = first->GetParentID() ? first.p : second.p;
  IRVDBCategory* top = first->GetParentID() ? second.p : first.p;
  EXPECT_EQ(top->GetParent(), nullptr);
  // The pointer is borrowed: the test does not release it, and a second call returns the same
  // object.
  IRVDBCategory* parent = child->GetParent();
  ASSERT_TRUE(parent);
  EXPECT_STREQ(parent->GetName(), "Places");
  // Taken after the first lookup, so an unchanged count shows that the second one ran no further
  // statement under that label.
  const size_t queries = trace.Count("CCategory::GetParent");
  EXPECT_EQ(child->GetParent(), parent);
  EXPECT_EQ(trace.Count("CCategory::GetParent"), queries) << "the parent is kept";

  Ref<IRVDBDataSet> bareRow;
  ASSERT_EQ(RVDBReadFileByID(&bareRow.p, bare, &columns), RVDB_OK);
  // A file without categories still gets a list object. Its first Fetch fails, just as at the end
  // of a filled list.
  Ref<IRVDBCategoryList> empty;
  ASSERT_EQ(bareRow->GetCategories(&empty.p), RVDB_OK);
  EXPECT_EQ(empty->Fetch(&unused), RVDB_E_FAIL);
}

// The window handle and the message number are registered with the list, and changes made outside
// it arrive as that message. WatchEvent is called without a prior Execute. The waits name 1 after
// either insert and 4 after the delete.
TEST_F(CategoryTest, AWatchedListHearsOfNewCategoriesAndAssignments) {
  const int32_t file = File("a.jpg");
  Ref<IRVDBCategory> anna = Make("Anna");
  test::MessageWindow window;
  Ref<IRVDBCategoryList> list;
  ASSERT_EQ(RVDBCreateCategoryList(nullptr, &list.p), RVDB_OK);
  ASSERT_EQ(list->WatchEvent(7, window.Handle(), 1361), RVDB_OK);
  test::ExecuteElsewhere({"INSERT INTO T_Category(C_Category) VALUES ('Elsewhere')"});
  ASSERT_TRUE(window.WaitFor(1361, 1));
  // The message carries the list's address, so a window that watches several lists can tell which
  // one it concerns.
  EXPECT_EQ(window.LastLParam(), reinterpret_cast<LPARAM>(list.p));
  test::ExecuteElsewhere({"INSERT INTO T_CatAssign(C_RefCategoryID,C_RefFileID) VALUES (" +
                          std::to_string(anna->GetID()) + "," + std::to_string(file) + ")"});
  EXPECT_TRUE(window.WaitFor(1361, 1));
  test::ExecuteElsewhere({"DELETE FROM T_Category WHERE C_Category='Elsewhere'"});
  EXPECT_TRUE(window.WaitFor(1361, 4));
}

}  // namespace
}  // namespace rvdba
