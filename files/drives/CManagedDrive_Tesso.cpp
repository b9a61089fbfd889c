#include "files/drives/CManagedDrive_Tesso.h"

#include "files/notify/CFSNotificationMgr.h"
#include "platform/files/Volumes.h"

DWORD CManagedDrive_Tesso::Poll() {
  const BOOL wasValid = m_infoValid;
  const DWORD result = CManagedDrive::Poll();
  if (m_infoValid && !wasValid && m_driveType == DRIVE_CDROM) {
    Reset(m_index);
    // Registered under this drive's lock; the notification thread cannot be
    // delivering for a drive that has no handle yet.
    if (!m_hChange) GetFSNotificationMgr()->AddItem(*this);
  }
  return result;
}
