// The calendar list on the headless display over a real database: the
// tree of years, months and days follows the dated pictures, a selection
// filters the same files as a direct query, and dropping a picture on an
// entry gives it the entry's date.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/route/IMessageBoxRoute.h"
#include "browser/calendar/CCalendarListBox.h"
#include "browser/items/CYVCalendarItem.h"
#include "browser/items/CYVFileItem.h"
#include "browser/lists/IFilesListServices.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "mediadb/filters/CDatabaseFilter.h"
#include "mediadb/tags/CWriteContentInfo.h"
#include "platform/display/Display.h"
#include "platform/mfc/Mfc.h"
#include "skin/core/menus/CRV_Menu.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "tests/browser/database/DbListTestSupport.h"
#include "tests/mediadb/support/MediaDbTestEnv.h"
#include "ui/dragdrop/CRvDragDrop.h"
#include "tests/support/ScopedEnv.h"

namespace {

// Drives a CCalendarListBox in a real window and compares what it shows or writes with SQL on the
// same test database. The fixture creates the list below a visible Owner, because a hidden list
// only marks a refill as pending. Tests store pictures with AddPicture, call Refill, then read the
// rows through Tree or Entry. Dates in the database are decimal numbers that integer division cuts
// short: dividing by 10000000000 leaves year, month and day, such as 20070503. Moment builds the
// dates, at noon unless an hour is given.
SYSTEMTIME Moment(int year, int month, int day, int hour = 12, int minute = 0) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wHour = static_cast<WORD>(hour);
  t.wMinute = static_cast<WORD>(minute);
  return t;
}

// Parent window of the list. Tests hide and show it to switch the list between a pending and an
// immediate refill.
class Owner : public CWnd {
 public:
  bool Make() {
    const char* cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return CreateEx(0, cls, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr) != FALSE;
  }
};

using dblist_test::SilentMessageBoxes;

class CalendarListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The display has to run before the first window is created; TearDown stops it after the last
    // one is destroyed.
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    ASSERT_TRUE(owner_.Make());
    box_ = new CCalendarListBox;
    // The fixture's own reference. It keeps the object alive after its window is destroyed, until
    // TearDown releases it.
    box_->AddRef();
    ASSERT_EQ(box_->CreateWithView(&owner_, 2960, RECT{0, 0, 300, 400}, 0, 0, 0), 0);
  }
  void TearDown() override {
    if (box_->GetSafeHwnd()) box_->DestroyWindow();
    box_->Release();
    owner_.DestroyWindow();
    ReleaseItemResources();
    lumira::display::StopDisplay();
  }

  // A picture in D:\Pictures whose content date is `taken`.
  void AddPicture(const std::string& name, const SYSTEMTIME& taken) {
    mediadb::test::Record record;
    env_.ReadFromDisk(env_.File("mnt/disk", "D:", "Pictures/" + name), record.get());
    // Set after the read from disk, which fills the record and could otherwise replace the date.
    record->SetDate(taken);
    ASSERT_TRUE(env_.handler.WriteFileInfo(record.get(), nullptr, FALSE, FALSE, nullptr));
  }
  // The tree as "2007/May/3" lines, depth first.
  std::vector<std::string> Tree() {
    std::vector<std::string> out;
    for (CRV_RVTLCViewItem* y = box_->GetFirstChildItem(nullptr); y; y = box_->GetNextSiblingItem(y)) {
      auto* year = dynamic_cast<CYVCalendarItem*>(y);
      // A top row that is no calendar entry, or a year without months, yields no line. The same
      // holds below for a month without days.
      if (!year || !box_->HasChildren(y)) continue;
      for (CRV_RVTLCViewItem* m = box_->GetFirstChildItem(y); m; m = box_->GetNextSiblingItem(m)) {
        if (!box_->HasChildren(m)) continue;
        for (CRV_RVTLCViewItem* d = box_->GetFirstChildItem(m); d; d = box_->GetNextSiblingItem(d)) {
          auto* day = dynamic_cast<CYVCalendarItem*>(d);
          // Year and day come from the rows' dates, the month from its caption, hence "January"
          // and not 1.
          out.push_back(std::to_string(year->GetDate().wYear) + "/" + m->text + "/" +
                        std::to_string(day->GetDate().wDay));
        }
      }
    }
    return out;
  }
  // A 0 means that level is not wanted. Entry(2007, 5) looks for the month row and passes over the
  // days of May, which share year and month but have level 2. Returns null when no row fits.
  CYVCalendarItem* Entry(int year, int month = 0, int day = 0) {
    for (CRV_RVTLCViewItem* i = box_->GetFirstChildItem(nullptr); i; i = box_->GetNextItem(i)) {
      auto* entry = dynamic_cast<CYVCalendarItem*>(i);
      const SYSTEMTIME& d = entry->GetDate();
      const int level = entry->GetPeriodType();
      if (d.wYear == year &&
          level == (day     ? 2
                    : month ? 1
                            : 0) &&
          (!month || d.wMonth == month) && (!day || d.wDay == day))
        return entry;
    }
    return nullptr;
  }
  // Only for queries that return one number; std::stoi throws on text it cannot read.
  static int Isql(const std::string& query) { return std::stoi(mediadb::test::MediaDbTestEnv::IsqlValue(query)); }

  SilentMessageBoxes boxes_;
  mediadb::test::MediaDbTestEnv env_;
  Owner owner_;
  CCalendarListBox* box_ = nullptr;
};

