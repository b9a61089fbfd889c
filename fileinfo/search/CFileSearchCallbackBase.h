#pragma once
// What a file search reports to its owner: progress (the answer decides
// whether the search goes on) and each matching entry.

#include "platform/files/FileApi.h"

class CFileSearchCallbackBase {
 public:
  virtual ~CFileSearchCallbackBase() = default;
  // Nonzero lets the search go on.
  virtual int OnProgress(const char* path, int percent) = 0;
  // A folder's path ends in a backslash. The answer is not looked at.
  virtual int OnFound(const char* path, const WIN32_FIND_DATA& data) = 0;
  // False when the owner looks only at the path: the data then holds the
  // name and the folder flag, and the search reads an entry's size and
  // times only for its time and size tests, sparing a look at each find.
  virtual bool NeedsRecords() const { return true; }
};
