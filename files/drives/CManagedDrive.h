#pragma once
// One drive letter as the program caches it: type, label, file system,
// serial, the UNC name of a network drive and whether a medium is in it.
// Re-read lazily and never more often than a back-off of 100 times the
// last read's duration. Reference counted; read and written under its own
// recursive lock, which a CLockedDrivePtr holds.

#include <atomic>
#include <mutex>

#include "files/notify/CFSNotificationItem.h"
#include "foundation/paths/RvPath.h"
#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CManagedDrive : public CFSNotificationItem {
 public:
  // Result bits of Poll.
  static constexpr DWORD PollRead = 1;
  static constexpr DWORD PollArrived = 4;
  static constexpr DWORD PollGone = 8;
  // Folder name, directory name, attributes, size, last write, security.
  static constexpr DWORD WatchFilter = 0x11F;

  CManagedDrive();
  ~CManagedDrive() override;
  CManagedDrive(const CManagedDrive&) = delete;
  CManagedDrive& operator=(const CManagedDrive&) = delete;

  // Runs under the caller's lock of the drive.
  virtual DWORD Poll();
  virtual LONG AddRef() const;
  // Deletes the drive at 0.
  virtual LONG Release() const;

  void Init(int index, BOOL letterPresent);
  // Floppy media types are never known here (no floppy drives): 0.
  DWORD GetMediaType();
  BOOL IsFloppy();
  // Marks the drive for a re-read; nonzero when its letter exists.
  int Refresh();
  void Invalidate(BOOL letterPresent);

  UINT GetDriveType() const { return m_infoValid ? m_driveType : 0; }
  const CString& GetVolumeLabel() const { return m_volumeLabel; }
  const CString& GetFileSystemName() const { return m_fileSystemName; }
  DWORD GetVolumeSerial() const { return m_volumeSerial; }
  const CString& GetUNCName() const { return m_uncName; }
  int GetIndex() const { return m_index; }
  BOOL IsInfoValid() const { return m_infoValid; }
  BOOL IsMediaPresent() const { return m_mediaPresent; }
  BOOL IsLetterPresent() const { return m_letterPresent; }
  DWORD GetNextPollTick() const { return m_nextPollTick; }
  const RvOSAL::RvPath& GetRootPath() const { return m_rootPath; }

  LONG AddUse() { return ++m_useCount; }
  LONG ReleaseUse() { return --m_useCount; }
  LONG GetUseCount() const { return m_useCount.load(); }

  void Lock() const { m_lock.lock(); }
  void Unlock() const { m_lock.unlock(); }

  void SetSCSIAddress(int target, int lun, DWORD autoInsert);
  signed char GetSCSITarget() const { return m_scsiTarget; }
  signed char GetSCSILun() const { return m_scsiLun; }

 protected:
  BOOL m_infoValid = FALSE;
  int m_index = -1;
  RvOSAL::RvPath m_rootPath;
  CString m_volumeLabel;
  CString m_fileSystemName;
  DWORD m_volumeSerial = 0;
  DWORD m_maxComponentLength = 0;
  DWORD m_fileSystemFlags = 0;
  UINT m_driveType = 0;
  CString m_uncName;
  DWORD m_mediaType = 0;
  BOOL m_mediaPresent = TRUE;
  BOOL m_letterPresent = FALSE;
  signed char m_scsiTarget = 0;
  signed char m_scsiLun = 0;
  DWORD m_autoInsert = 0;
  std::atomic<LONG> m_useCount{0};
  mutable std::recursive_mutex m_lock;
  DWORD m_nextPollTick = 0;
  mutable std::atomic<LONG> m_refCount{0};

 private:
  DWORD FirstRead();
  DWORD ReRead();
  void SetNextPollTick(DWORD start);
};
