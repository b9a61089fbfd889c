#pragma once
// The 26 drive letters A: to Z:, each a CManagedDrive read lazily. Device
// events and change notifications of watched drive roots mark drives for a
// re-read; arrivals, removals and changes reach the main window as message
// 1278 (wParam the drive index or -1, lParam the kind). Every operation
// answers 0, null or nothing for an index outside 0..25.
//
// Locks: one recursive lock per drive and the remote-drive cache lock, in
// one order only: the cache lock first, then a drive lock. Code that holds a
// drive never takes the cache lock; it only marks the cache stale.

#include <atomic>
#include <map>
#include <mutex>

#include "files/drives/CLockedDrivePtr.h"
#include "files/drives/CManagedDrive.h"
#include "files/notify/IFSNotificationMgr.h"
#include "foundation/config/CSingleton.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CFileInfo;

class CDriveManager : public IFSNotificationMgr, public CSingleton<CDriveManager> {
 public:
  static constexpr UINT DriveChangeMessage = 1278;
  enum DriveChangeKind { KindGone = 0, KindArrived = 1, KindConfiguration = 2 };

  class CDriveAlloc {
   public:
    virtual ~CDriveAlloc() = default;
    virtual CManagedDrive* CreateDrive() = 0;
  };

  explicit CDriveManager(CDriveAlloc* alloc = nullptr);
  ~CDriveManager() override;

  int GetDrive(int index, CLockedDrivePtr<CManagedDrive>& drive);
  int GetDriveOfPath(const char* path, CLockedDrivePtr<CManagedDrive>& drive);
  int GetCheckedDrive(int index, CLockedDrivePtr<CManagedDrive>& drive);
  int CheckDrive(CLockedDrivePtr<CManagedDrive>& drive);

  // Ask the system directly, not the cache.
  UINT GetDriveTypeOfIndex(int index);
  UINT GetDriveTypeOfPath(const char* path);

  BOOL IsMediaPresent(int index);
  int GetVolumeLabel(int index, CString& out);
  DWORD GetVolumeSerial(int index);
  DWORD GetVolumeSerialOfPath(const char* path);
  // The label is compared exactly when given.
  BOOL IsSameVolume(int index, DWORD serial, const char* label);
  BOOL GetUniversalNameOfPath(const char* path, CString& out);
  BOOL IsDriveConnected(int index);
  BOOL RefreshDriveOfPath(const char* path);
  int FindRemoteDrive(const char* uncName, CLockedDrivePtr<CManagedDrive>& drive);
  int HasRemoteDrive(const char* uncName);
  BOOL IsFloppyDrive(int index);

  // `name` is one drive letter, optionally with a colon.
  int AddDriveUse(const char* name);
  int ReleaseDriveUse(const char* name);
  int GetDriveUseCount(int index);

  // The slot itself: no reference, no lock.
  CManagedDrive* GetDriveObject(int index);
  void InvalidateTypeCache(UINT driveType);
  void PostDriveChange(int kind, int index);
  // The main window forwards every WM_DEVICECHANGE here; always 1.
  int OnDeviceChange(WPARAM event, LPARAM data);
  void OnFSNotification(CFSNotificationItem* item) override;

  // The volume part of a record from the drive of its path: a UNC path sets
  // only the drive type; bit 0 of the volume flags tells a missing medium.
  void FillVolumeInfo(CFileInfo* record);
  // The same for a 1,328-byte player file record.
  void FillRecordVolume(BYTE* record);

 protected:
  void RefreshLogicalDrives();
  void RefreshRemoteCache();

 private:
  struct NoCaseLess {
    bool operator()(const CString& a, const CString& b) const;
  };

  std::atomic<DWORD> m_logicalDrives{0};
  CManagedDrive* m_drives[26] = {};
  // Cleared without the cache lock, by code that holds a drive lock.
  std::atomic<bool> m_remoteValid{false};
  // Taken before any drive lock (see above); guards the two below.
  std::recursive_mutex m_remoteLock;
  DWORD m_remoteNextRefresh = 0;
  std::map<CString, CManagedDrive*, NoCaseLess> m_remote;
};

// The process-wide manager: from the application's factory when it has one
// (the CD-capable manager), else a plain one.
CDriveManager* GetDriveManager();
