#include "mediadb/handler/VolumeKeys.h"

#include "files/manager/CTavikQZ.h"
#include "files/model/CFileInfo.h"
#include "platform/files/Volumes.h"

int LocationOfDriveType(LONG driveType) {
  switch (driveType) {
    case DRIVE_REMOVABLE: return 2;
    case DRIVE_FIXED: return 1;
    case DRIVE_REMOTE: return 4;
    case DRIVE_CDROM: return 3;
    default: return 0;
  }
}

LONG DriveTypeOfLocation(int location) {
  switch (location) {
    case 1: return DRIVE_FIXED;
    case 2: return DRIVE_REMOVABLE;
    case 3: return DRIVE_CDROM;
    case 4: return DRIVE_REMOTE;
    default: return 0;
  }
}

int LocationOfPath(const char* path) {
  if (!path) return 0;
  return LocationOfDriveType(GetTavikQZ()->GetDriveTypeOfNumber(GetPathDriveNumber(path)));
}

BOOL GetVolumeKey(CString& key, int& location, const CFileInfo& record) {
  location = LocationOfDriveType(record.m_driveType);
  if (location == 0) return FALSE;
  if (location == 4)
    key = record.m_driveText;
  else
    key = CString(record.GetPath()).Left(2);
  return TRUE;
}

int MediaClassToTypeMask(UINT mediaClass) {
  switch (mediaClass) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 4;
    case 4: return 8;
    default: return 0;
  }
}