TEST_F(CalendarListBoxTest, DaysOfTheDatabaseFormTheTreeAndFollowDeletes) {
  // Four pictures make three days, since b and c share 3 May. The tree sorts by date and not by
  // the order of adding, so 2005 comes first although it is added last.
  AddPicture("a.jpg", Moment(2007, 5, 20));
  AddPicture("b.jpg", Moment(2007, 5, 3, 9));
  AddPicture("c.jpg", Moment(2007, 5, 3, 18));
  AddPicture("d.jpg", Moment(2005, 1, 2));
  box_->Refill();
  EXPECT_EQ(Tree(), (std::vector<std::string>{"2005/January/2", "2007/May/3", "2007/May/20"}));
  // Counts the days without going through the list: 20050102, 20070503 and 20070520.
  EXPECT_EQ(static_cast<int>(Tree().size()),
            Isql("SELECT COUNT(DISTINCT C_MediaCreationTm/10000000000) FROM T_Files;"));
  CYVCalendarItem* kept = Entry(2007, 5, 3);
  ASSERT_NE(kept, nullptr);

  // Deleting the pictures of 20 May takes only that day away; the other
  // entries stay the same objects.
  rvdba::test::FakeDatabase::Execute("DELETE FROM T_Files WHERE C_MediaCreationTm/10000000000 = 20070520;");
  box_->Refill();
  EXPECT_EQ(Tree(), (std::vector<std::string>{"2005/January/2", "2007/May/3"}));
  EXPECT_EQ(Entry(2007, 5, 3), kept);
  EXPECT_EQ(static_cast<int>(Tree().size()),
            Isql("SELECT COUNT(DISTINCT C_MediaCreationTm/10000000000) FROM T_Files;"));
}

TEST_F(CalendarListBoxTest, AHiddenListOnlyRemembersTheRefill) {
  AddPicture("a.jpg", Moment(2007, 5, 3));
  // The list's own window is not touched. A child of a hidden window counts as not visible, and
  // that must be enough to hold the refill back.
  owner_.ShowWindow(SW_HIDE);
  box_->Refill();
  EXPECT_TRUE(box_->IsRefreshPending());
  EXPECT_EQ(box_->GetFirstChildItem(nullptr), nullptr);
  owner_.ShowWindow(SW_SHOW);
  // The pending mark goes with the first refill that finds the list visible.
  box_->Refill();
  EXPECT_FALSE(box_->IsRefreshPending());
  EXPECT_EQ(Tree(), (std::vector<std::string>{"2007/May/3"}));
}

