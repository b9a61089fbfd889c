// The category list box on the real database and the headless display: the
// rating branch and the categories it fills, the group of categories no
// visible picture uses, files dropped on an entry, the selection filter,
// moving categories, the tools and the waiting selection.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/skinlists/CSkinImageListMgr.h"
#include "browser/categories/CCategoryListbox.h"
#include "browser/categories/CCategoryToolBalloon.h"
#include "browser/categories/CYVCategoryItem.h"
#include "browser/categories/CYVRatingItem.h"
#include "browser/items/CYVDatabaseFolderItem.h"
#include "browser/items/CYVFileItem.h"
#include "browser/lists/CFilesListbox.h"
#include "files/model/CFileInfo.h"
#include "files/model/ClipboardFileInfoSource.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "mediadb/categories/CCategoryList.h"
#include "mediadb/categories/CPredefinedCategoriesIni.h"
#include "mediadb/filters/CDatabaseFilter.h"
#include "mediadb/handler/DbRef.h"
#include "mediadb/tags/CWriteContentInfo.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "rvdba/category/CCategory.h"
#include "rvdba/category/IRVDBCategory.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRV_RVTLCDropContainer.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "skin/treelist/TreeListRecords.h"
#include "tests/browser/database/DbListTestSupport.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/Prerequisite.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"
#include "ui/clipboard/ClipboardFormats.h"
#include "ui/clipboard/IClipboardServices.h"
#include "ui/dragdrop/CRvDragDrop.h"
#include "ui/info/CNotToShowAgainStore.h"

