#pragma once
// The reminder's settings, section "Backup" of the application's settings
// record: loaded with the other settings at start and written back at the
// end of the run. "LastBackup" is a 16-byte UTC SYSTEMTIME.

#include "platform/base/WinTypes.h"

class CAppSettingsRecord;

struct BackupSettings {
  int sizeLimit = 600;        // megabytes waiting; 0 switches the rule off
  int regTimeInterval = 30;   // days since the last backup; 0 switches it off
  int limits = 0;             // 0 new or changed, 1 never backed up, 2 from a camera
  int noRemind = 14;          // no reminder before this many days
  int firstRemind = 1;        // the first due reminder runs the wizard first
  SYSTEMTIME lastBackup{};

  bool RemindingOff() const { return regTimeInterval <= 0 && sizeLimit <= 0; }

  void Load(const CAppSettingsRecord& record);
  void Store(CAppSettingsRecord& record) const;
  // The running program's record; null without one.
  static CAppSettingsRecord* ProgramRecord();
  // The program's values, read and written under one lock, since the
  // reminder is prepared on the delayed start-up thread; the defaults
  // without a program.
  static BackupSettings LoadProgram();
  static void StoreProgram(const BackupSettings& settings);
};

// Whole days from `from` to `to` (both UTC), rounded down; 0 when `to` is
// earlier.
int WholeDaysBetween(const SYSTEMTIME& from, const SYSTEMTIME& to);
