/*
 * Answers questions about volumes from an array of 26 drives, with maps that lead from a serial or
 * network root back to a drive. A lookup first validates the drives of the type it needs, which
 * also enters them in the maps, and then reads a map or the array. The maps hold plain pointers
 * into that array and own nothing. The public lookups and InvalidateDrive take lock_, and the
 * private helpers rely on it being held.
 */
#include "rvdba/mapping/CVolumeManager.h"

#include <algorithm>
#include <cstring>

#include "foundation/paths/RvPath.h"
#include "platform/base/CRT.h"
#include "platform/base/CString.h"
#include "platform/files/ShellPath.h"
#include "platform/files/Volumes.h"
#include "rvdba/frame/CRVDBTrace.h"
#include "rvdba/frame/RVDBResult.h"

namespace rvdba {

namespace {

void CopyText(const std::string& text, LPSTR buffer, DWORD size) {
  if (!buffer || size == 0) return;
  // One byte is kept for the terminator: a 128-byte buffer takes at most 127 characters.
  const size_t length = std::min<size_t>(text.size(), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

// "\\server\share\" of a UNC path.
std::string UncRoot(LPCSTR path) {
  std::string root = RvOSAL::RvPath(path).GetDriveString().str();
  if (!root.empty() && root.back() != '\\') root += '\\';
  return root;
}

}  // namespace

CVolumeManager& CVolumeManager::Instance() {
  static CVolumeManager manager;
  return manager;
}

std::map<uint32_t, CDrive*>* CVolumeManager::SerialMap(int location) {
  switch (location) {
    case 1:
      return &fixed_;
    case 2:
      return &removable_;
    case 3:
      return &cd_;
    default:
      // Kind 4 has no serial map because shares are keyed by their root in network_.
      return nullptr;
  }
}

void CVolumeManager::InsertDriveIntoMaps(CDrive& drive) {
  if (!drive.valid || !drive.volumeInformationRead) return;
  if (drive.location == 4) {
    // emplace keeps an entry that is already there. If E and F are connected to the same share and
    // E was entered first, lookups give E, and F stays valid but out of the map.
    network_.emplace(drive.networkRoot, &drive);
    return;
  }
  if (auto* map = SerialMap(drive.location)) {
    map->emplace(drive.volumeSerial, &drive);
    return;
  }
  if (CRVDBTrace::Enabled(2))
    CRVDBTrace::Write(2, "CVolumeManager::InsertDriveIntoMaps wrong Location: ", std::to_string(drive.location));
}

void CVolumeManager::ValidateDrivesOfType(UINT driveType) {
  // Every path of a database row comes through here: the letters that name
  // no drive are left out with one question instead of one each.
  const bool lettersOnly = driveType != DRIVE_UNKNOWN && driveType != DRIVE_NO_ROOT_DIR;
  // Bit 0 stands for A, bit 2 for C. The mask is not used for the two types that a letter without
  // a drive can report, since it would leave out the very letters asked for.
  const DWORD present = lettersOnly ? GetLogicalDrives() : ~DWORD{0};
  for (int number = 0; number < 26; ++number) {
    CDrive& drive = drives_[number];
    if (drive.valid || !(present & (DWORD{1} << number))) continue;
    // Drives of another type are not validated, so a question about a share does not read the
    // volume in a CD drive.
    if (GetDriveType(DriveRoot(number).c_str()) != driveType) continue;
    drive.Validate(number);
    // A remote drive whose network name could not be read is still not valid and is tried again on
    // the next pass.
    if (drive.valid) InsertDriveIntoMaps(drive);
  }
}

CDrive* CVolumeManager::FindDriveOfPath(LPCSTR path) {
  if (!path || !*path) return nullptr;
  if (PathIsUNC(path)) {
    const std::string root = UncRoot(path);
    ValidateDrivesOfType(DRIVE_REMOTE);
    // A UNC path is found only through a letter connected to the same root; the map ignores case.
    const auto found = network_.find(root);
    return found == network_.end() ? nullptr : found->second;
  }
  const int number = PathGetDriveNumber(path);
  if (number < 0 || number > 25) return nullptr;
  ValidateDrivesOfType(GetDriveType(DriveRoot(number).c_str()));
  // The drive may still be not valid here, so callers test valid before they use its values.
  return &drives_[number];
}

CDrive* CVolumeManager::GetVolumeBySerial(uint32_t serial, int location) {
  static const UINT kTypes[] = {0, DRIVE_FIXED, DRIVE_REMOVABLE, DRIVE_CDROM};
  auto* map = SerialMap(location);
  if (!map) {
    if (CRVDBTrace::Enabled(2))
      CRVDBTrace::Write(2, "CVolumeManager::GetVolumeBySerial! called with wrong location: ", std::to_string(location));
    return nullptr;
  }
  // SerialMap has returned null for anything but 1 to 3, so the index stays within kTypes and slot
  // 0 goes unused.
  ValidateDrivesOfType(kTypes[location]);
  const auto found = map->find(serial);
  return found == map->end() ? nullptr : found->second;
}

CDrive* CVolumeManager::FindDriveByNetworkRoot(const std::string& root) {
  ValidateDrivesOfType(DRIVE_REMOTE);
  const auto found = network_.find(root);
  return found == network_.end() ? nullptr : found->second;
}

BOOL CVolumeManager::GetVolumeInformation(LPCSTR path, LPSTR volumeName, DWORD volumeNameSize, DWORD* serial,
                                          DWORD* maximumComponentLength, DWORD* fileSystemFlags,
                                          LPSTR fileSystemName, DWORD fileSystemNameSize) {
  std::lock_guard<std::mutex> guard(lock_);
  const CDrive* drive = FindDriveOfPath(path);
  if (!drive || !drive->valid || !drive->volumeInformationRead) return FALSE;
  CopyText(drive->volumeName, volumeName, volumeNameSize);
  CopyText(drive->fileSystemName, fileSystemName, fileSystemNameSize);
  if (serial) *serial = drive->volumeSerial;
  if (maximumComponentLength) *maximumComponentLength = drive->maximumComponentLength;
  if (fileSystemFlags) *fileSystemFlags = drive->fileSystemFlags;
  return TRUE;
}

int CVolumeManager::GetLocation(LPCSTR path) {
  std::lock_guard<std::mutex> guard(lock_);
  const CDrive* drive = FindDriveOfPath(path);
  return drive && drive->valid ? drive->location : 0;
}

BOOL CVolumeManager::GetNetworkRoot(LPCSTR path, LPSTR buffer, DWORD size) {
  std::lock_guard<std::mutex> guard(lock_);
  const CDrive* drive = FindDriveOfPath(path);
  if (!drive || !drive->valid || drive->location != 4) return FALSE;
  CopyText(drive->networkRoot, buffer, size);
  return TRUE;
}

uint32_t CVolumeManager::FindDriveBySerial(int32_t serial, int location, CString& root) {
  std::lock_guard<std::mutex> guard(lock_);
  // The serial arrives signed while the map is keyed unsigned: -1 is looked up as 4294967295.
  const CDrive* drive = GetVolumeBySerial(static_cast<uint32_t>(serial), location);
  if (!drive) return RVDB_E_NO_DRIVE;
  root = CString(drive->root);
  return RVDB_OK;
}

uint32_t CVolumeManager::FindNetworkDrive(LPCSTR networkRoot, CString& root) {
  std::lock_guard<std::mutex> guard(lock_);
  std::string key = networkRoot ? networkRoot : "";
  if (!key.empty() && key.back() != '\\') key += '\\';
  const CDrive* drive = FindDriveByNetworkRoot(key);
  if (!drive) return RVDB_E_NO_DRIVE;
  root = CString(drive->root);
  return RVDB_OK;
}

void CVolumeManager::InvalidateAll(LPCSTR path) {
  if (CRVDBTrace::Enabled(2))
    CRVDBTrace::Write(2, "CVolumeManager::InvalidateDrive! could not get drive nr for ", path ? path : "(null)");
  // No lock is taken here, as InvalidateDrive already holds it and one thread must not lock a
  // std::mutex twice. The maps are emptied along with the drives so that no entry leads to an
  // invalid one.
  network_.clear();
  fixed_.clear();
  removable_.clear();
  cd_.clear();
  for (CDrive& drive : drives_) drive.Invalidate();
}

uint32_t CVolumeManager::InvalidateDrive(LPCSTR path) {
  std::lock_guard<std::mutex> guard(lock_);
  CDrive* drive = FindDriveOfPath(path);
  if (!drive) {
    InvalidateAll(path);
    return RVDB_OK;
  }
  const bool wasValid = drive->valid;
  const int location = drive->location;
  if (wasValid) {
    // Only the map entry that is this drive's: a medium entered under the
    // same serial by another drive stays.
    const auto erase = [drive](auto& map, const auto& key) {
      const auto found = map.find(key);
      if (found != map.end() && found->second == drive) map.erase(found);
    };
    if (drive->location == 4)
      erase(network_, drive->networkRoot);
    else if (auto* map = SerialMap(drive->location))
      erase(*map, drive->volumeSerial);
  }
  // The map entry is gone before the flag falls, so lookups cannot reach a stale drive. Inserting
  // the others again changes nothing for those already mapped.
  drive->Invalidate();
  // Another valid drive that was kept out under the same key takes its place.
  for (CDrive& other : drives_)
    if (wasValid && &other != drive && other.valid && other.location == location) InsertDriveIntoMaps(other);
  return RVDB_OK;
}

}  // namespace rvdba
