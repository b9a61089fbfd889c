#pragma once
// One drive letter as the volume manager knows it: what the platform said
// about its root the last time it was validated. Nothing here changes
// until the drive is invalidated.

#include <cstdint>
#include <string>

#include "platform/base/WinTypes.h"

namespace rvdba {

class CDrive {
 public:
  CDrive() = default;
  virtual ~CDrive() = default;

  // Asks the platform about drive `number` (0 = A) unless the drive is valid.
  void Validate(int number);
  void Invalidate();

  bool valid = false;
  std::string root;  // "X:\"
  std::string volumeName;
  std::string fileSystemName;
  UINT driveType = 0;
  uint32_t volumeSerial = 0;
  DWORD maximumComponentLength = 0;
  DWORD fileSystemFlags = 0;
  int location = 0;
  std::string networkRoot;  // "\\server\share\" for kind 4
  bool volumeInformationRead = false;
};

// The location kind of a drive type: fixed 1, removable 2, CD-ROM 3, remote 4, else 0.
int LocationOfDriveType(UINT driveType);
// "X:\" for drive numbers 0 to 25, "" otherwise.
std::string DriveRoot(int number);

}  // namespace rvdba