namespace {

using dblist_test::OwnerWindow;
using dblist_test::SilentMessageBoxes;
using mediadb::test::MediaDbTestEnv;
using mediadb::test::Record;
using rvdba::test::FakeDatabase;

// Exercises a CCategoryListbox against a test database. Tests either write files, ratings and
// categories to the database and refill the box, or act on its rows and read the tables back with
// SQL. The fixture owns the box and its parent window. Before a step that may show a message box,
// a test arranges the reply with AnswerLater; after it, Pump runs the waiting messages, and
// boxesAnswered tells how many boxes came up. Most rows are looked up by category or rating id.
constexpr UINT kBoxId = 2956;

// Without a parent the category is created on the top level. The result holds a reference for as
// long as the caller keeps it.
DbRef<rvdba::IRVDBCategory> MakeCategory(const char* name, rvdba::IRVDBCategory* parent = nullptr) {
  DbRef<rvdba::IRVDBCategory> made;
  EXPECT_FALSE(DbFailed(rvdba::CCategory::CreateCategory(name, parent, nullptr, made.Put(), 0))) << name;
  return made;
}

// The file names a filter shows, sorted and joined by spaces; "null"
// without a filter.
std::string Shown(CDatabaseFilter* filter) {
  if (!filter) return "null";
  DbRef<rvdba::IRVDBRead> read;
  EXPECT_TRUE(filter->CreateRead(read.Put()));
  // The set sorts the names, so the result does not depend on the order in which the database
  // returns the rows.
  std::set<std::string> names;
  const rvdba::CRVDBCol columns = rvdba::RVDBF_C_FileID | rvdba::RVDBF_C_Filename;
  // If a step fails, the set stays empty and the result is "", which differs from the "null" of a
  // missing filter.
  if (read && !DbFailed(read->AddColumnOfInterest(columns, 0)) && !DbFailed(read->Execute(-1)))
    for (rvdba::IRVDBDataSet* row = nullptr; read->Fetch(&row) == rvdba::RVDB_OK; row->Release()) {
      // Each fetched row carries a reference, which the loop header gives back once the name has
      // been copied out.
      CString name;
      row->GetFilename(&name);
      names.insert(name.GetString());
    }
  std::string shown;
  for (const std::string& name : names) shown += (shown.empty() ? "" : " ") + name;
  return shown;
}

class Listener : public ICategoryListboxListener {
 public:
  int OnToolModeChanged(int mode) override {
    modes.push_back(mode);
    return 0;
  }
  int OnDeleteItem(CRV_RVTLCViewItem* item) override {
    // Stores only whether an item came along, because the item itself may be gone by the time the
    // test looks.
    deletes.push_back(item != nullptr);
    return 0;
  }
  std::vector<int> modes;
  std::vector<bool> deletes;
};

class CategoryListboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The setting is static and outlives the box. It is put back here and in TearDown, so that no
    // test inherits it from another.
    CCategoryListbox::SetConnectAnd(true);
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    box_ = new CCategoryListbox;
    box_->AddRef();
    ASSERT_EQ(box_->CreateWithView(&owner_, kBoxId, RECT{0, 0, 300, 600}, 0, 0, 0), 0);
    box_->SetNotifyWindow(&owner_);
    // A hidden box only notes a fill, so the tests that refill depend on this.
    ASSERT_TRUE(box_->GetControlWindow()->IsWindowVisible());
  }
  void TearDown() override {
    // The box's window goes first, then the fixture's reference, then the owner; the display stops
    // last.
    if (box_->GetSafeHwnd()) box_->DestroyWindow();
    box_->Release();
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
    CCategoryListbox::SetConnectAnd(true);
  }

  // Stores a file in the database and returns its path on disk, which AssignFile takes. The record
  // stays with the caller, for tests that drop the same file later.
  std::string WriteFile(const std::string& name, Record& record) {
    const std::string path = env_.File("mnt/disk", "D:", name);
    env_.ReadFromDisk(path, record.get());
    EXPECT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr)) << name;
    return path;
  }
  std::string WriteFile(const std::string& name) {
    Record record;
    return WriteFile(name, record);
  }
  // T_Files refers to a name by its id, so the clause looks the id up first.
  static std::string OfFile(const std::string& name) {
    return " WHERE C_RefFilenameID=(SELECT C_FilenameID FROM T_Filename WHERE C_Filename='" + name + "')";
  }
  // Writes past the box, which makes ratings possible that no star class stores, such as 52 or
  // 103.
  static void SetRating(const std::string& name, int rating) {
    FakeDatabase::Execute("UPDATE T_Files SET C_UserRating=" + std::to_string(rating) + OfFile(name));
  }
  static std::string Rating(const std::string& name) {
    return MediaDbTestEnv::IsqlValue("SELECT C_UserRating FROM T_Files" + OfFile(name) + ";");
  }
  // Joins the table to itself to get the parent's name. The LEFT JOIN keeps a top category in the
  // result, where it shows as "-"; a plain join would return no row for it.
  static std::string ParentOf(const char* category) {
    return MediaDbTestEnv::IsqlValue(
        "SELECT COALESCE(p.C_Category, '-') FROM T_Category c LEFT JOIN T_Category p ON "
        "p.C_CategoryID = c.C_ParentID WHERE c.C_Category='" +
        std::string(category) + "';");
  }
  // Goes one level deep, in the order of the tree; a null parent means the top level.
  std::vector<std::string> Captions(CRV_RVTLCViewItem* parent) {
    std::vector<std::string> out;
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(parent); i; i = box_->GetNextSiblingItem(i))
      out.emplace_back(i->GetText().GetString());
    return out;
  }
  // Looks at direct children only, so "Rock" has to be searched for under "Music". Null if there
  // is none.
  CRV_RVTLCViewItem* Child(CRV_RVTLCViewItem* parent, const char* caption) {
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(parent); i; i = box_->GetNextSiblingItem(i))
      if (i->GetText() == caption) return i;
    return nullptr;
  }
  void SelectOnly(std::initializer_list<CRV_RVTLCViewItem*> items) {
    // The calls below add to the selection, so the old one is cleared first.
    box_->SelectAll(false);
    for (CRV_RVTLCViewItem* item : items) box_->SelectItem(item, true, true);
  }
  // A row below another needs its parents expanded first, since it has no place on the screen
  // otherwise.
  POINT ScreenPointOf(CRV_RVTLCViewItem* row) {
    RECT r{};
    EXPECT_TRUE(box_->GetView()->GetItemRect(row, &r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    box_->GetControlWindow()->ClientToScreen(&p);
    return p;
  }
  POINT EmptySpace() {
    // Ten pixels above the lower edge of the 600 high box, below the few rows the tests create.
    POINT p{150, 590};
    box_->GetControlWindow()->ClientToScreen(&p);
    return p;
  }
  // Drags the selected entries of the box to `screen`: the cursor while
  // over it, then the drop.
  UINT DragSelectionTo(POINT screen) {
    tagsTLCNSelection record;
    record.x = screen.x;
    record.y = screen.y;
    // The container takes the dragged entries from the box's selection and the target from the
    // point, so the selection must be made before.
    auto* container = new CRV_RVTLCDropContainer(box_, &record);
    container->AddRef();
    // Asked before the drop, as in a real drag; the drop may change the tree the answer is based
    // on.
    const UINT cursor = box_->QueryDropCursor(container);
    box_->OnDropped(container);
    container->Release();
    return cursor;
  }

  MediaDbTestEnv env_;
  SilentMessageBoxes boxes_;
  OwnerWindow owner_;
  CCategoryListbox* box_ = nullptr;
};

// Star classes first (5 stars on top), then the categories used by pictures;
// a category whose files are all audio waits in the group with a copy of
// its parent, and leaves it once a picture joins.
TEST_F(CategoryListboxTest, FillShowsRatingsCategoriesAndTheGroupOfUnusedOnes) {
  // Changes how the database classes MP3 files, so that a category holding only a song counts as
  // one no picture uses.
  FakeDatabase::Execute("UPDATE T_Extension SET C_MediatypeFlags=1 WHERE UPPER(C_Extension) = 'MP3'");
  const std::string picture = WriteFile("p1.jpg"), second = WriteFile("p2.jpg"), song = WriteFile("s.mp3");
  // Holiday has a picture below it, in Italy; Music has only a song, in Rock.
  DbRef<rvdba::IRVDBCategory> holiday = MakeCategory("Holiday"), italy = MakeCategory("Italy", holiday.get());
  DbRef<rvdba::IRVDBCategory> music = MakeCategory("Music"), rock = MakeCategory("Rock", music.get());
  ASSERT_EQ(italy->AssignFile(picture.c_str(), nullptr), rvdba::RVDB_OK);
  ASSERT_EQ(rock->AssignFile(song.c_str(), nullptr), rvdba::RVDB_OK);

  box_->Refill();
  CRV_RVTLCViewItem* overview = box_->GetFirstChildItem(nullptr);
  ASSERT_NE(overview, nullptr);
  EXPECT_EQ(overview->GetText(), "My rating");
  EXPECT_EQ(Captions(overview), (std::vector<std::string>{"5 stars", "4 stars", "3 stars", "2 stars", "1 star"}));
  CYVCategoryItem* group = box_->GetGroupItem();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetText(), "Further categories...");
  // The group row stands for no category, so code that walks the rows has to expect a null here.
  EXPECT_EQ(group->GetCategory(), nullptr);
  EXPECT_EQ(Captions(group), (std::vector<std::string>{"Music"}));
  EXPECT_EQ(Captions(Child(group, "Music")), (std::vector<std::string>{"Rock"}));
  CRV_RVTLCViewItem* top = Child(nullptr, "Holiday");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(Captions(top), (std::vector<std::string>{"Italy"}));
  CRV_RVTLCViewItem* musicRow = Child(nullptr, "Music");
  ASSERT_NE(musicRow, nullptr) << "a category with no file at all stays on top";
  // Music has no files of its own. Its row stays on top without children, because Rock has moved
  // below the copy of Music in the group.
  EXPECT_TRUE(Captions(musicRow).empty());
  // With true the search covers the group, with false the normal tree; the end of this test shows
  // both answers reversed.
  EXPECT_NE(box_->FindCategoryItem(rock->GetID(), true), nullptr);

  // A refill keeps the rows that stay, rating rows included.
  box_->Refill();
  // Comparing pointers and not captions shows that the row was kept and not built anew.
  EXPECT_EQ(box_->GetFirstChildItem(nullptr), overview);
  EXPECT_EQ(Child(nullptr, "Holiday"), top);

  // One picture is enough to bring Rock back, although its song stays assigned.
  ASSERT_EQ(rock->AssignFile(second.c_str(), nullptr), rvdba::RVDB_OK);
  box_->Refill();
  EXPECT_EQ(box_->GetGroupItem(), nullptr) << "the empty group goes";
  EXPECT_EQ(Captions(Child(nullptr, "Music")), (std::vector<std::string>{"Rock"}));
  EXPECT_EQ(box_->FindCategoryItem(rock->GetID(), true), nullptr);
  EXPECT_NE(box_->FindCategoryItem(rock->GetID(), false), nullptr);
  EXPECT_EQ(box_->GetFirstChildItem(nullptr), overview);
}