TEST_F(CalendarListBoxTest, ADatabaseChangeRefillsOnTheRefreshTimerOnly) {
  AddPicture("a.jpg", Moment(2007, 5, 3));
  owner_.ShowWindow(SW_HIDE);
  box_->OnDatabaseEvent(0, 0);
  EXPECT_TRUE(box_->IsRefreshPending());
  EXPECT_FALSE(box_->IsRefreshTimerRunning()) << "a hidden list only notes the change";

  owner_.ShowWindow(SW_SHOW);
  // A visible list starts the timer and leaves the tree empty, so the reading is put off until the
  // timer fires.
  box_->OnDatabaseEvent(0, 0);
  EXPECT_TRUE(box_->IsRefreshTimerRunning());
  EXPECT_EQ(box_->GetFirstChildItem(nullptr), nullptr) << "nothing is read before the timer";
  // Calls the handler directly instead of waiting. When it returns, the timer must be stopped and
  // the tree filled.
  box_->OnTimer(CDBBaseListbox::kRefreshTimer);
  EXPECT_FALSE(box_->IsRefreshTimerRunning());
  EXPECT_EQ(Tree(), (std::vector<std::string>{"2007/May/3"}));
}

TEST_F(CalendarListBoxTest, SelectedPeriodsFilterTheirFiles) {
  // The dates are spread so that each period below takes some of the files and leaves others out.
  AddPicture("a.jpg", Moment(2007, 5, 3));
  AddPicture("b.jpg", Moment(2007, 5, 20));
  AddPicture("c.jpg", Moment(2007, 6, 1));
  AddPicture("d.jpg", Moment(2005, 1, 2));
  AddPicture("e.jpg", Moment(2005, 1, 3));
  box_->Refill();
  EXPECT_EQ(box_->GetFilter(), nullptr) << "nothing selected";
  // Days and months are chosen in the opened tree.
  box_->ExecuteMenuCommand(CCalendarListBox::kExpandAllCommand);

  // Each query states the expected files independently of the filter. In the first case May 2007
  // brings a and b, and the single day brings d, so three files match. The caption starts in 2005
  // although May is listed first, because it follows the tree and not the order of selecting.
  const struct {
    std::vector<CYVCalendarItem*> selection;
    const char* query;
    const char* caption;
  } cases[] = {
      {{Entry(2007, 5), Entry(2005, 1, 2)},
       "C_MediaCreationTm/10000000000 BETWEEN 20070501 AND 20070531 OR C_MediaCreationTm/10000000000 = 20050102",
       "Created from: 01/02/2005 to 05/31/2007"},
      {{Entry(2007)},
       "C_MediaCreationTm/10000000000 BETWEEN 20070101 AND 20071231",
       "Created from: 01/01/2007 to 12/31/2007"},
      {{Entry(2005, 1, 3)},
       "C_MediaCreationTm/10000000000 = 20050103",
       "Created from: 01/03/2005 to 01/03/2005"},
  };
  // The caption runs from the first selected entry in the tree to the last,
  // day to day in the user's date style.
  lumira::test::ScopedEnv locale("LC_ALL", "C");
  for (const auto& c : cases) {
    // The calls below add to the selection one by one, so each case has to start from an empty
    // one.
    box_->SelectAll(false);
    for (CYVCalendarItem* entry : c.selection) {
      ASSERT_NE(entry, nullptr);
      box_->SelectItem(entry, true, true);
    }
    // GetFilter hands over a reference, which the Release at the end of the loop gives back.
    auto* filter = static_cast<CDatabaseFilter*>(box_->GetFilter());
    ASSERT_NE(filter, nullptr) << c.query;
    int count = -1;
    ASSERT_TRUE(filter->CountRows(&count));
    EXPECT_EQ(count, Isql(std::string("SELECT COUNT(*) FROM T_Files WHERE ") + c.query + ";")) << c.query;
    // Two counts of 0 would agree without having tested anything.
    EXPECT_GT(count, 0);
    EXPECT_STREQ(filter->GetName().GetString(), c.caption);
    filter->Release();
  }
}

