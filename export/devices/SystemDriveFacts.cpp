/*
 * Answers questions about the machine's drive letters from the Windows volume calls and the
 * program's drive manager, which may be absent.
 */
#include <string>

#include "export/devices/IDriveFacts.h"
#include "files/drives/CDriveManager.h"
#include "platform/files/Volumes.h"

namespace {

class SystemDriveFacts : public IDriveFacts {
 public:
  unsigned int GetDriveMask() override { return GetLogicalDrives(); }
  // Drive numbers match the bits of the drive mask: bit 2 is drive 2, 'A' + 2, root "C:\".
  std::string GetRoot(int drive) override { return std::string(1, static_cast<char>('A' + drive)) + ":\\"; }
  std::string GetLabel(int drive) override {
    CString label;
    if (CDriveManager* drives = GetDriveManager()) drives->GetVolumeLabel(drive, label);
    return label.GetString();
  }
  // Without a drive manager, floppies cannot be told apart and count as removable media too.
  bool IsRemovableMedium(int drive) override {
    const std::string root = GetRoot(drive);
    if (GetDriveType(root.c_str()) != DRIVE_REMOVABLE) return false;
    CDriveManager* drives = GetDriveManager();
    return !(drives && drives->IsFloppyDrive(drive));
  }
};

}  // namespace

IDriveFacts& GetSystemDriveFacts() {
  static SystemDriveFacts facts;
  return facts;
}