// A star class rates the file with its upper bound; a category takes the
// file once; the overview and the group refuse with a message.
TEST_F(CategoryListboxTest, DroppedFilesGetTheRatingOrTheCategoryOnce) {
  Record record;
  WriteFile("p1.jpg", record);
  DbRef<rvdba::IRVDBCategory> holiday = MakeCategory("Holiday");
  // Together with the song below, this brings up the group row that the last drop needs.
  FakeDatabase::Execute("UPDATE T_Extension SET C_MediatypeFlags=1 WHERE UPPER(C_Extension) = 'MP3'");
  DbRef<rvdba::IRVDBCategory> unused = MakeCategory("Unused");
  // This is already one row in T_CatAssign, so the counts below reach 2 with a single dropped
  // file.
  ASSERT_EQ(unused->AssignFile(WriteFile("s.mp3").c_str(), nullptr), rvdba::RVDB_OK);
  box_->Refill();
  ASSERT_NE(box_->GetGroupItem(), nullptr);
  CWriteContentInfo writer(FALSE, FALSE);

  // Ids 52 to 56 are the classes from one to five stars, and 51 is the overview above them. Each
  // star spans 51 points, so id 54, three stars, stores 3 * 51 = 153.
  const struct {
    int32_t id;
    const char* stored;
  } stars[] = {{54, "153"}, {52, "51"}, {56, "255"}};
  for (const auto& s : stars) {
    box_->AssignDroppedFile(record.get(), box_->FindRatingItem(s.id), &writer);
    EXPECT_EQ(Rating("p1.jpg"), s.stored) << s.id;
  }
  // Arranged before the drop, because the message box comes up during the call and needs its
  // answer there.
  owner_.AnswerLater(IDOK);
  box_->AssignDroppedFile(record.get(), box_->FindRatingItem(51), &writer);
  dblist_test::Pump();
  EXPECT_EQ(owner_.boxesAnswered, 1) << "the overview refuses with a message";
  // The refused drop leaves the rating of the last star class, 5 * 51 = 255.
  EXPECT_EQ(Rating("p1.jpg"), "255");

  auto* holidayRow = box_->FindCategoryItem(holiday->GetID(), false);
  ASSERT_NE(holidayRow, nullptr);
  {
    // A second drop onto the category the file has reports no error.
    lumira::test::ModalAnswers errorReport({lumira::test::ModalAnswers::Type(0, "", IDOK)});
    for (int round = 0; round < 2; ++round) {
      box_->AssignDroppedFile(record.get(), holidayRow, &writer);
      EXPECT_EQ(MediaDbTestEnv::Count("T_CatAssign"), 2) << "round " << round;
      // The record keeps its own count of categories, which may only grow when an assignment was
      // really added.
      EXPECT_EQ(record->m_categoryCount, 1) << "a second drop counts nothing";
    }
    EXPECT_EQ(errorReport.answered, 0);
  }
  owner_.AnswerLater(IDOK);
  box_->AssignDroppedFile(record.get(), box_->GetGroupItem(), &writer);
  dblist_test::Pump();
  EXPECT_EQ(owner_.boxesAnswered, 2) << "the group refuses with a message";
  // Still the song in Unused and the picture in Holiday; the group has added nothing.
  EXPECT_EQ(MediaDbTestEnv::Count("T_CatAssign"), 2);
}

