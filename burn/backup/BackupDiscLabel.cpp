/*
 * Builds a disc label from a running number and a date, counting up until the callback reports a
 * name as free.
 */
#include "burn/backup/BackupDiscLabel.h"

#include <cstdio>

#include "platform/kernel/Time.h"
#include "rvdba/backup/RVDBBackup.h"

namespace {

// Beyond this the database answers "taken" for every name; the last one
// tried is used rather than looping on.
constexpr int kMostLabelsADay = 9999;

}  // namespace

void MakeBackupDiscLabel(CString& label, const SYSTEMTIME& day, const std::function<bool(const char*)>& taken) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The range check keeps a month of 0 or above 12 from indexing outside the table.
  const char* month = day.wMonth >= 1 && day.wMonth <= 12 ? kMonths[day.wMonth - 1] : "Jan";
  char date[32];
  std::snprintf(date, sizeof date, "%04u-%s-%02u", static_cast<unsigned>(day.wYear), month,
                static_cast<unsigned>(day.wDay));
  for (int n = 1; n <= kMostLabelsADay; ++n) {
    // If numbers 01 and 02 of a day are taken, the third pass returns 03. The width is only a
    // minimum, so 100 is written with three digits.
    label.Format("%02iRV%s", n, date);
    if (!taken || !taken(label.GetString())) return;
  }
}

void MakeBackupDiscLabel(CString& label) {
  SYSTEMTIME today{};
  GetLocalTime(&today);
  MakeBackupDiscLabel(label, today, [](const char* name) { return rvdba::RVDBAVolumenameExists(name) != 0; });
}
