// The folder thumbnail list on the headless display over a real database:
// its rows and counts follow the database's folders, rows survive a refill
// as the same objects, folders of mostly music stay out while the setting
// asks for it, fills are throttled after database events, rows group by the
// sort column, hidden folders leave the list, the count bar grows with the
// count, and the date editor moves a folder to its new day.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/route/IMessageBoxRoute.h"
#include "browser/explorer/CExplorerListBox.h"
#include "browser/folders/CFolderListBox.h"
#include "browser/grouping/CYVCGroupItem.h"
#include "browser/items/CYVFolderViewItem.h"
#include "files/model/CFileInfo.h"
#include "foundation/settings/CRegBOOL.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "platform/display/Display.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/TestClock.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/Mfc.h"
#include "platform/user/CommonControls.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "tests/browser/columnedit/ColumnEditTestSupport.h"
#include "tests/browser/lists/ModalBoxCloser.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"

namespace {

// Answers each routed message box with IDOK at once, so a test never waits for a click. The route
// holds a bare pointer to this object from construction to destruction. The destructor sets it to
// null rather than to an earlier route, so two of these should not overlap.
class SilentMessageBoxes : public IMessageBoxRoute {
 public:
  SilentMessageBoxes() { SetMessageBoxRoute(this); }
  ~SilentMessageBoxes() override { SetMessageBoxRoute(nullptr); }
  int ShowMessageBox(LPCSTR, UINT) override { return IDOK; }
};

// A top-level window to parent the list. It is created visible because a list whose owner is
// hidden does not fill: the scheduling test hides it and finds no rows after Fill.
class Owner : public CWnd {
 public:
  bool Make() {
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr) != FALSE;
  }
};

