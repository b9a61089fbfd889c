#pragma once
// The process-wide cache between drive letters and the volumes of the media
// database: for a path it tells the volume's location kind, serial, names
// and network root; for a volume it finds the letter it is mounted under
// now. The platform is asked about a drive only while the drive is not
// valid, and only about drives of the type an operation needs; the answers
// hold until InvalidateDrive. One lock serialises every public operation.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "platform/base/WinTypes.h"
#include "platform/base/NoCase.h"
#include "rvdba/mapping/CDrive.h"

class CString;

namespace rvdba {

class CVolumeManager {
 public:
  static CVolumeManager& Instance();

  CVolumeManager() = default;
  virtual ~CVolumeManager() = default;
  CVolumeManager(const CVolumeManager&) = delete;
  CVolumeManager& operator=(const CVolumeManager&) = delete;

  // 1 and the values of the path's volume when its drive is valid and its
  // volume information was read, else 0. Names are cut to the buffer sizes
  // and always terminated; the three outs may be null.
  BOOL GetVolumeInformation(LPCSTR path, LPSTR volumeName, DWORD volumeNameSize, DWORD* serial,
                            DWORD* maximumComponentLength, DWORD* fileSystemFlags, LPSTR fileSystemName,
                            DWORD fileSystemNameSize);
  int GetLocation(LPCSTR path);
  BOOL GetNetworkRoot(LPCSTR path, LPSTR buffer, DWORD size);
  // 0 and "X:\", or RVDB_E_NO_DRIVE.
  uint32_t FindDriveBySerial(int32_t serial, int location, CString& root);
  uint32_t FindNetworkDrive(LPCSTR networkRoot, CString& root);
  // Forgets the path's drive, or every drive for null or an unknown path.
  uint32_t InvalidateDrive(LPCSTR path);

 private:
  CDrive* FindDriveOfPath(LPCSTR path);
  CDrive* GetVolumeBySerial(uint32_t serial, int location);
  CDrive* FindDriveByNetworkRoot(const std::string& root);
  void ValidateDrivesOfType(UINT driveType);
  void InsertDriveIntoMaps(CDrive& drive);
  std::map<uint32_t, CDrive*>* SerialMap(int location);
  void InvalidateAll(LPCSTR path);

  std::mutex lock_;
  CDrive drives_[26];
  std::map<std::string, CDrive*, utf8::NoCaseLess> network_;
  std::map<uint32_t, CDrive*> fixed_;
  std::map<uint32_t, CDrive*> removable_;
  std::map<uint32_t, CDrive*> cd_;
};

}  // namespace rvdba