// Star classes join with OR; categories with AND (and a note) or OR as the
// setting says; the assign tool builds no filter.
TEST_F(CategoryListboxTest, TheSelectionFiltersByRatingAndCategory) {
  // The values sit on the edges of the classes: 1 and 51 bound one star, 52 begins two, 103 and
  // 153 bound three, and 154 begins four. 0 means unrated and falls into no class.
  for (const auto& [name, rating] : std::vector<std::pair<std::string, int>>{{"r0.jpg", 0},
                                                                             {"r1.jpg", 1},
                                                                             {"r51.jpg", 51},
                                                                             {"r52.jpg", 52},
                                                                             {"r103.jpg", 103},
                                                                             {"r153.jpg", 153},
                                                                             {"r154.jpg", 154}}) {
    WriteFile(name);
    SetRating(name, rating);
  }
  // X gets a and b, Y gets b and c. Joined with AND only b is left, with OR all three are shown.
  DbRef<rvdba::IRVDBCategory> x = MakeCategory("X"), y = MakeCategory("Y");
  const std::string fileA = WriteFile("a.jpg"), fileB = WriteFile("b.jpg"), fileC = WriteFile("c.jpg");
  for (const std::string* path : {&fileA, &fileB}) ASSERT_EQ(x->AssignFile(path->c_str(), nullptr), rvdba::RVDB_OK);
  for (const std::string* path : {&fileB, &fileC}) ASSERT_EQ(y->AssignFile(path->c_str(), nullptr), rvdba::RVDB_OK);
  box_->Refill();
  // Opens the rating branch too, whose star rows are selected below.
  box_->ExpandAll(true, nullptr);
  CRV_RVTLCViewItem* xRow = box_->FindCategoryItem(x->GetID(), false);
  CRV_RVTLCViewItem* yRow = box_->FindCategoryItem(y->GetID(), false);
  ASSERT_TRUE(xRow && yRow);

  // In the first case two star classes join with OR although the setting says AND: id 52 brings r1
  // and r51, id 54 brings r103 and r153. The names are compared as text, so r103 stands before
  // r51. The last case selects the overview, which takes each rated file and leaves out r0.
  const struct {
    std::vector<CRV_RVTLCViewItem*> selected;
    bool connectAnd;
    const char* shown;
    const char* title;
    // Message boxes expected: only two categories joined with AND bring one up.
    int notes;
  } cases[] = {
      {{box_->FindRatingItem(52), box_->FindRatingItem(54)}, true, "r1.jpg r103.jpg r153.jpg r51.jpg", "", 0},
      {{box_->FindRatingItem(53)}, true, "r52.jpg", "", 0},
      {{xRow, yRow}, true, "b.jpg", "Category:X & Y", 1},
      {{xRow, yRow}, false, "a.jpg b.jpg c.jpg", "Category:X & Y", 0},
      {{box_->GetFirstChildItem(nullptr)}, true, "r1.jpg r103.jpg r153.jpg r154.jpg r51.jpg r52.jpg", "", 0},
  };
  for (const auto& c : cases) {
    // Has to be set before the filter is built, since the build reads it.
    CCategoryListbox::SetConnectAnd(c.connectAnd);
    box_->SelectAll(false);
    for (CRV_RVTLCViewItem* item : c.selected) box_->SelectItem(item, true, true);
    owner_.boxesAnswered = 0;
    // Arranged for each case, whether a box is expected or not; the count afterwards shows if one
    // came up.
    owner_.AnswerLater(IDOK);
    // Takes over the reference that the build returns and gives it back at the end of the round.
    DbRef<CDatabaseFilter> filter(box_->BuildSelectionFilter());
    dblist_test::Pump();
    EXPECT_EQ(Shown(filter.get()), c.shown) << c.title << " " << c.connectAnd;
    if (filter) {
      EXPECT_EQ(filter->GetName(), c.title);
    }
    EXPECT_EQ(owner_.boxesAnswered, c.notes) << c.shown;
  }
}

// A category dragged onto itself, below itself or onto the group stays
// where it is; onto a star class or empty space it goes to the top.
TEST_F(CategoryListboxTest, MovingCategoriesKeepsTheTreeFreeOfLoops) {
  const std::string picture = WriteFile("p.jpg");
  // A, B and C form a chain. C holds a picture, which keeps the whole chain in the normal tree.
  DbRef<rvdba::IRVDBCategory> a = MakeCategory("A"), b = MakeCategory("B", a.get()), c = MakeCategory("C", b.get());
  DbRef<rvdba::IRVDBCategory> other = MakeCategory("Other");
  for (auto* category : {c.get(), other.get()}) ASSERT_EQ(category->AssignFile(picture.c_str(), nullptr), 0u);
  FakeDatabase::Execute("UPDATE T_Extension SET C_MediatypeFlags=1 WHERE UPPER(C_Extension) = 'MP3'");
  // Holds only a song and so brings up the group row that serves as a target.
  DbRef<rvdba::IRVDBCategory> grouped = MakeCategory("Grouped");
  ASSERT_EQ(grouped->AssignFile(WriteFile("s.mp3").c_str(), nullptr), 0u);
  box_->Refill();
  box_->ExpandAll(true, nullptr);
  auto row = [this](rvdba::IRVDBCategory* category) {
    return static_cast<CRV_RVTLCViewItem*>(box_->FindCategoryItem(category->GetID(), false));
  };

  // The cases run in order on one tree, and each builds on the moves before it. The first three
  // are refused with cursor 662 and change nothing. Then Other goes below A, B leaves A for the
  // top, and C leaves B for the top.
  const struct {
    rvdba::IRVDBCategory* dragged;
    CRV_RVTLCViewItem* target;  // null: empty space
    UINT cursor;
    const char* parent;
  } cases[] = {
      {b.get(), row(b.get()), 662, "A"},          // onto itself
      {a.get(), row(c.get()), 662, "-"},          // below itself
      {b.get(), box_->GetGroupItem(), 662, "A"},  // onto the group
      {other.get(), row(a.get()), 1017, "A"},     // a plain move
      {b.get(), box_->FindRatingItem(54), 1017, "-"},
      {c.get(), nullptr, 1017, "-"},
  };
  for (const auto& m : cases) {
    const char* name = m.dragged->GetName();
    SCOPED_TRACE(name);
    // Brings the previous move into the tree before rows are selected and measured.
    box_->Refill();
    box_->ExpandAll(true, nullptr);
    SelectOnly({row(m.dragged)});
    // The targets were looked up before the loop, so this checks that the row still has its place
    // in the view after the refill.
    ASSERT_TRUE(m.target == nullptr || m.target->element);
    EXPECT_EQ(DragSelectionTo(m.target ? ScreenPointOf(m.target) : EmptySpace()), m.cursor);
    // Read from the database and not from the tree, so a refused move is shown to have stored
    // nothing.
    EXPECT_EQ(ParentOf(name), m.parent);
  }
}

TEST_F(CategoryListboxTest, EnterAndSpaceDoNothing) {
  box_->Refill();
  for (UINT key : {static_cast<UINT>(VK_RETURN), static_cast<UINT>(VK_SPACE)}) {
    EXPECT_EQ(box_->OnNavigationKey(key, 0, 0, false), 1);
    // Delivers whatever the key may have posted, so the empty command list below covers posted
    // commands too.
    dblist_test::Pump();
  }
  EXPECT_TRUE(owner_.commands.empty());
}