// Gives each test its own database, clock, owner window and list. SetUp builds the list on a
// started display and TearDown takes it down in reverse, while the members outlive both.
class FolderListBoxTest : public ::testing::Test {
 protected:
  // Installing the clock here and removing it in the destructor puts it around SetUp and TearDown,
  // so the list sees the same clock from creation to its last release.
  FolderListBoxTest() : clock_(100000) { platform::Clock::Install(&clock_); }
  ~FolderListBoxTest() override { platform::Clock::Install(nullptr); }

  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    box_ = new CFolderListBox;
    // This reference belongs to the fixture and is given back in TearDown, after the window is
    // destroyed, so box_ stays usable for the whole test.
    box_->AddRef();
    ASSERT_EQ(box_->CreateWithView(&owner_, 2959, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
  }
  void TearDown() override {
    // Both settings are static and outlive the fixture. Putting them back lets the next test start
    // with music folders hidden and hidden files not shown, whatever this one changed or wherever
    // it stopped.
    CYVFolderViewItem::FolderlistHidesMusic() = TRUE;
    CExplorerListBox::SetHiddenFilesShown(FALSE);
    // A test that fails halfway can leave the date editor open. It has to go before the list it
    // was opened from.
    if (CColumnEditDlg* open = CColumnEditDlg::GetOpenEditor()) open->DestroyWindow();
    column_edit_test::Pump();
    // The window goes first, then the fixture's reference, then the owner. The display stops last
    // because destroying windows still needs it.
    if (box_->GetSafeHwnd()) box_->DestroyWindow();
    box_->Release();
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
  }

  // Puts songs first and numbers all files in one run: songs 1 and pictures 2 give 0.mp3, 1.jpg
  // and 2.jpg. Numbering starts at 0 in every call, so a second call for the same folder repeats
  // names instead of adding to them. A failed write ends this helper, not the calling test.
  void AddFiles(const std::string& folder, int songs, int pictures) {
    for (int i = 0; i < songs + pictures; ++i) {
      const std::string name = folder + "/" + std::to_string(i) + (i < songs ? ".mp3" : ".jpg");
      mediadb::test::Record record;
      env_.ReadFromDisk(env_.File("mnt/disk", "D:", name), record.get());
      ASSERT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr));
    }
  }
  // Reads the top level only, so it suits an ungrouped list: a group row would appear under its
  // text with a null pointer. Two folders of the same name would share one entry.
  std::map<std::string, CYVFolderViewItem*> Rows() {
    std::map<std::string, CYVFolderViewItem*> out;
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i))
      out[i->text] = dynamic_cast<CYVFolderViewItem*>(i);
    return out;
  }
  // Group label -> folder names, in the list's order.
  std::map<std::string, std::vector<std::string>> Groups() {
    std::map<std::string, std::vector<std::string>> out;
    for (CRV_RVTLCViewItem* g = box_->GetFirstChildItem(nullptr); g; g = box_->GetNextSiblingItem(g)) {
      auto* group = dynamic_cast<CYVCGroupItem*>(g);
      if (!group) {
        out["(no group)"].push_back(g->text);
        continue;
      }
      // Taking the reference creates the entry even when the group has no children, so an empty
      // group shows up in a comparison instead of being passed over.
      auto& names = out[group->GetGroupKey().label];
      if (!box_->HasChildren(g)) continue;
      for (CRV_RVTLCViewItem* c = box_->GetFirstChildItem(g); c; c = box_->GetNextSiblingItem(c))
        names.push_back(c->text);
    }
    return out;
  }
  // The row of a folder, at the top level or in its group.
  CYVFolderViewItem* Find(const std::string& name) {
    // Looks one level deep, which is as far as grouping nests folders, and returns the first
    // match, or null when no row has the name. Tests use that null to prove that a folder has left
    // the list.
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextSiblingItem(i)) {
      if (auto* folder = dynamic_cast<CYVFolderViewItem*>(i); folder && folder->text == name) return folder;
      if (!dynamic_cast<CYVCGroupItem*>(i) || !box_->HasChildren(i)) continue;
      for (CRV_RVTLCViewItem* c = box_->GetFirstChildItem(i); c; c = box_->GetNextSiblingItem(c))
        if (auto* folder = dynamic_cast<CYVFolderViewItem*>(c); folder && folder->text == name) return folder;
    }
    return nullptr;
  }
  void SelectOnly(CYVFolderViewItem* folder) {
    box_->SelectAll(false);
    box_->SelectItem(folder, true, false);
  }
  // Reads the hidden mark from the database rather than from the row. The mask leaves only bit 2,
  // so the answer is "2" for a hidden folder and "0" otherwise, whatever other flags are set.
  static std::string FolderFlags(int directoryId) {
    return mediadb::test::MediaDbTestEnv::IsqlValue("SELECT BIN_AND(C_DirectoryFlags, 2) FROM T_Directory WHERE "
                                                    "C_DirectoryID = " +
                                                    std::to_string(directoryId) + ";");
  }
  // Counts with its own query, so the rows' counts are checked against the tables and not against
  // the list's own reading. The pattern matches the end of the path, so a folder of the same name
  // deeper down would be counted too. Extensions compare without regard to case.
  static int IsqlCount(const std::string& folder, const char* extension) {
    return std::stoi(mediadb::test::MediaDbTestEnv::IsqlValue(
        "SELECT COUNT(*) FROM T_Files f JOIN T_Directory d ON f.C_RefDirectoryID = d.C_DirectoryID "
        "JOIN T_Extension e ON f.C_RefExtensionID = e.C_ExtensionID WHERE d.C_Directory LIKE '%\\" +
        folder + "\\' AND UPPER(e.C_Extension) = UPPER('" + extension + "');"));
  }

  platform::TestClock clock_;
  SilentMessageBoxes boxes_;
  mediadb::test::MediaDbTestEnv env_;
  Owner owner_;
  CFolderListBox* box_ = nullptr;
};

