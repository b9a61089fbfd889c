// Grouped sorting on the list box: header rows built over the rows, their
// order in both directions, insertion into a group, the views without
// groups, the refresh that empties a group, and the stored switch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/grouping/CYVCGroupItem.h"
#include "browser/items/CYVFileItem.h"
#include "browser/lists/CGroupedSortBase.h"
#include "files/model/CFileInfo.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/display/Display.h"
#include "platform/files/PathConversion.h"
#include "platform/mfc/Mfc.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "tests/app/startup/TestApplicationCalls.h"
#include "tests/browser/lists/BaseListboxFixture.h"
#include "tests/support/TempDir.h"

namespace browser_lists_test {
namespace {

using lumira::test::TempDir;

// Each test gets a list box of its own in a headless display, created at view style 0 and not yet
// grouped. Tests differ in when they call SetGrouped: rows added before it have to be sorted into
// groups, rows added after it have to find their group one by one.
class GroupedSortTest : public ::testing::Test {
 protected:
  // The clock is installed in the constructor's body, when the member already exists, and taken
  // out in the destructor's body, before the member goes, so the installed pointer never outlives
  // its object.
  GroupedSortTest() : clock_(100000) { platform::Clock::Install(&clock_); }
  ~GroupedSortTest() override { platform::Clock::Install(nullptr); }

  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    box_ = new CGroupedSortBase("GroupItemexplorerBG.bmp", nullptr, 10, 5, -12, 400);
    // The fixture holds a reference of its own and gives it back in TearDown only after the window
    // is destroyed, so box_ stays valid for the whole test.
    box_->AddRef();
    ASSERT_EQ(box_->CreateWithView(&owner_, 2950, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
    box_->SetViewStyle(0);
  }
  void TearDown() override {
    if (box_->GetSafeHwnd()) box_->DestroyWindow();
    box_->Release();
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
  }

  // The text is set by hand because Layout and ListedRows are compared by it. The row comes back
  // with one reference taken but in no list, so a test can choose the insertion call it wants to
  // try.
  CYVFileItem* MakeRow(const std::string& name, DWORD type) {
    auto* row = new CYVFileItem(MakeRecord(dir_.file(name), type));
    row->AddRef();
    row->SetText(name.c_str());
    return row;
  }
  CYVFileItem* AddRow(const std::string& name, DWORD type = kPictureType) {
    CYVFileItem* row = MakeRow(name, type);
    box_->AddItem(row);
    return row;
  }
  // Top level as "label: child, child" per group, or the plain rows.
  std::vector<std::string> Layout() {
    // Headers are told from file rows by their type, not their text. Only one level below a header
    // is printed, and a header without rows would show as a bare "A:", so an emptied group that
    // stays behind fails the comparison.
    std::vector<std::string> out;
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i)) {
      std::string line = i->text;
      if (dynamic_cast<CYVCGroupItem*>(i)) {
        line += ":";
        for (CRV_RVTLCViewItem* c = box_->GetFirstChildItem(i); c; c = box_->GetNextSiblingItem(c))
          line += std::string(" ") + c->text;
      }
      out.push_back(line);
    }
    return out;
  }