// DroppedDate needs neither window nor database. The entry's level decides what it replaces: a
// year only the year, a month also the month, a day the whole date. The time stays the picture's,
// so 2 January 2005, 14:30, on March 2008 becomes 2 March 2008, 14:30.
TEST(CalendarDropDate, TheEntryReplacesItsPeriodAndKeepsTheRest) {
  const SYSTEMTIME taken = Moment(2005, 1, 2, 14, 30);
  // February 2008 has 29 days, so day 31 becomes 29 there while the hour stays 8.
  const SYSTEMTIME lastOfJanuary = Moment(2008, 1, 31, 8);
  const struct {
    // Null stands for a picture without a content date; the entry's date is then taken as it is,
    // with hour 0.
    const SYSTEMTIME* content;
    SYSTEMTIME entry;
    int level;
    SYSTEMTIME expected;
  } cases[] = {
      {&taken, Moment(2008, 3, 1, 0), CYVCalendarItem::kMonth, Moment(2008, 3, 2, 14, 30)},
      {&taken, Moment(2008, 3, 7, 0), CYVCalendarItem::kDay, Moment(2008, 3, 7, 14, 30)},
      {&taken, Moment(2010, 1, 1, 0), CYVCalendarItem::kYear, Moment(2010, 1, 2, 14, 30)},
      {nullptr, Moment(2008, 3, 7, 0), CYVCalendarItem::kDay, Moment(2008, 3, 7, 0)},
      // A day the new month lacks becomes its last day.
      {&lastOfJanuary, Moment(2008, 2, 1, 0), CYVCalendarItem::kMonth, Moment(2008, 2, 29, 8)},
  };
  for (const auto& c : cases) {
    const SYSTEMTIME got = CCalendarListBox::DroppedDate(c.content, c.entry, c.level);
    EXPECT_EQ(got.wYear, c.expected.wYear);
    EXPECT_EQ(got.wMonth, c.expected.wMonth);
    EXPECT_EQ(got.wDay, c.expected.wDay) << c.expected.wMonth;
    EXPECT_EQ(got.wHour, c.expected.wHour);
    EXPECT_EQ(got.wMinute, c.expected.wMinute);
  }
}

TEST_F(CalendarListBoxTest, ADroppedPictureTakesTheEntrysDateInTheDatabase) {
  // Only there to give the tree an entry for March 2008 to drop on.
  AddPicture("a.jpg", Moment(2008, 3, 7));
  AddPicture("b.jpg", Moment(2005, 1, 2, 14, 30));
  box_->Refill();
  CYVCalendarItem* march = Entry(2008, 3);
  ASSERT_NE(march, nullptr);

  mediadb::test::Record record;
  env_.ReadFromDisk(env_.File("mnt/disk", "D:", "Pictures/b.jpg"), record.get());
  // This is a new record for the same file, so its date is set again: the drop keeps the day and
  // time of the record it is given.
  record->SetDate(Moment(2005, 1, 2, 14, 30));
  CWriteContentInfo writer(FALSE, FALSE);
  box_->DropOnItem(record.get(), march, &writer);
  // Dividing by 1000000 cuts the number after the minutes. Year and month come from the entry, day
  // 02 and 14:30 from the picture.
  EXPECT_EQ(
      mediadb::test::MediaDbTestEnv::IsqlValue("SELECT f.C_MediaCreationTm/1000000 FROM T_Files f JOIN T_Filename n ON "
                                               "f.C_RefFilenameID = n.C_FilenameID WHERE n.C_Filename = 'b.jpg';"),
      "200803021430");

  // A folder is never dated.
  mediadb::test::Record folder;
  env_.ReadFromDisk(env_.File("mnt/disk", "D:", "Pictures/c.jpg"), folder.get());
  folder->SetType(FileTypeFolder);
  box_->DropOnItem(folder.get(), march, &writer);
  // A dated record would carry this flag, so its absence shows that the drop left the folder
  // alone.
  EXPECT_EQ(folder->GetTagFlags() & CContentInfo::HasDate, 0);
}