TEST_F(FolderListBoxTest, RowsAndCountsFollowTheDatabase) {
  const struct {
    const char* folder;
    int songs;
    int pictures;
  } folders[] = {{"Trip", 0, 4}, {"Party", 1, 2}, {"Mixed", 5, 4}};
  for (const auto& f : folders) AddFiles(f.folder, f.songs, f.pictures);
  // With the setting on, Mixed would be missing from the first fill, as its 5 songs outnumber its
  // 4 pictures. Party, with 1 song to 2 pictures, appears either way.
  CYVFolderViewItem::FolderlistHidesMusic() = FALSE;
  box_->Fill();
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(box_->GetFolderCount(), 3u);
  for (const auto& f : folders) {
    CYVFolderViewItem* row = rows[f.folder];
    ASSERT_NE(row, nullptr) << f.folder;
    EXPECT_EQ(row->GetPictureCount(), IsqlCount(f.folder, "jpg")) << f.folder;
    EXPECT_EQ(row->GetMusicCount(), IsqlCount(f.folder, "mp3")) << f.folder;
  }

  // A refill keeps the rows; a new folder joins them; a folder of 5 songs
  // and 4 pictures goes while the setting hides music folders.
  AddFiles("New", 0, 1);
  CYVFolderViewItem::FolderlistHidesMusic() = TRUE;
  box_->Fill();
  auto again = Rows();
  // Still three rows, but not the same three: New came in as Mixed went out.
  EXPECT_EQ(again.size(), 3u);
  EXPECT_EQ(again.count("Mixed"), 0u);
  // Comparing pointers proves that the refill reused the row objects. A rebuilt row with the same
  // text and counts would fail here.
  EXPECT_EQ(again["Trip"], rows["Trip"]);
  EXPECT_EQ(again["Party"], rows["Party"]);
  ASSERT_NE(again["New"], nullptr);
  EXPECT_EQ(again["New"]->GetPictureCount(), 1);
  EXPECT_EQ(box_->GetFolderCount(), 3u) << "the swept folder left the map too";

  // Files removed from the database take their folder's row away.
  rvdba::test::FakeDatabase::Execute(
      "DELETE FROM T_Files WHERE C_RefDirectoryID IN (SELECT C_DirectoryID FROM T_Directory WHERE C_Directory "
      "LIKE '%\\Trip\\');");
  box_->Fill();
  // Only the file records were deleted and the folder's own record remains, so a folder without
  // files gets no row. Party and New are left.
  EXPECT_EQ(Rows().count("Trip"), 0u);
  EXPECT_EQ(box_->GetFolderCount(), 2u);
}

TEST_F(FolderListBoxTest, HiddenListAndDatabaseEventsOnlyScheduleFills) {
  AddFiles("Trip", 0, 2);
  // While the owner is hidden, neither the fill nor the event may read the database. They leave a
  // pending mark and start no timer.
  owner_.ShowWindow(SW_HIDE);
  box_->Fill();
  box_->OnDatabaseEvent(0, 0);
  EXPECT_TRUE(box_->IsRefillPending());
  EXPECT_FALSE(box_->IsRefillTimerRunning());
  EXPECT_EQ(box_->GetFirstChildItem(nullptr), nullptr);

  owner_.ShowWindow(SW_SHOW);
  // The same event on a visible list trades the pending mark for a running timer, and the rows
  // still have to wait.
  box_->OnDatabaseEvent(0, 0);
  EXPECT_FALSE(box_->IsRefillPending());
  EXPECT_TRUE(box_->IsRefillTimerRunning());
  EXPECT_EQ(box_->GetFirstChildItem(nullptr), nullptr) << "the fill waits for timer 20";
  // The program's handler is not open yet: the timer waits up to 10 s
  // from the planned fill before it opens the database itself.
  if (!TheDatabaseHandler().IsOpen()) {
    // 9000 ms is still inside the 10 s wait, so this tick must leave the timer running and the
    // list empty. The further 1001 ms make 10001, just past the limit.
    clock_.AdvanceMilliseconds(9000);
    box_->OnTimer(CFolderListBox::kRefillTimer);
    EXPECT_TRUE(box_->IsRefillTimerRunning());
    EXPECT_EQ(box_->GetFirstChildItem(nullptr), nullptr);
    clock_.AdvanceMilliseconds(1001);
  }
  // The tick is delivered by hand, so the outcome depends on the installed clock and not on real
  // waiting.
  box_->OnTimer(CFolderListBox::kRefillTimer);
  EXPECT_FALSE(box_->IsRefillTimerRunning());
  EXPECT_EQ(Rows().size(), 1u);
}

TEST(FolderListBoxRules, RefillDelayIsClampedAndTheCountBarGrowsWithTheCount) {
  const struct {
    DWORD next, now;
    UINT delay;
  } delays[] = {
      {1000, 1000, 10},       // due now: the minimum
      {4000, 1000, 3000},     // a fill of 300 ms earlier asks for 3 s
      {100000, 1000, 20000},  // never later than 20 s
      {5, 0xFFFFFFF0u, 21},   // across the tick counter's wrap
      {1000, 5000, 10},       // overdue
  };
  // The difference has to wrap and still keep its sign. From 0xFFFFFFF0 it is 16 ticks to the wrap
  // and 5 more, which makes 21. 1000 - 5000 is 4294963296 as a DWORD; taken as a long wait it
  // would clamp to 20000, but it means 4000 ms overdue and must give 10.
  for (const auto& d : delays) EXPECT_EQ(CFolderListBox::RefillDelay(d.next, d.now), d.delay) << d.next;

  const int space = 242;  // the row's width behind the thumbnail
  // A single picture already gets a visible bar, while an empty folder gets none.
  EXPECT_EQ(CFolderListBox::CountBarWidth(1, space), 3);
  EXPECT_EQ(CFolderListBox::CountBarWidth(0, space), 0);
  EXPECT_EQ(CFolderListBox::CountBarWidth(2981, space), 184) << "about the whole space";
  EXPECT_LT(CFolderListBox::CountBarWidth(10, space), CFolderListBox::CountBarWidth(100, space));
}

