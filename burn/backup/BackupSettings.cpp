/*
 * Moves the reminder settings between a BackupSettings value and the application's settings
 * record, and counts whole days between two times. LoadProgram and StoreProgram hold the same
 * process-wide lock for the length of one load or one store, so neither sees the other's work half
 * done. Load and Store themselves take no lock.
 */
#include "burn/backup/BackupSettings.h"

#include <mutex>

#include "app/core/CAppSettingsRecord.h"
#include "app/core/CKestruneApp.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CWinApp.h"

namespace {

constexpr const char* kSection = "Backup";

std::mutex& ProgramLock() {
  // A function-local static is constructed on first use, and the language makes that safe when two
  // threads arrive together.
  static std::mutex lock;
  return lock;
}

// 100-nanosecond ticks; false for a time the calendar cannot hold.
bool Ticks(const SYSTEMTIME& time, ULONGLONG& ticks) {
  FILETIME file{};
  if (!SystemTimeToFileTime(&time, &file)) return false;
  // The high half is widened before the shift, since shifting a 32-bit value by 32 bits is
  // undefined.
  ticks = (static_cast<ULONGLONG>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
  return true;
}

}  // namespace

void BackupSettings::Load(const CAppSettingsRecord& record) {
  sizeLimit = record.GetInt(kSection, "SizeLimit");
  regTimeInterval = record.GetInt(kSection, "RegTimeInterval");
  limits = record.GetInt(kSection, "Limits");
  noRemind = record.GetInt(kSection, "NoRemind");
  firstRemind = record.GetInt(kSection, "FirstRemind");
  lastBackup = CAppSettingsRecord::SystemTimeFromBytes(record.GetBinary(kSection, "LastBackup"));
}

void BackupSettings::Store(CAppSettingsRecord& record) const {
  record.SetInt(kSection, "SizeLimit", sizeLimit);
  record.SetInt(kSection, "RegTimeInterval", regTimeInterval);
  record.SetInt(kSection, "Limits", limits);
  record.SetInt(kSection, "NoRemind", noRemind);
  record.SetInt(kSection, "FirstRemind", firstRemind);
  record.SetBinary(kSection, "LastBackup", CAppSettingsRecord::SystemTimeBytes(lastBackup));
}

CAppSettingsRecord* BackupSettings::ProgramRecord() {
  // The cast gives null both without an application object and for one of another class; loading
  // then keeps the defaults and storing does nothing.
  CKestruneApp* app = dynamic_cast<CKestruneApp*>(AfxGetApp());
  return app ? &app->GetSettingsRecord() : nullptr;
}

BackupSettings BackupSettings::LoadProgram() {
  BackupSettings settings;
  std::lock_guard lock(ProgramLock());
  if (CAppSettingsRecord* record = ProgramRecord()) settings.Load(*record);
  return settings;
}

void BackupSettings::StoreProgram(const BackupSettings& settings) {
  std::lock_guard lock(ProgramLock());
  if (CAppSettingsRecord* record = ProgramRecord()) settings.Store(*record);
}

int WholeDaysBetween(const SYSTEMTIME& from, const SYSTEMTIME& to) {
  ULONGLONG start = 0, end = 0;
  // A stored time the calendar cannot hold reads as "just now".
  if (!Ticks(from, start) || !Ticks(to, end) || end <= start) return 0;
  constexpr ULONGLONG kTicksPerDay = 86400ULL * 10000000ULL;
  // Integer division drops the started day: 47 hours give 1, 23 hours give 0.
  return static_cast<int>((end - start) / kTicksPerDay);
}
