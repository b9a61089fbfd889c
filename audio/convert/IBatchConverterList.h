#pragma once
// The play list a batch run reads and saves again, as the converter (which
// stands below the play-list model) sees it: its entries, its file name,
// and an album file written for the new files.

#include "files/arrays/IBurnFilesIface.h"
#include "platform/base/CString.h"

class CFileInfoArray;

class IBatchConverterList : public IBurnFilesIface {
 public:
  // The list's own file name with its extension; empty for a list never
  // saved.
  virtual CString GetListFileName() = 0;
  // Saves a copy of the list whose entry i is `records` i as an album file
  // at `path`; `announce`: the listeners hear of it. FALSE when not saved.
  virtual BOOL SaveResultAlbum(const CFileInfoArray& records, const char* path, BOOL announce) = 0;
};
