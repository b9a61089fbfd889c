#pragma once
// Recording a burned backup disc in the media database: each copy on the
// disc becomes a row marked as backup copy (file and folder flag 1) of its
// source file, which gets a backup time. Rows are committed in batches of
// 20; a failed commit writes its batch again, at most four times in a row,
// and then the recording stops with what was committed before. The
// reminder starts counting again only once every row is committed.

#include <functional>

#include "platform/base/CString.h"

class IBurnFilesIface;

struct BackupRecordOutcome {
  bool complete = false;  // every row written and committed, every entry on the disc
  int committed = 0;      // rows committed
  int missing = 0;        // entries without a source record
  int notOnDisc = 0;      // entries without a disc name: left out of the burn
  CString error;          // why it stopped or what failed
};

// The batch rule over `count` rows: writeRow (i) writes row i (false when
// that row cannot be written, which is counted and skipped), commit makes
// the rows so far durable. progress (0 to 100) may be empty.
BackupRecordOutcome RunBackupRecordBatches(int count, const std::function<bool(int)>& writeRow,
                                           const std::function<bool()>& commit,
                                           const std::function<void(int)>& progress);

// The copies of one burned list (entry texts hold the names on the disc;
// an entry without one was not burned and gets no row). With
// `resetReminder` (the last disc of a backup, all of whose discs were
// recorded whole) a complete recording sets "NoRemind" := 0 and
// "LastBackup" := now in the program's settings. A disc that is no mounted
// volume (an image file) is recorded as an optical volume named `discLabel`.
BackupRecordOutcome RecordBurnedBackup(IBurnFilesIface& list, const std::function<void(int)>& progress,
                                       const char* discLabel = nullptr, bool resetReminder = true);
