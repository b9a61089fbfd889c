#pragma once
// A marked region of an MP3 or WMA file, shown as an entry of its own, on
// its way to a file of its own: a copy of the region's record and the path
// of the file to create.

#include "files/model/CFileInfo.h"
#include "platform/base/CString.h"

class CRegionOperation : public CFileInfo {
 public:
  // A folder path as `target` gets a name from the region's title and
  // artist (else its display name) and the container's extension.
  CRegionOperation(const CFileInfo& record, const char* target);

  const CString& GetTarget() const { return m_target; }
  CString& Target() { return m_target; }

 private:
  CString m_target;
};

// What to do with an existing target: 0 write over it, 1 write over this and
// every later one, 2 write under the new name now in `target`, 3 stop.
int ConfirmOverwrite(CString& target, BOOL several);
