// The folder-date calendar over a folder row and list given by the test:
// it starts on the folder's local day, changes only the day, stores before
// regrouping, and Escape changes nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/columnedit/CCEOnFolderDate.h"
#include "platform/display/Display.h"
#include "platform/kernel/Time.h"
#include "platform/user/CommonControls.h"
#include "tests/browser/columnedit/ColumnEditTestSupport.h"

namespace column_edit_test {
namespace {

// Seconds and milliseconds stay 0, so a text down to the minute describes the whole value.
SYSTEMTIME Local(int year, int month, int day, int hour, int minute) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year), t.wMonth = static_cast<WORD>(month), t.wDay = static_cast<WORD>(day);
  t.wHour = static_cast<WORD>(hour), t.wMinute = static_cast<WORD>(minute);
  return t;
}

// LocalText converts back the other way, so the expected texts do not depend on the time zone of
// the machine.
FILETIME Utc(const SYSTEMTIME& local) {
  FILETIME l{}, u{};
  SystemTimeToFileTime(&local, &l);
  LocalFileTimeToFileTime(&l, &u);
  return u;
}

// Numbers are not padded: 2 January 2020 reads 2020-1-2.
std::string LocalText(const FILETIME& utc) {
  FILETIME l{};
  SYSTEMTIME t{};
  FileTimeToLocalFileTime(&utc, &l);
  FileTimeToSystemTime(&l, &t);
  return std::to_string(t.wYear) + "-" + std::to_string(t.wMonth) + "-" + std::to_string(t.wDay) + " " +
         std::to_string(t.wHour) + ":" + std::to_string(t.wMinute);
}

class FolderRow : public IFolderDateItem {
 public:
  // Counts only and never deletes, as the row is a member of the fixture. The count starts at 1
  // for the fixture, so 1 after the editor has closed means that it released whatever it took.
  LONG AddRef() override { return ++refs; }
  LONG Release() override { return --refs; }
  BOOL GetFolderDate(FILETIME& utc) override {
    utc = date;
    return TRUE;
  }
  BOOL StoreFolderDate(const FILETIME& utc) override {
    // A refusal changes neither the date nor the count of stores.
    if (!storable) return FALSE;
    date = utc;
    ++stores;
    return TRUE;
  }
  LONG refs = 1;
  FILETIME date = Utc(Local(2019, 6, 15, 10, 30));
  bool storable = true;
  int stores = 0;
};

class FolderList : public IFolderDateList {
 public:
  ULONG AddRef() override { return static_cast<ULONG>(++refs); }
  ULONG Release() override { return static_cast<ULONG>(--refs); }
  // Keeps the bare pointer for comparison and takes no reference, so the row's count shows the
  // editor's references alone.
  void RegroupItem(IFolderDateItem* item) override { regrouped.push_back(item); }
  LONG refs = 1;
  std::vector<IFolderDateItem*> regrouped;
};

class FolderDateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lumira::display::StartDisplay(lumira::display::DisplayKind::Headless);
    window = std::make_unique<ListWindow>();
  }
  void TearDown() override {
    // Closes a remaining editor while row and list, whose addresses it was given, still exist.
    window.reset();
    lumira::display::StopDisplay();
  }
  CCEOnFolderDate* Open() {
    auto* editor = new CCEOnFolderDate(&row, kCell, &list, window.get());
    EXPECT_TRUE(editor->Open());
    return editor;
  }
  HWND Calendar(CCEOnFolderDate* editor) { return ::GetDlgItem(editor->m_hWnd, CColumnEditDlg::kCalendarId); }

  FolderRow row;
  FolderList list;
  std::unique_ptr<ListWindow> window;
};

// The folder starts at 2019-6-15 10:30 and the calendar is set to 2020-1-2 0:00. The stored result
// is 2020-1-2 10:30: the day from the calendar, the time from the folder.
TEST_F(FolderDateTest, TheChosenDayReplacesTheDateKeepingItsTimeThenTheFolderRegroups) {
  CCEOnFolderDate* editor = Open();
  SYSTEMTIME shown{};
  ::SendMessage(Calendar(editor), MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&shown));
  EXPECT_EQ(std::to_string(shown.wYear) + "-" + std::to_string(shown.wMonth) + "-" + std::to_string(shown.wDay),
            "2019-6-15");
  SYSTEMTIME day = Local(2020, 1, 2, 0, 0);
  ::SendMessage(Calendar(editor), MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&day));
  PressEnter(editor);
  EXPECT_EQ(LocalText(row.date), "2020-1-2 10:30");
  EXPECT_EQ(row.stores, 1);
  EXPECT_EQ(list.regrouped, std::vector<IFolderDateItem*>{&row});
  EXPECT_EQ(row.refs, 1) << "the editor let go of the row";
  EXPECT_EQ(list.refs, 1) << "and of the list";
}

// Neither half may store or regroup, so `stores` and `regrouped` are checked once at the end for
// both.
TEST_F(FolderDateTest, EscapeOrAFailedStoreLeavesTheFolderWhereItIs) {
  CCEOnFolderDate* editor = Open();
  SYSTEMTIME day = Local(2020, 1, 2, 0, 0);
  ::SendMessage(Calendar(editor), MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&day));
  PressEscape(editor);
  EXPECT_EQ(LocalText(row.date), "2019-6-15 10:30");

  // The first half left the row unchanged, so the second editor starts from the same date.
  row.storable = false;
  editor = Open();
  ::SendMessage(Calendar(editor), MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&day));
  PressEnter(editor);
  EXPECT_EQ(row.stores, 0);
  EXPECT_TRUE(list.regrouped.empty()) << "nothing moves when the row did not take the date";
}

}  // namespace
}  // namespace column_edit_test
