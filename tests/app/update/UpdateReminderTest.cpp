// When the update reminder comes back, and what it keeps.
#include <gtest/gtest.h>

#include "app/core/CKestruneApp.h"
#include "app/update/UpdateReminder.h"
#include "tests/support/TempDir.h"

namespace {

TEST(UpdateReminder, DueAfterTheIntervalInCalendarDays) {
  lumira::test::TempDir common;
  setenv("LUMIRA_COMMON_DIR", common.path().c_str(), 1);
  {
    CKestruneApp app;
    const ReminderDate checked{28, 1, 2026};
    StoreReminderAnswer(app, false, checked);
    const struct {
      int position;
      ReminderDate today;
      bool instructionFile;
      bool due;
    } cases[] = {
        {0, {30, 1, 2026}, false, true},    // 2 days
        {1, {3, 2, 2026}, false, false},    // 31 - 25 = 6 days < 7
        {1, {4, 2, 2026}, false, true},     // 7 days
        {3, {27, 2, 2026}, false, true},    // 30 days
        {7, {26, 2, 2026}, false, false},   // an unknown position keeps 30 days
        {0, {1, 1, 2027}, true, false},     // a start with an instruction file
    };
    for (const auto& c : cases) {
      StoreReminderInterval(app, c.position);
      EXPECT_EQ(IsUpdateReminderDue(app, c.today, c.instructionFile), c.due)
          << c.position << " " << c.today.day << "." << c.today.month;
    }
    StoreReminderAnswer(app, true, checked);
    EXPECT_FALSE(IsUpdateReminderDue(app, {1, 1, 2030}, false)) << "turned off";
  }
  unsetenv("LUMIRA_COMMON_DIR");
  const struct {
    ReminderDate today, last;
    int days;
  } spans[] = {
      {{1, 3, 2026}, {31, 12, 2025}, 60},   // over a year's end and a short February
      {{1, 3, 2023}, {31, 1, 2023}, 29},    // not yet due after 30 days
      {{2, 3, 2023}, {31, 1, 2023}, 30},    // due
      {{1, 3, 2024}, {31, 1, 2024}, 30},    // a leap year's February
      {{31, 1, 2023}, {31, 1, 2023}, 0},
      {{30, 1, 2023}, {31, 1, 2023}, -1},   // a clock set back
      {{1, 1, 2023}, {0, 0, 0}, kNeverChecked},
      {{1, 1, 2023}, {5, 13, 2022}, kNeverChecked},
  };
  for (const auto& c : spans)
    EXPECT_EQ(DaysSinceLastCheck(c.today, c.last), c.days)
        << c.last.day << "." << c.last.month << "." << c.last.year << " to " << c.today.day << "." << c.today.month;
}

}  // namespace
