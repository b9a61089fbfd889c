#pragma once
// What the CD drive library knows of one drive: its drive-information
// record (null for a drive the library does not know), read once through a
// device object and then cached, and the drive's reading check setting.

#include "platform/devices/CdDrives.h"

class CCDInfo {
 public:
  CCDInfo() = default;
  CCDInfo(const CCDInfo& other) { *this = other; }
  // Copies record, check value and read flag; the index stays.
  CCDInfo& operator=(const CCDInfo& other) {
    m_driveInfo = other.m_driveInfo;
    m_readingCheck = other.m_readingCheck;
    m_infoRead = other.m_infoRead;
    return *this;
  }
  virtual ~CCDInfo() = default;

  CDDRIVEINFO* GetDriveInfo();
  void SetDriveInfo(CDDRIVEINFO* info) { m_driveInfo = info; }
  void Reset(int index) {
    m_infoRead = FALSE;
    m_cdIndex = index;
  }
  void UnlockDoor();
  int GetReadingCheck() const { return m_readingCheck; }
  BOOL RestoreDriveSettings(int libraryIndex, int driveNumber, CdDriveMap* map);
  void SaveDriveSettings(int libraryIndex, int driveNumber);

 protected:
  CDDRIVEINFO* m_driveInfo = nullptr;
  int m_readingCheck = 0;
  BOOL m_infoRead = FALSE;
  int m_cdIndex = -1;
};

// A scoped use of the shared device object of a drive letter: the first
// use makes it on the record, the last one deletes it.
class CCDDeviceRef {
 public:
  CCDDeviceRef(int letter, const CDDRIVEINFO* info);
  ~CCDDeviceRef();
  CCDDeviceRef(const CCDDeviceRef&) = delete;
  CCDDeviceRef& operator=(const CCDDeviceRef&) = delete;
  CdDevice* GetDevice() const;

 private:
  int m_letter;
};

// Deletes the device objects nobody uses.
void FreeUnusedCDDevices();
// The speed applied to a letter's new device object; -1 leaves it alone.
void SetCDPresetSpeed(int letter, int speed);
int GetCDPresetSpeed(int letter);