// A tool needs a category: "My rating" alone is refused and deselected.
// The assign tool stamps a clicked file into the selected category, the
// remove tool takes it out again; the listeners hear every attempt.
TEST_F(CategoryListboxTest, ToolsStampFilesIntoTheSelectedCategory) {
  Record record;
  WriteFile("p1.jpg", record);
  DbRef<rvdba::IRVDBCategory> holiday = MakeCategory("Holiday");
  box_->Refill();
  Listener listener;
  box_->AddCategoryListener(&listener);

  // The overview is no category, so the tool has nothing to stamp files into.
  SelectOnly({box_->FindRatingItem(51)});
  owner_.AnswerLater(IDOK);
  box_->ToggleAssignTool();
  dblist_test::Pump();
  EXPECT_EQ(owner_.boxesAnswered, 1);
  EXPECT_EQ(box_->GetToolMode(), CCategoryListbox::kNoTool);
  EXPECT_EQ(box_->GetFirstSelectedItem(), nullptr);
  EXPECT_EQ(CCategoryListbox::GetActiveToolList(), nullptr);

  SelectOnly({box_->FindCategoryItem(holiday->GetID(), false)});
  box_->ToggleAssignTool();
  EXPECT_EQ(box_->GetToolMode(), CCategoryListbox::kAssignTool);
  // The active list is shared by the whole class: it is set while a tool is on and null again once
  // the tool is off.
  EXPECT_EQ(CCategoryListbox::GetActiveToolList(), box_);
  ASSERT_EQ(owner_.commands.size(), 1u);
  // The owner gets the box's id in the low word and 1 in the high word. As this is the first
  // command, the refused attempt before sent none.
  EXPECT_EQ(owner_.commands[0].first, MAKEWPARAM(kBoxId, 1));
  EXPECT_EQ(box_->BuildSelectionFilter(), nullptr) << "no filter while stamping";

  auto* file = new CYVFileItem(record.get());
  file->AddRef();
  box_->ApplyToolToItem(file);
  EXPECT_EQ(MediaDbTestEnv::Count("T_CatAssign"), 1);
  // Goes straight from one tool to the other; the assign tool need not be switched off first.
  box_->ToggleRemoveTool();
  EXPECT_EQ(box_->GetToolMode(), CCategoryListbox::kRemoveTool);
  // The file lists reach the tool through their tool list.
  auto* tool = dynamic_cast<IAssignToolList*>(GetAssignToolList());
  ASSERT_NE(tool, nullptr);
  tool->ApplyTool(record.get());
  EXPECT_EQ(MediaDbTestEnv::Count("T_CatAssign"), 0);
  // Toggling the tool that is on switches it off.
  box_->ToggleRemoveTool();
  EXPECT_EQ(box_->GetToolMode(), CCategoryListbox::kNoTool);
  EXPECT_EQ(CCategoryListbox::GetActiveToolList(), nullptr);
  file->Release();
  // One entry for each of the four toggles: refused, assign, remove, off. The refused one reports
  // mode 0.
  EXPECT_EQ(listener.modes, (std::vector<int>{0, 1, 2, 0}));
  // The listener lives on the test's stack while the box lasts until TearDown, so it has to be
  // taken out here.
  box_->RemoveCategoryListener(&listener);
}

// A selection asked for while the box is hidden waits for the next fill,
// which selects the entries and opens their parents.
TEST_F(CategoryListboxTest, AWaitingSelectionIsAppliedByTheNextFill) {
  DbRef<rvdba::IRVDBCategory> holiday = MakeCategory("Holiday"), italy = MakeCategory("Italy", holiday.get());
  ASSERT_EQ(italy->AssignFile(WriteFile("p.jpg").c_str(), nullptr), 0u);
  auto* wanted = new CCategoryList;
  wanted->AddRef();
  // Only Italy is asked for. Its parent Holiday must be opened to show it, but not selected.
  wanted->Insert(italy.get());
  box_->GetControlWindow()->ShowWindow(SW_HIDE);
  box_->SelectCategories(wanted);
  // The test gives up its reference while the selection still waits, so the box has to hold the
  // wanted categories itself.
  wanted->Release();
  EXPECT_TRUE(box_->HasPendingSelection());
  box_->Refill();
  EXPECT_TRUE(box_->IsRefreshPending()) << "a hidden box only notes the fill";
  box_->GetControlWindow()->ShowWindow(SW_SHOW);
  box_->Refill();
  EXPECT_FALSE(box_->HasPendingSelection());
  CRV_RVTLCViewItem* row = box_->FindCategoryItem(italy->GetID(), false);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(box_->GetView()->IsItemSelected(row));
  EXPECT_TRUE(box_->GetView()->IsExpanded(box_->GetParentItem(row)));
  // Reads the selection back into an empty list; a size of 1 shows that the opened parent was not
  // selected along with its child.
  auto* chosen = new CCategoryList;
  chosen->AddRef();
  box_->GetSelectedCategories(chosen);
  EXPECT_EQ(chosen->Size(), 1u);
  EXPECT_TRUE(chosen->Contains(italy->GetID()));
  chosen->Release();
}

// The tool entries are offered only to a box with listeners; "Sum multiple
// selection" is checked while the categories join with OR.
TEST_F(CategoryListboxTest, TheMenuOffersToolsOnlyWithListeners) {
  // GetMenuState returns all bits set for an id that is not in the menu, which the cast turns into
  // -1.
  const auto state = [](CRV_Menu& menu, UINT id) { return static_cast<int>(menu.GetMenuState(id, MF_BYCOMMAND)); };
  {
    CRV_Menu menu;
    box_->PrepareMenu(&menu, nullptr);
    // Tests two things at once: a missing entry would give -1, whose bits include MF_CHECKED, so 0
    // means present and unchecked.
    EXPECT_EQ(state(menu, CCategoryListbox::kNewCommand) & MF_CHECKED, 0);
    EXPECT_EQ(state(menu, CCategoryListbox::kAssignToolCommand), -1);
    EXPECT_EQ(state(menu, CCategoryListbox::kSumSelectionCommand), -1);
  }
  Listener listener;
  box_->AddCategoryListener(&listener);
  // OR is the state in which the sum entry carries its check mark.
  CCategoryListbox::SetConnectAnd(false);
  {
    CRV_Menu menu;
    box_->PrepareMenu(&menu, nullptr);
    EXPECT_EQ(state(menu, CCategoryListbox::kAssignToolCommand) & MF_CHECKED, 0);
    EXPECT_NE(state(menu, CCategoryListbox::kSumSelectionCommand) & MF_CHECKED, 0);
  }
  // The command toggles the setting, here from OR back to AND.
  box_->ExecuteMenuCommand(CCategoryListbox::kSumSelectionCommand);
  EXPECT_TRUE(CCategoryListbox::GetConnectAnd());
  box_->RemoveCategoryListener(&listener);
}

