#pragma once
// When the update reminder is due and how its interval is kept. The
// reminder dialog itself stands on the program's dialog base; these are the
// decisions around it.

class CKestruneApp;

struct ReminderDate {
  int day = 0;
  int month = 0;
  int year = 0;
};

// The reminder intervals of the list, in days, by list position; any other
// position keeps 30 days.
int ReminderIntervalDays(int position);
// Writes "Update"/"UpdateInterval" for the list position.
void StoreReminderInterval(CKestruneApp& app, int position);
// Days since the stored check by the calendar; kNeverChecked when no check
// was stored.
inline constexpr int kNeverChecked = 1 << 30;
int DaysSinceLastCheck(const ReminderDate& today, const ReminderDate& last);
// Whether the reminder shows today: not turned off ("UpdateNever"), not a
// start with an instruction file, and at least "UpdateInterval" days since
// the last check.
bool IsUpdateReminderDue(CKestruneApp& app, const ReminderDate& today, bool startedWithInstructionFile);
// After the reminder: stores the check box and today as the last check.
void StoreReminderAnswer(CKestruneApp& app, bool neverAgain, const ReminderDate& today);
