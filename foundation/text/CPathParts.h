#pragma once
// A path and its four parts in fixed buffers, as the file functions that
// take a drive, folder, title and extension separately expect them.

#include "platform/base/CString.h"

class CPathParts {
 public:
  static constexpr int kDriveSize = 3;
  static constexpr int kPartSize = 256;

  CPathParts();
  explicit CPathParts(LPCSTR path);
  CPathParts(const CPathParts& other) = default;
  CPathParts& operator=(const CPathParts& other);

  void Clear();
  // Fills the parts from the path. A result with a title but no extension
  // is a folder: the path gets a trailing backslash and is split again, so
  // "C:\Photos\2008" gives the folder "\Photos\2008\" and no title.
  void Split();

  CString m_path;
  char m_drive[kDriveSize];
  char m_folder[kPartSize];
  char m_title[kPartSize];
  char m_extension[kPartSize];
};
