#pragma once
// The drive manager the application creates: its drives know the CD drive
// library's record of each CD drive, answer track queries and unlock their
// doors. Library drives are matched to letters by address.

#include <memory>

#include "files/drives/CDriveManager.h"
#include "files/drives/CManagedDrive_Tesso.h"

class CDriveManager_Tesso : public CDriveManager {
 public:
  class CDriveAlloc_Tesso : public CDriveManager::CDriveAlloc {
   public:
    CManagedDrive* CreateDrive() override;
  };

  CDriveManager_Tesso();
  ~CDriveManager_Tesso() override;

  BOOL GetCDInfo(int letter, CCDInfo& out);
  // The n-th drive (0-based) that has a library record.
  BOOL FindCDDrive(int n, int& letter, CCDInfo& out);
  BOOL GetTrackCount(int letter, int& count);
  BOOL IsAudioTrack(int letter, int trackIndex);
  void UnlockAllDoors();
  int InvalidateCDDrives();
  int GetCDDriveCount() const { return m_cdDriveCount; }
  BOOL AreAddressesKnown() const { return m_addressesKnown; }

 private:
  void DetectCDAddresses();
  void MapCDDrives();
  CManagedDrive_Tesso* TessoDrive(CLockedDrivePtr<CManagedDrive>& drive) const;

  BOOL m_aspiAvailable = FALSE;
  std::unique_ptr<CdDriveMap> m_driveMap;
  int m_cdDriveCount = 0;
  BOOL m_addressesKnown = FALSE;
};

// The manager as the CD-capable class; null when it is a plain one.
CDriveManager_Tesso* GetCDDriveManager();
