/*
 * Reads a drive's type, volume data and, for remote drives, network name from the platform and
 * caches them in the object. Validate fills the fields and sets valid, which makes later calls
 * return at once until Invalidate clears it.
 */
#include "rvdba/mapping/CDrive.h"

#include <vector>

#include "platform/base/WinError.h"
#include "platform/files/ShellPath.h"
#include "platform/files/Volumes.h"
#include "rvdba/frame/CRVDBTrace.h"

namespace rvdba {

namespace {

constexpr DWORD kDriveNameBuffer = 256;
constexpr DWORD kUniversalNameBuffer = 1000;

}  // namespace

int LocationOfDriveType(UINT driveType) {
  switch (driveType) {
    case DRIVE_FIXED:
      return 1;
    case DRIVE_REMOVABLE:
      return 2;
    case DRIVE_CDROM:
      return 3;
    case DRIVE_REMOTE:
      return 4;
    default:
      return 0;
  }
}

std::string DriveRoot(int number) {
  if (number < 0 || number > 25) return {};
  // Four characters hold "C:\" and its terminator exactly.
  char root[4] = {};
  PathBuildRoot(root, number);
  return root;
}

void CDrive::Validate(int number) {
  if (valid) return;
  root = DriveRoot(number);
  if (root.empty()) return;
  if (CRVDBTrace::Enabled(3)) CRVDBTrace::Write(3, "rvdba::CDrive::Validate() invalid drive drive: ", root);
  driveType = GetDriveType(root.c_str());
  char name[kDriveNameBuffer] = {};
  char fileSystem[kDriveNameBuffer] = {};
  DWORD serial = 0;
  volumeInformationRead = GetVolumeInformation(root.c_str(), name, kDriveNameBuffer, &serial, &maximumComponentLength,
                                               &fileSystemFlags, fileSystem, kDriveNameBuffer) != FALSE;
  // A local drive whose volume cannot be read still becomes valid below, with empty names and
  // serial 0; volumeInformationRead tells the two cases apart.
  volumeName = volumeInformationRead ? name : "";
  fileSystemName = volumeInformationRead ? fileSystem : "";
  volumeSerial = volumeInformationRead ? serial : 0;
  location = LocationOfDriveType(driveType);
  valid = true;
  networkRoot.clear();
  if (location != 4) return;
  std::vector<char> buffer(kUniversalNameBuffer);
  DWORD size = kUniversalNameBuffer;
  const DWORD result = WNetGetUniversalName(root.c_str(), UNIVERSAL_NAME_INFO_LEVEL, buffer.data(), &size);
  if (result == NO_ERROR) {
    // lpUniversalName points into buffer, so the text is copied before the buffer goes.
    networkRoot = reinterpret_cast<UNIVERSAL_NAME_INFO*>(buffer.data())->lpUniversalName;
    // The root is kept with a closing backslash, \\srv\share becoming \\srv\share\, because
    // CVolumeManager looks it up in that form.
    if (networkRoot.empty() || networkRoot.back() != '\\') networkRoot += '\\';
  } else {
    // Not valid after all: the next operation on remote drives asks again.
    valid = false;
    if (CRVDBTrace::Enabled(2))
      CRVDBTrace::Write(2, "WNetGetUniversalName failed! Returned: ", std::to_string(result));
  }
}

void CDrive::Invalidate() {
  if (CRVDBTrace::Enabled(3)) CRVDBTrace::Write(3, "rvdba::CDrive::Invalidate() invalid drive drive: ", root);
  // Only the flag falls; the old values stay readable until the next Validate.
  valid = false;
}

}  // namespace rvdba
