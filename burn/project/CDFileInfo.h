#pragma once
// One file of a disc project: the media-file record of what is burned (its
// path is the file actually burned, a copy or the source itself) and the
// folder it gets on the disc, relative to the root, levels separated by
// backslashes; empty means the root.

#include "files/model/CFileInfo.h"
#include "platform/base/CString.h"

struct CDFileInfo {
  explicit CDFileInfo(const CFileInfo& source) : record(source) {}
  CFileInfo record;
  CString discFolder;
  // The name on the disc; empty keeps the burned file's own name.
  CString discName;
  // The entry of the burned list it stands for; -1 for a file that goes
  // along (an edit side file, a play list).
  int listIndex = -1;
};
