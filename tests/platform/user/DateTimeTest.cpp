/*
 * Drives a month calendar and a date picker with messages and injected input and checks the dates
 * they report. The fixture gives the controls a parent window and hooks the shared recorder, so
 * that a WM_NOTIFY reaching that parent is reduced to a code and a date and appended to a list. A
 * test injects a key, text or click, pumps the queue, then compares the list or asks the control
 * for its value. Messages sent straight to a control need no pump.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "UserTestSupport.h"
#include "platform/user/CommonControls.h"
#include "platform/user/InputInjection.h"
#include "platform/user/User.h"

namespace {

using lumira::test::MakeWindow;
using lumira::test::TheRecorder;

// Does no checking, so tests can also build impossible dates such as 29 February 2023. The weekday
// and time fields stay zero.
SYSTEMTIME Date(int year, int month, int day) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  return t;
}

// Equality covers the code and the whole date, so comparing two vectors of these also checks the
// order and number of notifications.
struct Noted {
  UINT code;
  int year, month, day;
  bool operator==(const Noted& o) const {
    return code == o.code && year == o.year && month == o.month && day == o.day;
  }
};

class DateTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pins the field order, so that the first key press in a picker test changes the month
    // whatever locale the machine has.
    setenv("LC_TIME", "C", 1);  // month, day, year
    TheRecorder() = lumira::test::Recorder{};
    parent_ = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
    TheRecorder().handler = [this](HWND window, UINT message, WPARAM, LPARAM lParam, LRESULT&) {
      if (window != parent_ || message != WM_NOTIFY) return false;
      // Notification structures begin with an NMHDR, so the code can be read first and then
      // decides which larger structure lParam points to.
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      Noted n{header->code, 0, 0, 0};
      if (header->code == DTN_DATETIMECHANGE) {
        const auto& st = reinterpret_cast<const NMDATETIMECHANGE*>(lParam)->st;
        n = {header->code, st.wYear, st.wMonth, st.wDay};
      } else if (header->code == MCN_SELCHANGE || header->code == MCN_SELECT) {
        const auto& st = reinterpret_cast<const NMSELCHANGE*>(lParam)->stSelStart;
        n = {header->code, st.wYear, st.wMonth, st.wDay};
      }
      // Codes without a date here, such as DTN_DROPDOWN, are kept with zeros: {DTN_DROPDOWN, 0, 0,
      // 0}.
      noted_.push_back(n);
      return true;
    };
  }
  void TearDown() override {
    // Destroys the child controls too, which is why the tests leave theirs behind.
    DestroyWindow(parent_);
    lumira::test::Pump();
    unsetenv("LC_TIME");
  }
  // Pumps after the release, so the notifications the key causes are already in noted_ when this
  // returns.
  static void Press(int key) {
    lumira::user::InjectKey(key, true);
    lumira::user::InjectKey(key, false);
    lumira::test::Pump();
  }
  static SYSTEMTIME Get(HWND picker) {
    SYSTEMTIME t{};
    EXPECT_EQ(SendMessage(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t)), GDT_VALID);
    return t;
  }
  HWND parent_ = nullptr;
  // In order of arrival; tests clear it between steps to compare just the next one.
  std::vector<Noted> noted_;
};

TEST_F(DateTimeTest, MonthCalendarChoosesDaysAndTellsOnlyTheUsersChoices) {
  HWND calendar = CreateWindowEx(0, MONTHCAL_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 210, 160, parent_,
                                 reinterpret_cast<HMENU>(2), nullptr, nullptr);
  SYSTEMTIME leap = Date(2024, 2, 29);
  EXPECT_TRUE(SendMessage(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&leap)));
  SYSTEMTIME bad = Date(2023, 2, 29);
  // A refused date must leave the selection alone: the 29 read back below is still that of 2024.
  EXPECT_FALSE(SendMessage(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&bad)));
  SYSTEMTIME got{};
  SendMessage(calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&got));
  EXPECT_EQ(got.wDay, 29);
  EXPECT_EQ(got.wDayOfWeek, 4) << "29 February 2024 was a Thursday";
  EXPECT_TRUE(noted_.empty());

  SetFocus(calendar);
  // Steps from 29 February over the month's end to 1 March. One key press gives both
  // notifications, the change before the choice.
  Press(VK_RIGHT);
  EXPECT_EQ(noted_, (std::vector<Noted>{{MCN_SELCHANGE, 2024, 3, 1}, {MCN_SELECT, 2024, 3, 1}}));
  // 1 March 2024 was a Friday: in the grid (Sunday first, a row of title and of day
  // names above) the 8th is the Friday of the second week.
  noted_.clear();
  const int cellWidth = 210 / 7, cellHeight = 160 / 8;
  // Cells are 30 by 20 pixels, so this is (165, 70): the middle of column 5, Friday, in the fourth
  // row. Parent and calendar both sit at 0, 0, so client and screen coordinates agree.
  const POINT eighth{5 * cellWidth + cellWidth / 2, (2 + 1) * cellHeight + cellHeight / 2};
  lumira::user::InjectMouseButton(lumira::user::MouseButton::Left, true, eighth);
  lumira::user::InjectMouseButton(lumira::user::MouseButton::Left, false, eighth);
  lumira::test::Pump();
  EXPECT_EQ(noted_, (std::vector<Noted>{{MCN_SELCHANGE, 2024, 3, 8}, {MCN_SELECT, 2024, 3, 8}}));
}

TEST_F(DateTimeTest, FieldsFollowTheLocaleAndChangeByKeysAndDigits) {
  HWND picker = CreateWindowEx(0, DATETIMEPICK_CLASS, "", WS_CHILD | WS_VISIBLE, 10, 10, 150, 22, parent_,
                               reinterpret_cast<HMENU>(3), nullptr, nullptr);
  SYSTEMTIME start = Date(2024, 1, 31);
  EXPECT_TRUE(SendMessage(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&start)));
  EXPECT_TRUE(noted_.empty()) << "setting the time tells nobody";
  SYSTEMTIME invalid = Date(2024, 13, 1);
  EXPECT_FALSE(SendMessage(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&invalid)));
  SetFocus(picker);
  // 31 January plus one month would be 31 February, so the day is cut to 29, the last in 2024.
  Press(VK_UP);  // the month comes first here
  EXPECT_EQ(noted_.back(), (Noted{DTN_DATETIMECHANGE, 2024, 2, 29})) << "the day stays inside February";
  Press(VK_RIGHT);
  // Two digits fill the day field and move on by themselves, so the next digits land in the year
  // without another VK_RIGHT.
  lumira::user::InjectText("15");
  lumira::test::Pump();
  EXPECT_EQ(Get(picker).wDay, 15);
  lumira::user::InjectText("2031");
  lumira::test::Pump();
  EXPECT_EQ(Get(picker).wYear, 2031) << "the typed day moved on to the year";
  Press(VK_DOWN);
  // Looks at the last notification alone, so it does not matter how many the typed digits caused.
  EXPECT_EQ(noted_.back(), (Noted{DTN_DATETIMECHANGE, 2030, 2, 15}));
}

TEST_F(DateTimeTest, UpDownStepsAndTheDropArrowOpensACalendar) {
  HWND spun = CreateWindowEx(0, DATETIMEPICK_CLASS, "", WS_CHILD | WS_VISIBLE | DTS_UPDOWN, 10, 10, 150, 22, parent_,
                             reinterpret_cast<HMENU>(3), nullptr, nullptr);
  HWND spin = GetWindow(spun, GW_CHILD);
  ASSERT_NE(spin, nullptr);
  char name[32];
  GetClassName(spin, name, sizeof name);
  EXPECT_STREQ(name, UPDOWN_CLASS) << "the up-down is the first child";
  SYSTEMTIME start = Date(2024, 12, 31);
  SendMessage(spun, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&start));
  SendMessage(spin, WM_KEYDOWN, VK_UP, 0);
  // December steps up to January.
  EXPECT_EQ(Get(spun).wMonth, 1) << "the month wraps";
  // The next picker takes the same rectangle and id, so this one must be gone before the click.
  DestroyWindow(spun);

  HWND picker = CreateWindowEx(0, DATETIMEPICK_CLASS, "", WS_CHILD | WS_VISIBLE, 10, 10, 150, 22, parent_,
                               reinterpret_cast<HMENU>(3), nullptr, nullptr);
  SendMessage(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&start));
  RECT r;
  GetWindowRect(picker, &r);
  // Half a scroll bar's width in from the right edge, at mid height, in screen coordinates as the
  // injected click needs.
  const POINT arrow{r.right - GetSystemMetrics(SM_CXVSCROLL) / 2, (r.top + r.bottom) / 2};
  lumira::user::InjectMouseButton(lumira::user::MouseButton::Left, true, arrow);
  lumira::user::InjectMouseButton(lumira::user::MouseButton::Left, false, arrow);
  lumira::test::Pump();
  HWND calendar = reinterpret_cast<HWND>(SendMessage(picker, DTM_GETMONTHCAL, 0, 0));
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(noted_.back().code, DTN_DROPDOWN);
  noted_.clear();
  SendMessage(calendar, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(SendMessage(picker, DTM_GETMONTHCAL, 0, 0), 0) << "choosing a day closes it";
  // The step from 31 December 2024 crosses into 2025. The close is told before the new date.
  EXPECT_EQ(noted_, (std::vector<Noted>{{DTN_CLOSEUP, 0, 0, 0}, {DTN_DATETIMECHANGE, 2025, 1, 1}}));
}

}  // namespace
