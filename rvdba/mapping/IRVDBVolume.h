#pragma once
// A volume row of T_Volume, or the volume of a folder row. Getters return
// the object's status and leave their output alone when it is negative.

#include <cstdint>

#include "rvdba/frame/IRVDBA.h"

class CString;
namespace RvOSAL {
class RvPath;
}

namespace rvdba {

class IRVDBVolume : public IRVDBA {
 public:
  virtual uint32_t GetLocation(int* location) = 0;
  virtual uint32_t GetVolumeSerial(int* serial) = 0;
  virtual uint32_t GetVolumeName(CString* name) = 0;
  virtual uint32_t GetFilesystemName(CString* name) = 0;
  // The root the volume is mounted under now; RVDB_E_NO_DRIVE when it is not mounted.
  virtual uint32_t GetDrive(RvOSAL::RvPath* root) = 0;
  virtual uint32_t GetDriveText(CString* root) = 0;
  // The stored network root; RVDB_E_NOT_NETWORK unless the kind is 4.
  virtual uint32_t GetNetworkRoot(CString* root) = 0;
  virtual uint32_t GetVolumeID(int* id) = 0;

  // The volume of a local path: 0, RVDB_E_NO_DRIVE (volume unreadable),
  // RVDB_E_NO_DIRECTORY (no row) or the retry scope's code.
  static uint32_t ConstructLocalVolume(IRVDBVolume** out, const char* path);
  // By kind and serial or network root: also RVDB_E_INVALIDARG for a kind outside 1 to 4.
  static uint32_t ConstructVolume(IRVDBVolume** out, int location, int serial, const char* networkRoot);
  static uint32_t Construct(IRVDBVolume** out, int volumeId);

 protected:
  ~IRVDBVolume() = default;
};

// Removes the volume's files, folders and row: 0 or the retry scope's code.
uint32_t RVDBDeleteVolume(int volumeId);

}  // namespace rvdba
