#pragma once
// A drive of the CD-capable manager: also the CD drive library's view of
// it. A CD-ROM drive read for the first time is registered with the change
// notification manager, so that inserting or removing a disc marks it for
// a re-read.

#include "files/drives/CCDInfo.h"
#include "files/drives/CLockedDrivePtr.h"
#include "files/drives/CManagedDrive.h"

class CManagedDrive_Tesso : public CManagedDrive, public CCDInfo {
 public:
  DWORD Poll() override;
};

using CLockedDrivePtr_Tesso = CLockedDrivePtr<CManagedDrive>;
