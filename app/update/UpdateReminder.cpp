#include "app/update/UpdateReminder.h"

#include "app/core/CKestruneApp.h"

namespace {

constexpr char kSection[] = "Update";

}  // namespace

int ReminderIntervalDays(int position) {
  switch (position) {
    case 0: return 2;
    case 1: return 7;
    case 2: return 14;
    default: return 30;
  }
}

void StoreReminderInterval(CKestruneApp& app, int position) {
  app.WriteSettingInt(kSection, "UpdateInterval", ReminderIntervalDays(position));
}

int DaysSinceLastCheck(const ReminderDate& today, const ReminderDate& last) {
  return (today.year - last.year) * 365 + (today.month - last.month) * 31 + (today.day - last.day);
}

bool IsUpdateReminderDue(CKestruneApp& app, const ReminderDate& today, bool startedWithInstructionFile) {
  if (app.GetSettingInt(kSection, "UpdateNever", 0) != 0 || startedWithInstructionFile) return false;
  const ReminderDate last{app.GetSettingInt(kSection, "LastCheckDay", 0), app.GetSettingInt(kSection, "LastCheckMonth", 0),
                          app.GetSettingInt(kSection, "LastCheckYear", 0)};
  return DaysSinceLastCheck(today, last) >= app.GetSettingInt(kSection, "UpdateInterval", 30);
}

void StoreReminderAnswer(CKestruneApp& app, bool neverAgain, const ReminderDate& today) {
  app.WriteSettingInt(kSection, "UpdateNever", neverAgain ? 1 : 0);
  app.WriteSettingInt(kSection, "LastCheckDay", today.day);
  app.WriteSettingInt(kSection, "LastCheckMonth", today.month);
  app.WriteSettingInt(kSection, "LastCheckYear", today.year);
}
