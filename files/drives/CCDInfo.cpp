/*
 * Shares one CdDevice per drive letter among its users and fills a drive's record through it.
 * CCDDeviceRef counts the uses under g_devicesLock, and the last one deletes the device. CCDInfo
 * borrows such a reference to read its record once, and moves speed and reading settings between
 * the drive and the application's settings records.
 */
#include "files/drives/CCDInfo.h"

#include <memory>
#include <mutex>

#include "files/drives/ICDDriveSettings.h"
#include "foundation/config/IApplicationObject.h"

namespace {

struct DeviceRow {
  int count = 0;
  std::unique_ptr<CdDevice> device;
};

// The device table is used by the threads that hold a drive's lock or read
// a disc; its own lock only keeps the rows consistent between letters.
std::mutex g_devicesLock;
DeviceRow g_devices[26];
int g_presetSpeed[26] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                         -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

bool ValidLetter(int letter) { return letter >= 0 && letter < 26; }

CDDriveSettingsRecord* SettingsRecord(int n) {
  // Null both without an application object and when that object does not offer the settings
  // interface.
  auto* settings = dynamic_cast<ICDDriveSettings*>(GetApplicationObject());
  return settings ? settings->GetCDDriveSettings(n) : nullptr;
}

}  // namespace

void SetCDPresetSpeed(int letter, int speed) {
  if (ValidLetter(letter)) g_presetSpeed[letter] = speed;
}

int GetCDPresetSpeed(int letter) { return ValidLetter(letter) ? g_presetSpeed[letter] : -1; }

CCDDeviceRef::CCDDeviceRef(int letter, const CDDRIVEINFO* info) : m_letter(letter) {
  if (!ValidLetter(letter)) return;
  std::lock_guard lock(g_devicesLock);
  DeviceRow& row = g_devices[letter];
  // Only a first use makes the device. If it brings no record, uses that overlap it get a null
  // device too, until the count is back at 0.
  if (row.count == 0 && info && !row.device) {
    row.device = std::make_unique<CdDevice>(*info);
    if (g_presetSpeed[letter] != -1) row.device->SetSpeed(g_presetSpeed[letter]);
  }
  ++row.count;
}

CCDDeviceRef::~CCDDeviceRef() {
  if (!ValidLetter(m_letter)) return;
  std::lock_guard lock(g_devicesLock);
  DeviceRow& row = g_devices[m_letter];
  if (--row.count <= 0) {
    row.count = 0;
    row.device.reset();
  }
}

// The pointer holds only while this reference lives. The lock covers fetching it, not working with
// the device.
CdDevice* CCDDeviceRef::GetDevice() const {
  if (!ValidLetter(m_letter)) return nullptr;
  std::lock_guard lock(g_devicesLock);
  return g_devices[m_letter].device.get();
}

void FreeUnusedCDDevices() {
  std::lock_guard lock(g_devicesLock);
  for (DeviceRow& row : g_devices)
    if (row.count == 0) row.device.reset();
}

CDDRIVEINFO* CCDInfo::GetDriveInfo() {
  if (m_infoRead) return m_driveInfo;
  if (m_cdIndex >= 0 && m_cdIndex < 26) {
    CCDDeviceRef ref(m_cdIndex, m_driveInfo);
    if (CdDevice* device = ref.GetDevice(); device && m_driveInfo) device->ReadDriveInfo(*m_driveInfo);
    // Set even when no device was available, so the read is not tried again until Reset clears the
    // flag.
    m_infoRead = TRUE;
  }
  return m_driveInfo;
}

void CCDInfo::UnlockDoor() {
  CDDRIVEINFO* info = GetDriveInfo();
  if (!info) return;
  // Has to precede the device's construction, which takes the record as its input.
  if (info->doorMode == 0) info->doorMode = 27;
  CdDevice device(*info);
  device.LockDoor(FALSE);
}

BOOL CCDInfo::RestoreDriveSettings(int libraryIndex, int driveNumber, CdDriveMap* map) {
  if (libraryIndex < 0 || libraryIndex > 3 || driveNumber < 0 || !map || !m_driveInfo) return FALSE;
  CDDriveSettingsRecord* record = SettingsRecord(libraryIndex);
  if (!record || record->driveNumber != driveNumber) return FALSE;
  m_readingCheck = record->lazyCheck;
  // Reaches only a device object made after this; one already in use keeps its speed.
  SetCDPresetSpeed(m_driveInfo->target, record->speed);
  CDDRIVEINFO copy = *m_driveInfo;
  copy.reading = record->reading;
  map->SetDriveInfo(libraryIndex, copy);
  return TRUE;
}

void CCDInfo::SaveDriveSettings(int libraryIndex, int driveNumber) {
  // The drive number is the settings' key; the device is the drive's own
  // letter's (the number of a drive matched by address is one below it).
  CCDDeviceRef ref(m_driveInfo ? m_driveInfo->target : -1, m_driveInfo);
  if (libraryIndex < 0 || libraryIndex > 3 || driveNumber == 0 || !m_driveInfo) return;
  CdDevice* device = ref.GetDevice();
  CDDriveSettingsRecord* record = SettingsRecord(libraryIndex);
  if (!device || !record) return;
  record->driveNumber = driveNumber;
  record->lazyCheck = m_readingCheck;
  // Taken from the live device rather than from the preset, which may be -1.
  record->speed = device->GetSpeed();
  record->reading = m_driveInfo->reading;
}
