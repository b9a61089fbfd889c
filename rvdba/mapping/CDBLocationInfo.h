#pragma once
// Where a path lives, worked out once: the root text, the volume's names and
// serial as the volume manager reports them, and the location kind. A UNC
// path is always a network volume (kind 4, serial 0, no names).

#include <cstdint>
#include <ostream>
#include <string>

namespace rvdba {

class CDBLocationInfo {
 public:
  explicit CDBLocationInfo(const char* path);

  // The clause of this location (see AppendLocationClause).
  void AppendLocationClause(std::ostream& sql) const;

  // "\\server\share" of a UNC path, the network root of a network drive, or "X:".
  std::string rootText;
  std::string volumeName;
  std::string fileSystemName;
  // SQL literals of the names and the serial ('%s' quoted, '%i').
  std::string quotedVolumeName;
  std::string quotedFileSystemName;
  std::string quotedSerial;
  int32_t serial = 0;
  int location = 0;
  // Whether the volume manager knew the volume (always for a UNC path).
  bool valid = false;
};

}  // namespace rvdba