TEST_F(FolderListBoxTest, RowsGroupByTheSortColumnAndTheMenuCommandsSort) {
  AddFiles("Alps", 0, 1);
  AddFiles("Beach", 0, 2);
  AddFiles("berlin", 0, 3);
  box_->Fill();
  box_->SetSortColumn(CTessoBaseListbox::kSortName, false);
  // The command is a toggle: here it turns grouping on, and the same call after the steps turns it
  // off.
  box_->OnFolderCommand(CGroupedSortBase::kGroupCommand);
  ASSERT_TRUE(box_->IsGrouped());

  using Groups_ = std::map<std::string, std::vector<std::string>>;
  const struct {
    UINT command;
    int column;
    bool descending;
    Groups_ groups;
  } steps[] = {
      // By path: one group for the drive the folders are on.
      {CFolderListBox::kSortPathCommand, 8, false, Groups_{{"D:", {"Alps", "Beach", "berlin"}}}},
      // By name: first letters, whatever their case, never a folder group.
      {CFolderListBox::kSortNameCommand, 1, false, Groups_{{"A", {"Alps"}}, {"B", {"Beach", "berlin"}}}},
      // The same command again turns the direction.
      {CFolderListBox::kSortNameCommand, 1, true, Groups_{{"A", {"Alps"}}, {"B", {"berlin", "Beach"}}}},
      // Dates start with the newest.
      {CFolderListBox::kSortCreatedCommand, 5, true, {}},
  };
  // The steps depend on their order, because a sort command for the current column flips the
  // direction, while one for another column starts with that column's default. Name therefore
  // comes up ascending after path, and descending only when repeated at once.
  for (const auto& step : steps) {
    EXPECT_TRUE(box_->OnFolderCommand(step.command));
    EXPECT_EQ(box_->GetSortColumn(), step.column) << step.command;
    EXPECT_EQ(box_->IsSortDescending(), step.descending) << step.command;
    // The date step leaves its groups empty, which skips this check: the labels would depend on
    // the day the test files were made.
    if (!step.groups.empty()) {
      EXPECT_EQ(Groups(), step.groups) << step.command;
    }
  }
  // Regrouping moves rows between parents, but the folder map must neither lose nor double any.
  EXPECT_EQ(box_->GetFolderCount(), 3u);

  // Ungrouped, the rows stand on their own again; a refill keeps them so.
  box_->OnFolderCommand(CGroupedSortBase::kGroupCommand);
  // The list was sorted by date, so this is a change of column and gives ascending names.
  box_->OnFolderCommand(CFolderListBox::kSortNameCommand);
  box_->Fill();
  EXPECT_EQ(Groups(), (Groups_{{"(no group)", {"Alps", "Beach", "berlin"}}}));
}