  SilentMessageBoxes boxes_;
  platform::TestClock clock_;
  OwnerWindow owner_;
  TempDir dir_;
  CGroupedSortBase* box_ = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(GroupedSortTest, NameGroupsFollowTheDirectionWithFoldersOnTop) {
  box_->SetSortColumn(CTessoBaseListbox::kSortName, false);
  AddRow("banana.jpg");
  AddRow("1st.jpg");
  AddRow("apple.jpg");
  AddRow("Album", kFolderType);
  AddRow("Berry.jpg");
  box_->SetGrouped(TRUE);
  ASSERT_TRUE(box_->IsGroupingActive());
  // A leading digit belongs to no letter, so 1st.jpg lands in "Other". Within B, banana.jpg comes
  // before Berry.jpg, which holds only if case is ignored: by character code the capital B would
  // come first.
  EXPECT_EQ(Layout(), (Lines{"Folder: Album", "A: apple.jpg", "B: banana.jpg Berry.jpg", "Other: 1st.jpg"}));

  // Only the direction: the groups turn round, the folder group stays on top.
  box_->SetSortColumn(CTessoBaseListbox::kSortName, true);
  EXPECT_EQ(Layout(), (Lines{"Folder: Album", "Other: 1st.jpg", "B: Berry.jpg banana.jpg", "A: apple.jpg"}));

  box_->SetGrouped(FALSE);
  // Ungrouping keeps the sequence the groups had. 1st.jpg stays ahead of Berry.jpg, where "Other"
  // stood, although a digit sorts below the letters and would come last in a purely descending
  // order of names.
  EXPECT_EQ(Layout(), (Lines{"Album", "1st.jpg", "Berry.jpg", "banana.jpg", "apple.jpg"}));
}

// A header row shows its label from the left cap on, across the row: as a
// file row it centred an empty thumbnail and pushed the label out of sight.
TEST_F(GroupedSortTest, AHeaderRowShowsItsLabelFromTheLeft) {
  box_->SetSortColumn(CTessoBaseListbox::kSortName, false);
  AddRow("apple.jpg");
  box_->SetViewStyle(CGroupedSortBase::kStyleThumbnail);
  box_->SetGrouped(TRUE);
  auto* header = dynamic_cast<CYVCGroupItem*>(box_->GetFirstChildItem(nullptr));
  ASSERT_NE(header, nullptr);
  ASSERT_NE(box_->GetView(), nullptr);
  // Black text on a white ground lets the pixel count below treat everything that is not white as
  // ink.
  box_->GetView()->SetColor(CRV_RVTLCView::kText, RGB(0, 0, 0));
  HDC dc = ::CreateCompatibleDC(nullptr);
  HBITMAP bitmap = ::CreateCompatibleBitmap(dc, 300, 24);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  const RECT row{0, 0, 300, 24};
  HBRUSH white = ::CreateSolidBrush(RGB(255, 255, 255));
  ::FillRect(dc, &row, white);
  ::DeleteObject(white);
  box_->PaintElement(CDC::FromHandle(dc), row, 0, header);
  // Counts the inked pixels of the columns from left up to but not including right, over all 24
  // rows of the bitmap.
  const auto inked = [dc](int left, int right) {
    int count = 0;
    for (int x = left; x < right; ++x)
      for (int y = 0; y < 24; ++y) count += ::GetPixel(dc, x, y) != RGB(255, 255, 255);
    return count;
  };
  EXPECT_GT(inked(10, 40), 10) << "the label \"" << header->GetText().GetString() << "\" after the left cap";
  // The row is 300 wide, so anything centred in it would lie around x = 150, inside this strip.
  EXPECT_EQ(inked(120, 300), 0) << "nothing centred in the row";
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
}

// What counts, plays or is looked up among a list's rows is the rows it
// lists, under their groups' headers too, never a header or a row's own
// rows (a recording's regions).
TEST_F(GroupedSortTest, TheListedRowsAreTheFilesUnderEveryHeaderInTheirOrder) {
  box_->SetSortColumn(CTessoBaseListbox::kSortName, false);
  AddRow("banana.jpg");
  CYVFileItem* apple = AddRow("apple.jpg");
  AddRow("Album", kFolderType);
  // The region becomes a child of apple.jpg, not a row of the list. It must be missing from all
  // three results below, although it sits at the same depth as a file once headers are built.
  CYVFileItem* region = MakeRow("apple-region", kPictureType);
  ASSERT_TRUE(box_->InsertItemAt(region, apple, -1));
  const auto names = [&] {
    Lines out;
    for (CRV_RVTLCViewItem* row : CGroupedSortBase::ListedRows(*box_)) out.push_back(row->text);
    return out;
  };
  // Setting the sort column before adding does not order the rows: AddItem appends, and it is the
  // grouping that sorts them.
  EXPECT_EQ(names(), (Lines{"banana.jpg", "apple.jpg", "Album"})) << "not grouped: as added";
  box_->SetGrouped(TRUE);
  ASSERT_TRUE(box_->IsGroupingActive());
  ASSERT_EQ(Layout(), (Lines{"Folder: Album", "A: apple.jpg", "B: banana.jpg"}));
  EXPECT_EQ(names(), (Lines{"Album", "apple.jpg", "banana.jpg"})) << "grouped";
  box_->SetSortColumn(CTessoBaseListbox::kSortName, true);
  EXPECT_EQ(names(), (Lines{"Album", "banana.jpg", "apple.jpg"})) << "grouped, descending";
}

TEST_F(GroupedSortTest, ChangingTheColumnRebuildsTheGroups) {
  box_->SetSortColumn(CTessoBaseListbox::kSortName, false);
  CYVFileItem* empty = AddRow("a.jpg");
  CYVFileItem* big = AddRow("b.jpg");
  // The sizes are set on the records before grouping, so the later change of column finds them.
  // The files are called a.jpg and b.jpg so that groups left over from the name column would read
  // "A" and "B" instead of "Zero" and "Small".
  empty->GetFileInfo(FALSE)->SetFileSize(0);
  big->GetFileInfo(FALSE)->SetFileSize(32768);
  box_->SetGrouped(TRUE);
  box_->SetSortColumn(CTessoBaseListbox::kSortSize, false);
  EXPECT_EQ(Layout(), (Lines{"Zero: a.jpg", "Small: b.jpg"}));
}

TEST_F(GroupedSortTest, InsertedRowsFindOrOpenTheirGroup) {
  box_->SetSortColumn(CTessoBaseListbox::kSortName, false);
  // Grouping is switched on while the list is empty, so each header below has to be opened by an
  // insertion.
  box_->SetGrouped(TRUE);
  ASSERT_TRUE(box_->InsertItemAt(MakeRow("cherry.jpg", kPictureType), nullptr, -1));
  ASSERT_TRUE(box_->InsertItemBefore(MakeRow("apple.jpg", kPictureType), nullptr, nullptr));
  // The position asked for gives way to the sort order: avocado.jpg is inserted at 0 yet ends
  // behind apple.jpg, and _x.jpg, also at 0, ends in the last group.
  ASSERT_TRUE(box_->InsertItemAt(MakeRow("avocado.jpg", kPictureType), nullptr, 0));
  ASSERT_TRUE(box_->InsertItemAt(MakeRow("_x.jpg", kPictureType), nullptr, 0));
  EXPECT_EQ(Layout(), (Lines{"A: apple.jpg avocado.jpg", "C: cherry.jpg", "Other: _x.jpg"}));

  box_->SetSortColumn(CTessoBaseListbox::kSortName, true);
  // In descending order a new group must open in the middle: B goes between C and A, though the
  // row is inserted at -1.
  ASSERT_TRUE(box_->InsertItemAt(MakeRow("blue.jpg", kPictureType), nullptr, -1));
  EXPECT_EQ(Layout(), (Lines{"Other: _x.jpg", "C: cherry.jpg", "B: blue.jpg", "A: avocado.jpg apple.jpg"}));
}

TEST_F(GroupedSortTest, ListViewDissolvesGroupsAndLeavingItRebuildsThem) {
  box_->SetSortColumn(CTessoBaseListbox::kSortName, false);
  AddRow("apple.jpg");
  CYVFileItem* banana = AddRow("banana.jpg");
  box_->SetGrouped(TRUE);
  box_->SelectItem(banana, true, false);

  box_->SetViewStyle(CGroupedSortBase::kStyleNoGroups2);
  // IsGrouped keeps the user's choice while IsGroupingActive tells whether headers stand at the
  // moment. Losing the first here would leave nothing to rebuild from when the view style changes
  // back.
  EXPECT_TRUE(box_->IsGrouped());
  EXPECT_FALSE(box_->IsGroupingActive());
  EXPECT_EQ(Layout(), (Lines{"apple.jpg", "banana.jpg"}));
  // A row added meanwhile is placed as in a plain list.
  ASSERT_TRUE(box_->InsertItemBefore(MakeRow("cherry.jpg", kPictureType), nullptr, nullptr));

  box_->SetViewStyle(0);
  EXPECT_EQ(Layout(), (Lines{"A: apple.jpg", "B: banana.jpg", "C: cherry.jpg"}));
  // The selection was made under a header and has to survive both the dissolving and the
  // rebuilding.
  EXPECT_EQ(box_->GetFirstSelectedItem(), banana);
}

TEST_F(GroupedSortTest, RefreshThatEmptiesAGroupRemovesItsHeader) {
  box_->SetSortColumn(CTessoBaseListbox::kSortName, false);
  CYVFileItem* apple = AddRow("apple.jpg");
  AddRow("banana.jpg");
  CYVFileItem* berry = AddRow("berry.jpg");
  box_->SetGrouped(TRUE);

  // The refresh runs in three steps: clear all marks, mark what is still there, remove the rest.
  // Only berry.jpg is marked, so A loses its one row and its header goes, while B loses banana.jpg
  // but keeps its header for berry.jpg.
  box_->ClearSeenFlagsRecursive(nullptr);
  berry->MarkSeen();
  EXPECT_TRUE(box_->RemoveUnseenItems(nullptr));
  EXPECT_EQ(Layout(), (Lines{"B: berry.jpg"}));
  (void)apple;
}

// Called before and after the test below: a stored switch outranks the skin's, so a section left
// by an earlier run would hide SortGrouped=1.
void ClearUserSection(const char* section) {
  CRVIniFile user;
  GetConfigurationManager()->GetUserSettings(user);
  user.WriteString(section, nullptr, nullptr);  // removes the section
  user.Flush();
}

TEST_F(GroupedSortTest, TheSwitchComesFromTheSkinUntilTheUserStoresOne) {
  lumira::test::TestApplicationCalls calls;
  TempDir skin;
  skin.write("Surface.ini", "[GroupedTest]\nSortGrouped=1\n");
  calls.skinFolder = platform::ToDrivePath(skin.path().string()) + "\\";
  ClearUserSection("GroupedTest");

  box_->LoadListState("GroupedTest", nullptr);
  EXPECT_TRUE(box_->IsGrouped());
  box_->SetGrouped(FALSE);
  // No section is named here, so the switch has to land in the one given to LoadListState.
  box_->SaveListState(nullptr, nullptr);

  // A fresh box has no state to remember. The skin still says 1, so its FALSE can only come from
  // what the first box stored.
  auto* second = new CGroupedSortBase("none.bmp", nullptr, 22, 5, -12, 700);
  second->AddRef();
  ASSERT_EQ(second->CreateWithView(&owner_, 2951, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
  second->LoadListState("GroupedTest", nullptr);
  EXPECT_FALSE(second->IsGrouped());
  second->DestroyWindow();
  second->Release();
  ClearUserSection("GroupedTest");
}

}  // namespace
}  // namespace browser_lists_test
