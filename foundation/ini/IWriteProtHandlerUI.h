#pragma once
// The questions that making files writable asks the user. Each answer may
// set "to all" flags that the handler keeps for the rest of its batch.

#include "platform/base/WinTypes.h"

class IWriteProtHandlerUI {
 public:
  // Drive root ("D:\") on a write-protected volume; true: try again.
  virtual bool LiftVolumeProtection(LPCSTR driveRoot, BOOL batch, BOOL& skipAll, BOOL& cancelled) = 0;
  // No right to write the path; true: try again.
  virtual bool FolderRights(LPCSTR path, BOOL batch, BOOL& skipAll, BOOL& cancelled) = 0;
  // A read-only file; true: go on and clear the attribute.
  virtual bool ReadOnlyAttribute(LPCSTR path, BOOL batch, BOOL& noToAll, BOOL& yesToAll, BOOL& cancelled) = 0;
  // A system file; true: go on and clear the attribute.
  virtual bool SystemAttribute(LPCSTR path, BOOL batch, BOOL& noToAll, BOOL& yesToAll, BOOL& cancelled) = 0;
  virtual ~IWriteProtHandlerUI() = default;
};