// A database without categories gets the predefined ones, with the skin's
// symbols, on the first fill; the flag keeps them from coming back once the
// user deleted them.
TEST_F(CategoryListboxTest, AnEmptyDatabaseGetsThePredefinedCategoriesOnce) {
  // The bitmap below is drawn with ImageMagick's convert, so the test needs that program.
  LUMIRA_REQUIRE_TOOL(lumira::test::HaveProgram("convert"), "imagemagick");
  lumira::test::TempDir skin;
  int code = -1;
  // The strip is 48 by 16, which gives three symbols of 16 by 16, the number that Surface.ini
  // states.
  lumira::test::RunProgram(
      {"convert", "-size", "48x16", "xc:rgb(0,128,255)", "-type", "TrueColor", "BMP3:" + skin.file("cats.bmp")}, &code);
  ASSERT_EQ(code, 0);
  skin.write("Surface.ini", "[IMAGELIST]\nCategoryIcons_Name=cats.bmp\nCategoryIcons_Number=3\n");
  // The skin folder belongs to a shared manager, so it is set back to empty at the end of the
  // test.
  CSkinImageListMgr::GetInstance()->SetSkinFolder(platform::ToDrivePath(skin.path().string()).c_str());
  CConfigurationManager* configuration = GetConfigurationManager();
  ASSERT_NE(configuration, nullptr);
  std::string common;
  // The configuration gives a drive path, while std::ofstream needs the Linux one.
  ASSERT_TRUE(platform::ToLinuxPath(configuration->GetCommonFolder().GetFullPathString().GetString(), common));
  std::ofstream(common + "/PredefinedCategories.ini") << "[Categories]\nCat_0=Holiday,0,0,0,0\nCat_1=Beach,2,0,1,0\n";
  // Called once the file is in place and before the first fill, which is the one that creates the
  // categories.
  ASSERT_TRUE(ResetPredefinedCategories());

  box_->Refill();
  EXPECT_EQ(MediaDbTestEnv::Count("T_Category"), 2);
  box_->Refill();
  CRV_RVTLCViewItem* holiday = Child(nullptr, "Holiday");
  ASSERT_NE(holiday, nullptr);
  auto* beach = dynamic_cast<CYVCategoryItem*>(Child(holiday, "Beach"));
  ASSERT_NE(beach, nullptr);
  EXPECT_NE(beach->GetSymbol(), nullptr);
  CRVIniFile settings;
  configuration->GetUserSettings(settings);
  EXPECT_EQ(settings.GetUInt("Categories", "Loaded", 0), 1u);

  // An empty table alone must not bring them back: the Loaded value in the user's settings is
  // still 1.
  FakeDatabase::Execute("DELETE FROM T_Category");
  box_->Refill();
  EXPECT_EQ(MediaDbTestEnv::Count("T_Category"), 0) << "created once";
  EXPECT_EQ(Child(nullptr, "Holiday"), nullptr);
  CSkinImageListMgr::GetInstance()->SetSkinFolder("");
}

// Deleting asks first; only Yes takes the category (with its branch) away.
// Rating entries cannot be deleted.
TEST_F(CategoryListboxTest, DeletingACategoryAsksFirst) {
  DbRef<rvdba::IRVDBCategory> holiday = MakeCategory("Holiday"), italy = MakeCategory("Italy", holiday.get());
  box_->Refill();
  Listener listener;
  box_->AddCategoryListener(&listener);
  // No comes first, so that both categories are still there to be deleted by Yes.
  for (int answer : {IDNO, IDYES}) {
    SelectOnly({box_->FindCategoryItem(holiday->GetID(), false)});
    owner_.AnswerLater(answer);
    box_->DeleteSelected();
    dblist_test::Pump();
    // Only Holiday is selected, but Yes also removes Italy below it, so 2 rows become 0.
    EXPECT_EQ(MediaDbTestEnv::Count("T_Category"), answer == IDNO ? 2 : 0) << answer;
  }
  EXPECT_EQ(owner_.boxesAnswered, 2);
  // Each round reports the item and then null, and the round answered with No does so too.
  EXPECT_EQ(listener.deletes, (std::vector<bool>{true, false, true, false})) << "each item, then null";
  EXPECT_EQ(MediaDbTestEnv::Count("T_Category"), 0);
  box_->Refill();
  // The references still give the ids although the rows are gone from the database.
  EXPECT_EQ(box_->FindCategoryItem(holiday->GetID(), false), nullptr);
  EXPECT_EQ(box_->FindCategoryItem(italy->GetID(), false), nullptr);

  SelectOnly({box_->FindRatingItem(54)});
  owner_.AnswerLater(IDOK);
  // Deletes the row with the caret, which here is the star class just selected.
  box_->DeleteCaretItem();
  dblist_test::Pump();
  EXPECT_EQ(owner_.boxesAnswered, 3) << "a rating entry is refused with a message";
  EXPECT_NE(box_->FindRatingItem(54), nullptr);
  box_->RemoveCategoryListener(&listener);
}