TEST_F(FolderListBoxTest, AHiddenFolderLeavesTheListUntilHiddenFilesAreShown) {
  AddFiles("Trip", 0, 2);
  AddFiles("Party", 0, 1);
  box_->Fill();
  CYVFolderViewItem* trip = Find("Trip");
  ASSERT_NE(trip, nullptr);
  // Taken now because the row leaves the list with the hide command, and the flag is still read by
  // this id afterwards.
  const int id = trip->GetDirectoryId();
  SelectOnly(trip);
  EXPECT_TRUE(box_->OnFolderCommand(CFolderListBox::kHideFolderCommand));
  EXPECT_EQ(FolderFlags(id), "2");
  // No Fill has run since the command, so the command itself removed the row.
  EXPECT_EQ(Find("Trip"), nullptr);
  EXPECT_EQ(box_->GetFolderCount(), 1u);
  box_->Fill();
  EXPECT_EQ(Find("Trip"), nullptr) << "a refill does not bring it back";

  CExplorerListBox::SetHiddenFilesShown(TRUE);
  box_->Fill();
  // The row is looked up afresh, since the earlier pointer belonged to a row that was removed.
  trip = Find("Trip");
  ASSERT_NE(trip, nullptr) << "shown with its hidden mark";
  EXPECT_TRUE(trip->IsHidden());
  SelectOnly(trip);
  EXPECT_TRUE(box_->OnFolderCommand(CFolderListBox::kShowFolderCommand));
  EXPECT_EQ(FolderFlags(id), "0");
  EXPECT_FALSE(trip->IsHidden());
  // Unhiding only clears the mark, so the same row object stays in place.
  EXPECT_EQ(Find("Trip"), trip);

  // The music setting toggles from the menu and refills at once.
  AddFiles("Songs", 5, 4);
  // Set explicitly because the command inverts the current value: the first call must turn hiding
  // off and bring Songs in, the second turns it on again and drops it.
  CYVFolderViewItem::FolderlistHidesMusic() = TRUE;
  EXPECT_TRUE(box_->OnFolderCommand(CFolderListBox::kHideMusicCommand));
  EXPECT_FALSE(CYVFolderViewItem::FolderlistHidesMusic());
  EXPECT_NE(Find("Songs"), nullptr);
  box_->OnFolderCommand(CFolderListBox::kHideMusicCommand);
  EXPECT_EQ(Find("Songs"), nullptr);
}

