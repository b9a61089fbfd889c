#include "files/manager/CFileSystemManagerService.h"

#include "files/drives/CDriveManager.h"
#include "platform/devices/DeviceWatcher.h"

CFileSystemManagerService::CFileSystemManagerService() { SetTavikQZFactory(this); }

CFileSystemManagerService::~CFileSystemManagerService() {
  Destroy();
  SetTavikQZFactory(nullptr);
}

bool CFileSystemManagerService::Create() {
  if (!m_manager) m_manager = std::make_unique<CTavikQZ>();
  // The drives are known from the start, and drives and discs that come
  // and go are told to the windows, which hand them to the drive manager.
  GetDriveManager();
  if (!m_watchingDevices) m_watchingDevices = platform::DeviceWatcher::Instance().Start();
  return true;
}

void CFileSystemManagerService::Destroy() {
  if (m_watchingDevices) platform::DeviceWatcher::Instance().Stop();
  m_watchingDevices = false;
  m_manager.reset();
}
