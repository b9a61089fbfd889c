#pragma once
// What the disc and recorder information dialogs show, and their merges:
// a field still zero (or an empty text) takes the second record's value.

#include "platform/base/WinTypes.h"

struct DiscInfoRecord {
  // 1 CD-ROM, 2 CD-R, 3 CD-RW, 4 DVD-ROM, 5 DVD-R, 6 DVD-RW, 7 DVD-RW
  // preformatted, 8 DVD+R, 9 DVD+RW, 0 anything else.
  int mediaKind = 0;
  // 1 empty, 2 single session, 4 multi session, 0 otherwise.
  int discKind = 0;
  // 1 when the last session is closed.
  int finalizeState = 0;
  LONGLONG capacityBytes = 0;
  int capacitySectors = 0;
  LONGLONG freeBytes = 0;
  int freeSectors = 0;
  BYTE firstTrack = 0;
  BYTE lastTrack = 0;
  BYTE sessions = 0;
};

struct RecorderInfoRecord {
  char vendor[64] = {};
  char product[64] = {};
  char revision[32] = {};
  DWORD cacheSize = 0;
  char driveLetter = 0;
  BYTE hostAdapter = 0;
  BYTE targetId = 0;
  BYTE logicalUnit = 0;
  DWORD capabilities = 0;
};

void MergeDiscInfo(DiscInfoRecord* record, const DiscInfoRecord* second);
void MergeRecorderInfo(RecorderInfoRecord* record, const RecorderInfoRecord* second);
