// Backup disc labels and the day count of the reminder.
#include "burn/backup/BackupDiscLabel.h"

#include <gtest/gtest.h>

#include <clocale>
#include <set>
#include <string>

#include "app/core/CAppSettingsRecord.h"
#include "burn/backup/BackupSettings.h"

namespace {

// Checks disc labels, the count of whole days and the way of the settings through a record, all
// with fixed dates. Day builds these dates and leaves the fields it is not given at zero. The
// label tests pass MakeBackupDiscLabel a callback that says which names are taken, so no volume is
// needed.
SYSTEMTIME Day(WORD year, WORD month, WORD day, WORD hour = 0) {
  SYSTEMTIME time{};
  time.wYear = year, time.wMonth = month, time.wDay = day, time.wHour = hour;
  return time;
}

TEST(BackupDiscLabel, TheFirstNumberNoVolumeHasIsTaken) {
  struct Case {
    const char* what;
    std::set<std::string> taken;
    SYSTEMTIME day;
    const char* label;
  };
  const Case cases[] = {
      {"first backup of the day", {}, Day(2007, 3, 5), "01RV2007-Mar-05"},
      {"second backup of the day", {"01RV2007-Mar-05"}, Day(2007, 3, 5), "02RV2007-Mar-05"},
      {"a gap is filled", {"01RV2026-Dec-28", "03RV2026-Dec-28"}, Day(2026, 12, 28), "02RV2026-Dec-28"},
      {"another day's labels do not count", {"01RV2007-Mar-04"}, Day(2007, 3, 5), "01RV2007-Mar-05"},
  };
  for (const Case& c : cases) {
    CString label;
    // With 01 and 03 taken, 01 is refused and 02 is the first free number; the count does not go
    // on from the highest.
    MakeBackupDiscLabel(label, c.day, [&](const char* name) { return c.taken.count(name) != 0; });
    EXPECT_STREQ(label.GetString(), c.label) << c.what;
  }
}

TEST(BackupDiscLabel, TheMonthIsEnglishWhateverTheLocale) {
  // Copied into a string, because a later setlocale call may overwrite the text the pointer refers
  // to.
  const std::string previous = std::setlocale(LC_TIME, nullptr);
  // Where no German locale is installed this stays the C locale.
  std::setlocale(LC_TIME, "de_DE.UTF-8");
  CString label;
  MakeBackupDiscLabel(label, Day(2024, 5, 1), [](const char*) { return false; });
  std::setlocale(LC_TIME, previous.c_str());
  EXPECT_STREQ(label.GetString(), "01RV2024-May-01");
}

TEST(BackupSettings, WholeDaysAndTheStoredTimeSurviveTheRecord) {
  struct Case {
    const char* what;
    SYSTEMTIME from, to;
    int days;
  };
  const Case cases[] = {
      {"one second short of a day", Day(2026, 1, 1, 12), [] {
         // Noon to 11:59:59 the next day is 86,399 seconds, one less than a day, and the part day
         // is dropped.
         SYSTEMTIME t = Day(2026, 1, 2, 11);
         t.wMinute = 59, t.wSecond = 59;
         return t;
       }(), 0},
      {"40 days across a year's end", Day(2025, 12, 1), Day(2026, 1, 10), 40},
      {"a later backup time gives 0", Day(2026, 2, 1), Day(2026, 1, 1), 0},
      {"an unreadable stored time counts as now", SYSTEMTIME{}, Day(2026, 1, 1), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(WholeDaysBetween(c.from, c.to), c.days) << c.what;

  CAppSettingsRecord record;
  BackupSettings stored;
  stored.sizeLimit = 250, stored.regTimeInterval = 7, stored.limits = 2, stored.noRemind = 3, stored.firstRemind = 0;
  stored.lastBackup = Day(2026, 11, 18, 9);
  stored.Store(record);
  // A SYSTEMTIME is eight WORDs, 16 bytes.
  EXPECT_EQ(record.GetBinary("Backup", "LastBackup").size(), 16u);
  BackupSettings loaded;
  loaded.Load(record);
  EXPECT_EQ(loaded.sizeLimit, 250);
  EXPECT_EQ(loaded.regTimeInterval, 7);
  EXPECT_EQ(loaded.limits, 2);
  EXPECT_EQ(loaded.noRemind, 3);
  EXPECT_EQ(loaded.firstRemind, 0);
  // A result of 0 also stands for an unreadable or later time, so the year and the hour are
  // checked as well.
  EXPECT_EQ(WholeDaysBetween(stored.lastBackup, loaded.lastBackup), 0);
  EXPECT_EQ(loaded.lastBackup.wYear, 2026);
  EXPECT_EQ(loaded.lastBackup.wHour, 9);
}

}  // namespace