TEST_F(CalendarListBoxTest, DragCursorNamesTheFirstAcceptedItem) {
  auto make = [this](const std::string& name, DWORD type) {
    mediadb::test::Record record;
    env_.ReadFromDisk(env_.File("mnt/disk", "D:", "Pictures/" + name), record.get());
    // The type is set by hand, so the items count as picture and folder whatever the read from
    // disk found.
    record->SetType(type);
    auto* item = new CYVFileItem(record.get());
    // This reference belongs to the caller, who releases both items at the end of the test.
    item->AddRef();
    return item;
  };
  CYVFileItem* picture = make("a.jpg", FileTypePicture);
  CYVFileItem* folder = make("sub", FileTypeFolder);
  // Tells the list which kind to take; the accepting cases depend on it.
  box_->AddMediaKind(picture->GetFileInfo(TRUE)->GetMediaClass());
  const int pictureIcon = static_cast<int>(picture->GetTypeIconId(FALSE));
  const struct {
    UINT source;
    // A null item is passed over and the search goes on, while a folder ends it even with a
    // picture behind it.
    std::vector<CYVTessoItem*> items;
    int icon;
  } cases[] = {
      {2950, {picture}, pictureIcon},
      {2954, {nullptr, picture}, pictureIcon},
      {2950, {folder, picture}, CCalendarListBox::kNoDropIcon},  // a folder ends the test
      {2955, {picture}, CCalendarListBox::kNoDropIcon},          // not a file list of the main window
  };
  for (const auto& c : cases)
    EXPECT_EQ(box_->DragOverIcon(c.source, c.items.data(), static_cast<int>(c.items.size()), 5, 5), c.icon) << c.source;
  picture->Release();
  folder->Release();
}