// Entries dragged onto another list go to the files of the row under the
// drop point, or of the rows below it; a row without files refuses.
TEST_F(CategoryListboxTest, EntriesDraggedOntoAnotherListReachItsFiles) {
  Record first, second, apart;
  WriteFile("p1.jpg", first);
  WriteFile("p2.jpg", second);
  WriteFile("p3.jpg", apart);
  DbRef<rvdba::IRVDBCategory> holiday = MakeCategory("Holiday");
  box_->Refill();
  box_->ExpandAll(true, nullptr);

  // The other list holds the folder Album with p1 and p2, a folder without files, and p3 beside
  // them on the top level.
  auto* files = new CTessoBaseListbox;
  files->AddRef();
  ASSERT_EQ(files->CreateWithView(&owner_, 2950, RECT{0, 0, 300, 300}, 0, 0, 0), 0);
  auto add = [files](CYVTessoItem* row, CRV_RVTLCViewItem* parent) {
    row->AddRef();  // the list's
    EXPECT_TRUE(files->InsertItemBefore(row, parent, nullptr));
    return row;
  };
  CYVTessoItem* album = add(new CYVDatabaseFolderItem("Album"), nullptr);
  add(new CYVFileItem(first.get()), album);
  add(new CYVFileItem(second.get()), album);
  CYVTessoItem* empty = add(new CYVDatabaseFolderItem("Empty"), nullptr);
  add(new CYVFileItem(apart.get()), nullptr);
  files->ExpandAll(true, nullptr);

  // A category and a star class are dragged together, so each file that is reached must get both.
  SelectOnly({box_->FindCategoryItem(holiday->GetID(), false), box_->FindRatingItem(54)});
  auto pointOf = [files](CRV_RVTLCViewItem* row) {
    RECT r{};
    EXPECT_TRUE(files->GetView()->GetItemRect(row, &r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    files->GetControlWindow()->ClientToScreen(&p);
    return p;
  };
  // The empty folder comes first. Its drop is carried out as well, so the counts after the loop
  // also show that it changed nothing.
  for (const auto& [row, cursor] : {std::pair<CRV_RVTLCViewItem*, UINT>{empty, 662}, {album, 1015}}) {
    tagsTLCNSelection record;
    const POINT p = pointOf(row);
    record.x = p.x;
    record.y = p.y;
    auto* container = new CRV_RVTLCDropContainer(box_, &record);
    container->AddRef();
    EXPECT_EQ(box_->GetForeignDropCursor(container, files), cursor) << row->GetText().GetString();
    // Asking for the cursor has a side effect: it changes the selection in the other list.
    EXPECT_EQ(files->GetFirstSelectedItem(), row) << "the row under the point is selected alone";
    box_->DropOnForeignList(container, files);
    container->Release();
  }
  // Holiday for p1 and for p2. The file p3 lies outside Album and is not reached, which its rating
  // below confirms too.
  EXPECT_EQ(MediaDbTestEnv::Count("T_CatAssign"), 2);
  EXPECT_EQ(Rating("p1.jpg"), "153");
  EXPECT_EQ(Rating("p2.jpg"), "153");
  EXPECT_NE(Rating("p3.jpg"), "153");
  files->DestroyWindow();
  files->Release();
}

// Files copied from a file list join every checked entry when pasted,
// provided an entry is selected.
TEST_F(CategoryListboxTest, PastedFilesJoinTheCheckedEntries) {
  // The source is shared by the whole program, so the test takes it out again at the end.
  RegisterClipboardFileInfoSource();
  Record record;
  WriteFile("p1.jpg", record);
  DbRef<rvdba::IRVDBCategory> holiday = MakeCategory("Holiday"), other = MakeCategory("Other");
  box_->Refill();

  auto* files = new CFilesListbox;
  files->AddRef();
  ASSERT_EQ(files->CreateWithView(&owner_, 2950, RECT{0, 0, 300, 300}, 0, 0, 0), 0);
  auto* file = new CYVFileItem(record.get());
  file->AddRef();  // the list's
  files->AddItem(file);
  files->SelectItem(file, true, false);
  ASSERT_TRUE(files->CopyToClipboard(CF_TESSO_QZFILEINFO, nullptr));

  CRV_RVTLCViewItem* holidayRow = box_->FindCategoryItem(holiday->GetID(), false);
  // Other is selected while Holiday gets the check mark, so the result shows which of the two
  // marks decides.
  SelectOnly({box_->FindCategoryItem(other->GetID(), false)});
  EXPECT_FALSE(box_->Paste()) << "no checked entry";
  box_->GetView()->SetItemChecked(holidayRow, true);
  // Checked but not selected: Paste needs both, a selected entry to act at all and checked ones to
  // receive the files.
  box_->SelectAll(false);
  EXPECT_FALSE(box_->Paste()) << "nothing selected";
  SelectOnly({box_->FindCategoryItem(other->GetID(), false)});
  EXPECT_TRUE(box_->Paste());
  EXPECT_EQ(MediaDbTestEnv::Count("T_CatAssign"), 1) << "the checked entry, not the selected one";
  EXPECT_EQ(MediaDbTestEnv::IsqlValue("SELECT c.C_Category FROM T_CatAssign a JOIN T_Category c ON "
                                      "c.C_CategoryID = a.C_RefCategoryID;"),
            "Holiday");
  files->DestroyWindow();
  files->Release();
  SetClipboardFileInfoSource(nullptr);
}

// Files dragged in from other programs: a move onto an entry while any of
// them has a known type; nothing over empty space.
TEST_F(CategoryListboxTest, FilesFromOtherProgramsMoveOntoEntries) {
  DbRef<rvdba::IRVDBCategory> holiday = MakeCategory("Holiday");
  box_->Refill();
  CRV_RVTLCViewItem* row = box_->FindCategoryItem(holiday->GetID(), false);
  // The overview, id 51, counts as an entry while dragging, although AssignDroppedFile refuses it
  // later. In that case the unknown file comes first, so the search has to go on to the second
  // name.
  const struct {
    std::vector<const char*> names;
    POINT where;
    // The first effect is judged by the names alone; the second also takes the place under the
    // pointer into account.
    DWORD entered, over;
  } cases[] = {
      {{"D:\\x.jpg"}, ScreenPointOf(row), DROPEFFECT_MOVE, DROPEFFECT_MOVE},
      {{"D:\\notes.unknownkind", "D:\\y.mp3"},
       ScreenPointOf(box_->FindRatingItem(51)),
       DROPEFFECT_MOVE,
       DROPEFFECT_MOVE},
      {{"D:\\x.jpg"}, EmptySpace(), DROPEFFECT_MOVE, DROPEFFECT_NONE},
      {{"D:\\notes.unknownkind"}, ScreenPointOf(row), DROPEFFECT_NONE, DROPEFFECT_NONE},
  };
  for (const auto& c : cases) {
    auto* names = new CRvDragDrop::CDroppedFiles;
    names->AddRef();
    for (const char* name : c.names) names->Add(name);
    DWORD effect = 99;
    box_->OnDragEnterData(0, names, &effect);
    EXPECT_EQ(effect, c.entered) << c.names[0];
    // Set to an unused value again, so that the result of entering cannot pass for that of moving.
    effect = 99;
    const HRESULT result = box_->OnDragOverData(0, c.where.x, c.where.y, &effect, names);
    EXPECT_EQ(effect, c.over) << c.names[0];
    EXPECT_EQ(result == S_OK, c.over == DROPEFFECT_MOVE);
    // Ends this drag before the next case enters with other names.
    box_->DragLeave();
    names->Release();
  }
}

TEST_F(CategoryListboxTest, UncheckAllClearsEveryLevel) {
  DbRef<rvdba::IRVDBCategory> holiday = MakeCategory("Holiday"), italy = MakeCategory("Italy", holiday.get());
  box_->Refill();
  CRV_RVTLCView* view = box_->GetView();
  // One row lies below a category and one below the rating overview, so clearing only the top
  // level would leave both checked.
  for (CRV_RVTLCViewItem* row : {static_cast<CRV_RVTLCViewItem*>(box_->FindCategoryItem(italy->GetID(), false)),
                                 static_cast<CRV_RVTLCViewItem*>(box_->FindRatingItem(53))})
    view->SetItemChecked(row, true);
  ASSERT_EQ(view->GetCheckedCount(), 2);
  EXPECT_EQ(box_->UncheckAll(), 0);
  EXPECT_EQ(view->GetCheckedCount(), 0);
}

// The balloon follows the tool: the assign balloon names the selected
// category or asks for one, the remove balloon replaces it, and one closed
// with "Do not show this message again" stays away for its tool only.
TEST_F(CategoryListboxTest, TheToolBalloonFollowsTheToolAndTheSelection) {
  // The remove balloon's "not again" mark is kept in this store, so it has to exist before the
  // first balloon and is destroyed after the last.
  CreateNotToShowAgainStore();
  DbRef<rvdba::IRVDBCategory> holiday = MakeCategory("Holiday");
  box_->Refill();
  CYVCategoryItem* row = box_->FindCategoryItem(holiday->GetID(), false);
  SelectOnly({row});
  const std::string named =
      "Category: \"Holiday\"\nYou can select a different category by clicking on the corresponding entry in the "
      "category list.";
  {
    // Lives in its own block, so it is gone before the store is destroyed.
    CCategoryToolBalloon balloon(&owner_);
    balloon.OnToolModeChanged(CCategoryListbox::kAssignTool, box_, nullptr, nullptr);
    CCategoryToolDlg* dialog = balloon.GetDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetDialogId(), CCategoryToolDlg::kAssignTemplate);
    EXPECT_EQ(dialog->GetCategoryText(), named.c_str());
    EXPECT_EQ(dialog->GetShownItem(), row);
    CString shownText;
    dialog->GetDlgItem(CCategoryToolDlg::kTextId)->GetWindowText(shownText);
    EXPECT_EQ(shownText, named.c_str()) << "the text reaches its control";

    box_->SelectAll(false);
    // The same dialog changes its text: with nothing selected it asks for a category and remembers
    // no row.
    balloon.Update(box_);
    EXPECT_EQ(dialog->GetShownItem(), nullptr);
    EXPECT_EQ(dialog->GetCategoryText(),
              "First select the category into which you wish to save the files by clicking on the category list.");

    balloon.OnToolModeChanged(CCategoryListbox::kRemoveTool, box_, nullptr, nullptr);
    // The other tool has its own dialog, so the pointer has to be fetched again.
    dialog = balloon.GetDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetDialogId(), CCategoryToolDlg::kRemoveTemplate);
    EXPECT_EQ(dialog->GetCategoryText(), "Please select the category from which you wish to remove files.");

    dialog->CheckDlgButton(CCategoryToolDlg::kDontShowId, BST_CHECKED);
    dialog->OnCancel();
    EXPECT_EQ(balloon.GetDialog(), nullptr) << "End closes the balloon";
    // Closing the dialog leaves its host in place; the host goes when the tool is switched off.
    EXPECT_TRUE(balloon.HasHost());
    balloon.OnToolModeChanged(CCategoryListbox::kNoTool, box_, nullptr, nullptr);
    EXPECT_FALSE(balloon.HasHost());
    balloon.OnToolModeChanged(CCategoryListbox::kRemoveTool, box_, nullptr, nullptr);
    EXPECT_FALSE(balloon.HasHost()) << "not shown again";
    balloon.OnToolModeChanged(CCategoryListbox::kAssignTool, box_, nullptr, nullptr);
    EXPECT_NE(balloon.GetDialog(), nullptr) << "the other tool's balloon still shows";
  }
  // Removes the mark set above, so that the remove balloon is not kept away after this test.
  GetNotToShowAgainStore()->Erase(CCategoryToolDlg::kRemoveTemplate);
  DestroyNotToShowAgainStore();
}

}  // namespace
