#pragma once
// The source picture of a folder (kind 5), stored under the folder's own
// entry: its path (relative when it lies inside the folder) in UTF-8 and
// UTF-16, or the empty marker for a folder without one.

#include <string>

#include "thumbs/rvc3/CRVC3EntryFile.h"

class CRVC3ObjectFolderSource : public CRVC3EntryFile {
 public:
  // `folderEntry` is the folder followed by ".".
  CRVC3ObjectFolderSource(const RvOSAL::RvPath& folderEntry, UINT driveType, DWORD serial);

  // 0 when a source inside the folder has no relative path; else the
  // cache's code.
  int Set(const RvOSAL::RvPath& source, uint64_t sourceSize, const FILETIME& time1, const FILETIME& time2);
  int SetEmpty();
  int IsEmptyMarker();
  // The stored path as text; false when there is none.
  bool GetSourceText(std::string& text);

 private:
  int m_version = 2;
};
