#pragma once
// A place a browser list can be moved to again: which list it belongs to,
// the text the history shows, and what the list needs to go there. Entries
// are reference-counted; the count starts at 0 and the creator takes the
// first reference.

#include "platform/base/WinTypes.h"

class CBrowseFileInfo {
 public:
  CBrowseFileInfo() = default;
  CBrowseFileInfo(const CBrowseFileInfo&) = delete;
  CBrowseFileInfo& operator=(const CBrowseFileInfo&) = delete;

  virtual LONG AddRef() = 0;
  // Deletes the entry when the count reaches 0.
  virtual LONG Release() = 0;
  virtual int GetListId() = 0;
  virtual const char* GetDisplayText() = 0;
  // Same list and the same display text, ignoring case.
  virtual BOOL IsSame(CBrowseFileInfo* other);

 protected:
  virtual ~CBrowseFileInfo() = default;
};
