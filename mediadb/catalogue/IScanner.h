#pragma once
// A walk over the catalogue one level at a time, as listings print it: a
// scanner hands out the results of one level; a group result hands out
// the scanner of its children, a file result none. The caller owns every
// scanner and result it is given and deletes it.

#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class IScannerResult;

class IScanner {
 public:
  virtual ~IScanner() = default;
  // The first result of the level (a fresh start), null when there is none.
  virtual IScannerResult* First() = 0;
  // The next result, null at the end or after an error.
  virtual IScannerResult* Next() = 0;
  // Not used by the listings.
  virtual IScannerResult* Up() { return nullptr; }
};

class IScannerResult {
 public:
  virtual ~IScannerResult() = default;
  // The scanner of the group's children; null for a file.
  virtual IScanner* CreateScanner() = 0;
  // The group's caption or the file's name.
  virtual CString GetText() = 0;
  virtual void* GetContext() { return nullptr; }
};

// What a listing asks of a file it prints.
class IFileResultBase {
 public:
  virtual ~IFileResultBase() = default;
  virtual BOOL GetSize(int64_t* size) = 0;
  virtual BOOL GetPath(CString* path) = 0;
  virtual BOOL GetLastWriteTime(FILETIME* time) = 0;
  virtual BOOL IsOnCdDvd() = 0;
  virtual BOOL IsOnFixedDisk() = 0;
  virtual BOOL IsOnNetwork() = 0;
  virtual BOOL IsOnRemovableDisk() = 0;
};
