#pragma once
// The volume part that volume rows and folder rows share: the stored
// values, the status every getter returns, and the drive it is mounted
// under now.

#include <cstdint>
#include <string>

#include "foundation/paths/RvPath.h"
#include "platform/base/CString.h"
#include "rvdba/frame/CRVDBObject.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/mapping/RVDBVolumeRoot.h"

namespace rvdba {

template <typename Interface>
class CDBVolumeBase : public CRVDBObject<Interface> {
 public:
  uint32_t GetLocation(int* location) override { return Give(location, location_); }
  uint32_t GetVolumeSerial(int* serial) override { return Give(serial, serial_); }
  uint32_t GetVolumeName(CString* name) override { return Give(name, CString(volumeName_)); }
  uint32_t GetFilesystemName(CString* name) override { return Give(name, CString(fileSystemName_)); }
  uint32_t GetVolumeID(int* id) override { return Give(id, volumeId_); }
  uint32_t GetDrive(RvOSAL::RvPath* root) override {
    CString text;
    const uint32_t result = GetDriveText(&text);
    if (result == RVDB_OK) root->SetPathText(text);
    return result;
  }
  uint32_t GetDriveText(CString* root) override {
    if (Failed()) return status_;
    return CurrentVolumeRoot(location_, serial_, drive_, *root);
  }
  uint32_t GetNetworkRoot(CString* root) override {
    if (Failed()) return status_;
    if (location_ != 4) return RVDB_E_NOT_NETWORK;
    *root = CString(drive_);
    return RVDB_OK;
  }

 protected:
  bool Failed() const { return (status_ & 0x80000000u) != 0; }
  // The status, and the value written to `out` unless the status is negative.
  template <typename T, typename V>
  uint32_t Give(T* out, const V& value) const {
    if (!Failed()) *out = value;
    return status_;
  }

  std::string drive_;  // "X:" or the network root
  std::string volumeName_;
  std::string fileSystemName_;
  int32_t serial_ = 0;
  uint32_t status_ = RVDB_OK;
  int location_ = 0;
  int32_t volumeId_ = -1;
};

}  // namespace rvdba
