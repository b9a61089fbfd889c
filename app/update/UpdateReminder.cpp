/*
 * Decides when the reminder is due and keeps its state in the "Update" section of the settings.
 * StoreReminderInterval and StoreReminderAnswer write the values that IsUpdateReminderDue reads
 * back at a later start. Storing today's date restarts the waiting time.
 */
#include "app/update/UpdateReminder.h"

#include "app/core/CKestruneApp.h"
#include "platform/kernel/TimeFunctions.h"

namespace {

constexpr char kSection[] = "Update";

}  // namespace

int ReminderIntervalDays(int position) {
  switch (position) {
    case 0: return 2;
    case 1: return 7;
    case 2: return 14;
    // Position 3 lands here, and so does -1, the index of a list without a selection.
    default: return 30;
  }
}

void StoreReminderInterval(CKestruneApp& app, int position) {
  app.WriteSettingInt(kSection, "UpdateInterval", ReminderIntervalDays(position));
}

namespace {

using platform::DaysFromCivil;

// A range test only: 31 February passes. Its main use is to catch the zeros that stand for missing
// settings.
bool IsDate(const ReminderDate& date) {
  return date.year > 0 && date.year < 100000 && date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31;
}

}  // namespace

int DaysSinceLastCheck(const ReminderDate& today, const ReminderDate& last) {
  // A check never stored (or a stored date that is none) lies long ago.
  if (!IsDate(last)) return kNeverChecked;
  // Without a usable current date no time counts as passed, so a positive interval keeps the
  // reminder quiet.
  if (!IsDate(today)) return 0;
  // Counting whole calendar days makes month ends come out right: from 30 January to 2 February is
  // 3. A stored date in the future gives a negative number, which is not due for a positive
  // interval.
  const long long days = DaysFromCivil(today.year, static_cast<unsigned>(today.month), static_cast<unsigned>(today.day)) -
                         DaysFromCivil(last.year, static_cast<unsigned>(last.month), static_cast<unsigned>(last.day));
  return days > kNeverChecked ? kNeverChecked : (days < -kNeverChecked ? -kNeverChecked : static_cast<int>(days));
}

bool IsUpdateReminderDue(CKestruneApp& app, const ReminderDate& today, bool startedWithInstructionFile) {
  if (app.GetSettingInt(kSection, "UpdateNever", 0) != 0 || startedWithInstructionFile) return false;
  const ReminderDate last{app.GetSettingInt(kSection, "LastCheckDay", 0), app.GetSettingInt(kSection, "LastCheckMonth", 0),
                          app.GetSettingInt(kSection, "LastCheckYear", 0)};
  // The day that completes the interval counts: with 7 days stored, a check 7 days ago is due and
  // one 6 days ago is not.
  return DaysSinceLastCheck(today, last) >= app.GetSettingInt(kSection, "UpdateInterval", 30);
}

void StoreReminderAnswer(CKestruneApp& app, bool neverAgain, const ReminderDate& today) {
  app.WriteSettingInt(kSection, "UpdateNever", neverAgain ? 1 : 0);
  app.WriteSettingInt(kSection, "LastCheckDay", today.day);
  app.WriteSettingInt(kSection, "LastCheckMonth", today.month);
  app.WriteSettingInt(kSection, "LastCheckYear", today.year);
}