// Files dragged in from another program move onto an entry when one of
// them is of a kind the list takes; over empty space, or with no such
// file, the drag is refused and nothing stays highlighted.
TEST_F(CalendarListBoxTest, FilesFromOtherProgramsMoveOntoEntriesOnly) {
  AddPicture("a.jpg", Moment(2008, 3, 7));
  box_->Refill();
  CYVCalendarItem* year = Entry(2008);
  ASSERT_NE(year, nullptr);
  const std::string picture = env_.File("mnt/disk", "D:", "In/new.jpg");
  const std::string song = env_.File("mnt/disk", "D:", "In/new.mp3");
  const std::string other = env_.File("mnt/disk", "D:", "In/notes.unknownkind");
  {
    CFileInfo probe;
    probe.SetPath(picture.c_str());
    ASSERT_TRUE(RefreshFileType(probe));
    // Only the picture's class is added, so the song counts as a kind this list does not take.
    box_->AddMediaKind(probe.GetMediaClass());
  }
  RECT cell{};
  ASSERT_TRUE(box_->GetView()->GetItemRect(year, &cell));
  // The middle of the year's cell, converted to screen coordinates because the drag calls are
  // given screen positions.
  POINT onYear{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
  box_->GetControlWindow()->ClientToScreen(&onYear);
  // Ten pixels above the lower edge of the 400 high list, below its few rows.
  POINT below{150, 390};
  box_->GetControlWindow()->ClientToScreen(&below);

  const struct {
    const char* what;
    std::vector<std::string> names;
    POINT at;
    // The effect the list keeps from entering, judged by the files alone. Moving then adds the
    // place: over empty space the kept effect is still a move, but the answer is none.
    DWORD remembered;
    HRESULT answer;
    DWORD effect;
    bool checkHighlight;  // a refusal of the list's base keeps the base's highlight
  } cases[] = {
      {"a picture over an entry", {picture}, onYear, DROPEFFECT_MOVE, S_OK, DROPEFFECT_MOVE, true},
      {"a picture after other kinds", {other, song, picture}, onYear, DROPEFFECT_MOVE, S_OK, DROPEFFECT_MOVE, true},
      {"a picture over empty space", {picture}, below, DROPEFFECT_MOVE, E_FAIL, DROPEFFECT_NONE, true},
      {"no kind the list takes", {song, other}, onYear, DROPEFFECT_NONE, E_FAIL, DROPEFFECT_NONE, false},
  };
  for (const auto& c : cases) {
    CRvDragDrop::CDroppedFiles names;
    for (const std::string& name : c.names) names.Add(CString(name.c_str()));
    DWORD effect = 99;
    box_->OnDragEnterData(0, &names, &effect);
    EXPECT_EQ(box_->GetDropEffect(), c.remembered) << c.what;
    // 99 is none of the expected effects, so a call that writes nothing is noticed.
    effect = 99;
    EXPECT_EQ(box_->OnDragOverData(0, c.at.x, c.at.y, &effect, &names), c.answer) << c.what;
    EXPECT_EQ(effect, c.effect) << c.what;
    const std::vector<CRV_RVTLCViewItem*> highlighted =
        c.answer == S_OK ? std::vector<CRV_RVTLCViewItem*>{year} : std::vector<CRV_RVTLCViewItem*>{};
    if (c.checkHighlight) {
      EXPECT_EQ(box_->GetView()->DropHighlights(), highlighted) << c.what;
    }
    // Clears the highlight, so that the next case does not start with this one's.
    box_->GetView()->HighlightDropTarget(nullptr);
  }
}

// The menu resources of the main window, as far as the calendar uses them.
class MenuServices : public IFilesListServices {
 public:
  // Registers itself for as long as it lives; the destructor takes the pointer back so that
  // nothing reaches a destroyed object.
  MenuServices() { SetFilesListServices(this); }
  ~MenuServices() override { SetFilesListServices(nullptr); }
  bool LoadMenu(CRV_Menu& menu, UINT resourceId) override {
    // Refused ids are noted as well, so the test can show that no other menu was asked for.
    asked.push_back(resourceId);
    if (resourceId != CCalendarListBox::kContextMenuId) return false;
    if (!menu.GetSafeHmenu()) menu.CreatePopupMenu();
    // Adds a leading separator and a doubled one in the middle, for the list to tidy up.
    menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
    menu.AppendMenu(MF_STRING, CCalendarListBox::kExpandAllCommand, "Expand all");
    menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
    menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
    menu.AppendMenu(MF_STRING, CCalendarListBox::kCollapseAllCommand, "Collapse all");
    return true;
  }
  bool OpenFile(CFileInfo*, bool) override { return false; }
  void ShowRatingPopup(CWnd*, const RECT&, CFileInfo*) override {}
  void RemoveFromThumbnailCaches(const char*) override {}
  void SetFolderPreviewPicture(const char*, CFileInfo*) override {}
  std::vector<UINT> asked;
};

// The calendar's menu is its own part of the main menu, not the file
// list's, with the doubled separators gone.
TEST_F(CalendarListBoxTest, TheContextMenuIsTheCalendarsPartOfTheMainMenu) {
  MenuServices services;
  CRV_Menu menu;
  box_->BuildContextMenu(&menu, nullptr, 0, 0, 0);
  EXPECT_EQ(services.asked, std::vector<UINT>{971});
  ASSERT_NE(menu.GetSafeHmenu(), nullptr);
  // Five entries shrink to three: the leading separator and one of the pair go, which leaves the
  // two commands at positions 0 and 2.
  ASSERT_EQ(menu.GetMenuItemCount(), 3);
  EXPECT_EQ(menu.GetMenuItemID(0), CCalendarListBox::kExpandAllCommand);
  EXPECT_EQ(menu.GetMenuItemID(2), CCalendarListBox::kCollapseAllCommand);
}

}  // namespace
