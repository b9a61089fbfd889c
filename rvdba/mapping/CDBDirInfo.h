#pragma once
// A path's location and its folder text below the volume root: a leading
// and a trailing backslash (\Photos\2005\), the file name removed when the
// path names a file, a single backslash for the root.

#include <string>

#include "rvdba/mapping/CDBLocationInfo.h"

namespace rvdba {

class CDBDirInfo : public CDBLocationInfo {
 public:
  CDBDirInfo(const char* path, bool pathNamesFile);

  std::string folderText;
  std::string quotedFolder;
};

// The folder text of `path`, which names a file when `pathNamesFile`.
std::string FolderTextOf(const char* path, bool pathNamesFile);

}  // namespace rvdba