TEST_F(FolderListBoxTest, TheCountBarOfOnePictureIsThreePixelsWide) {
  AddFiles("One", 0, 1);
  AddFiles("Many", 0, 40);
  box_->Fill();
  HDC screen = ::CreateCompatibleDC(nullptr);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 300, 48);
  HGDIOBJ old = ::SelectObject(screen, bitmap);
  const COLORREF bar = box_->GetView()->GetColor(CRV_RVTLCView::kComment);
  // On a white bar the pixel checks below would pass without anything drawn.
  ASSERT_NE(bar, RGB(255, 255, 255));
  // The bar's room: the row up to the view's right edge, behind the
  // thumbnail.
  RECT client{};
  box_->GetControlWindow()->GetClientRect(&client);
  // This has to equal the room DrawItemText works with, since the width expected for Many is
  // computed from it.
  const int space = client.right - 3 - 50;
  const struct {
    const char* folder;
    int width;
  } rows[] = {{"One", 3}, {"Many", CFolderListBox::CountBarWidth(40, space)}};
  for (const auto& row : rows) {
    // The bitmap is shared by both rows. Painting it white each time keeps the previous bar's
    // pixels out of this row's checks.
    RECT all{0, 0, 300, 48};
    ::FillRect(screen, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    CYVFolderViewItem* folder = Find(row.folder);
    ASSERT_NE(folder, nullptr);
    box_->DrawItemText(CDC::FromHandle(screen), all, 0, folder);
    const RECT drawn = box_->GetLastCountBar();
    EXPECT_EQ(drawn.right - drawn.left, row.width) << row.folder;
    const int y = (drawn.top + drawn.bottom) / 2;
    EXPECT_EQ(::GetPixel(screen, drawn.left, y), bar) << row.folder;
    // The right edge is exclusive: a 3 pixel bar starting at x covers x to x + 2, and x + 3 must
    // be white again.
    EXPECT_EQ(::GetPixel(screen, drawn.right - 1, y), bar) << row.folder;
    EXPECT_EQ(::GetPixel(screen, drawn.right, y), RGB(255, 255, 255)) << row.folder << ": the bar ends there";
  }
  ::SelectObject(screen, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(screen);
}

TEST_F(FolderListBoxTest, TheDateEditorMovesAFolderToTheChosenDayInTheDatabase) {
  AddFiles("Trip", 0, 2);
  AddFiles("Party", 0, 1);
  box_->Fill();
  // The date groups count back from a day well after the files were made.
  box_->SetGroupClock([] {
    // A fixed day keeps the group labels the same whenever the test runs. The time fields stay
    // zero.
    SYSTEMTIME now{};
    now.wYear = 2030, now.wMonth = 6, now.wDay = 1;
    return now;
  });
  box_->SetGrouped(TRUE);
  box_->OnFolderCommand(CFolderListBox::kSortCreatedCommand);
  CYVFolderViewItem* trip = Find("Trip");
  ASSERT_NE(trip, nullptr);
  const int id = trip->GetDirectoryId();
  FILETIME before{};
  ASSERT_TRUE(trip->GetFolderDate(before));

  EXPECT_FALSE(box_->OnFolderCommand(0)) << "not a command of the list";
  box_->SelectAll(false);
  {
    browser_lists_test::ModalBoxCloser closer;
    EXPECT_FALSE(box_->EditFolderDate());
    EXPECT_TRUE(closer.shown) << "no folder selected: the user is told to pick one";
  }
  SelectOnly(trip);
  ASSERT_TRUE(box_->OnFolderCommand(CFolderListBox::kChangeDateCommand));
  CColumnEditDlg* editor = CColumnEditDlg::GetOpenEditor();
  ASSERT_NE(editor, nullptr);
  SYSTEMTIME day{};
  // The time fields stay zero, so the conversion to dayStart further down gives midnight of that
  // day.
  day.wYear = 2005, day.wMonth = 1, day.wDay = 2;
  ::SendMessage(::GetDlgItem(editor->m_hWnd, CColumnEditDlg::kCalendarId), MCM_SETCURSEL, 0,
                reinterpret_cast<LPARAM>(&day));
  column_edit_test::PressEnter(editor);

  // The database folder holds the new day (local file time), the time of
  // day kept.
  FILETIME dayStart{};
  ASSERT_TRUE(::SystemTimeToFileTime(&day, &dayStart));
  // FILETIME counts 100 ns ticks: 24 * 60 * 60 * 10,000,000 = 864000000000.
  const int64_t kTicksPerDay = 864000000000;
  // The integer division drops the time of day here just as it does in the query, so the two sides
  // compare whole days. The query's value needs no zone conversion because the column holds local
  // time.
  const int64_t days = ((static_cast<int64_t>(dayStart.dwHighDateTime) << 32) | dayStart.dwLowDateTime) / kTicksPerDay;
  EXPECT_EQ(env_.IsqlValue("SELECT C_FolderCreationTm / 864000000000 FROM T_Directory WHERE C_DirectoryID = " +
                           std::to_string(id) + ";"),
            std::to_string(days));
  // Minutes since local midnight, so 14:30 gives 870. Seconds are left out of the comparison.
  auto timeOfDay = [](const FILETIME& utc) {
    FILETIME local{};
    SYSTEMTIME t{};
    ::FileTimeToLocalFileTime(&utc, &local);
    ::FileTimeToSystemTime(&local, &t);
    return t.wHour * 60 + t.wMinute;
  };
  FILETIME after{};
  ASSERT_TRUE(trip->GetFolderDate(after));
  EXPECT_EQ(timeOfDay(after), timeOfDay(before));

  // The row sits in the group of its new day, and a refill keeps the date.
  SYSTEMTIME local{};
  FILETIME localTime{};
  ::FileTimeToLocalFileTime(&after, &localTime);
  ::FileTimeToSystemTime(&localTime, &local);
  EXPECT_EQ(local.wYear, 2005);
  EXPECT_EQ(local.wDay, 2);
  CGroupKey expected;
  ::FileTimeToSystemTime(&after, &local);
  // From here local holds the folder date as GetFolderDate returned it, without the shift to local
  // time. The expected label is built from that and from the list's own fixed clock, so both sides
  // count back from the same day.
  CGroupKeyRules::DateGroup(local, box_->GetGroupRules().Now(), expected);
  // No Fill has run since the editor closed, so the row was moved to its new group by the edit
  // itself.
  auto* group = dynamic_cast<CYVCGroupItem*>(box_->GetParentItem(trip));
  ASSERT_NE(group, nullptr);
  EXPECT_STREQ(group->GetGroupKey().label, expected.label);
  // Party was not selected and keeps its date, so Trip must be alone in this group.
  EXPECT_EQ(Groups()[expected.label], std::vector<std::string>{"Trip"});
  box_->Fill();
  FILETIME refilled{};
  ASSERT_TRUE(Find("Trip")->GetFolderDate(refilled));
  // Compared to the tick, so a refill that read the date from disk again or rounded it would be
  // noticed.
  EXPECT_EQ(::CompareFileTime(&refilled, &after), 0) << "the folder keeps the date it was given";
}

}  // namespace
