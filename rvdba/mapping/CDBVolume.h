#pragma once
// One row of T_Volume as it was read; only the drive getters look at the
// machine as it is now.

#include <string>

#include "rvdba/mapping/CDBVolumeBase.h"
#include "rvdba/mapping/IRVDBVolume.h"

namespace rvdba {

namespace fb {
class FbStatement;
}

class CDBVolume : public CDBVolumeBase<IRVDBVolume> {
 public:
  // Reads the fetched row C_Drive, C_VolumeName, C_VolumeSerial,
  // C_FilesystemName, C_Location, C_VolumeID; throws on a null in the first five.
  explicit CDBVolume(const fb::FbStatement& row);

  static constexpr const char* kSelect =
      "SELECT C_Drive,C_VolumeName,C_VolumeSerial,C_FilesystemName,C_Location,C_VolumeID FROM T_Volume WHERE";

 private:
  void Init(const fb::FbStatement& row);
};

}  // namespace rvdba
