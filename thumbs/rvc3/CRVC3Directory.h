#pragma once
// The cache entries of one folder in one kind, handed out one by one by
// rebinding a target object, in ascending order of their objects' offsets.

#include "thumbs/rvc3/CRVC3EntryBase.h"

class CRVC3Directory : public CRVC3EntryBase {
 public:
  CRVC3Directory(const RvOSAL::RvPath& folder, int kind, UINT driveType, DWORD serial);

  // 0 without a pair; else the pair's code (8 when the folder has no entry).
  int BeginEnumeration();
  // 1 with `target` rebound to the next entry, 8 at the end.
  int Next(CRVC3EntryBase& target);
  int RemoveMissingEntries();
  int SetDisabled(bool disabled);
};
