/*
 * Owns the 26 drive objects for A to Z and hands them out through locking pointers, polling a
 * drive on the way so that its data is current. Changes found by a poll or reported by the system
 * are posted to the main window. A second table finds network drives by share name; it is rebuilt
 * on demand once it is marked invalid or its refresh time has come. Locks are taken in the order
 * table, then drive.
 */
#include "files/drives/CDriveManager.h"

#include <cstring>

#include "files/model/CFileInfo.h"
#include "files/model/PlayerFileRecord.h"
#include "files/notify/CFSNotificationMgr.h"
#include "platform/base/LittleEndian.h"
#include "platform/devices/DeviceChange.h"
#include "platform/files/ShellPath.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CWinApp.h"
#include "platform/mfc/CWnd.h"

namespace {

bool ValidIndex(int index) { return index >= 0 && index < 26; }

CString DriveManagerRootOf(int index) {
  char root[4] = {static_cast<char>('A' + index), ':', '\\', 0};
  return root;
}

// A text of one drive letter, optionally with a colon; -1 otherwise.
int LetterOfName(const char* name) {
  // "c" and "C:" both give 2, while "C:\" and "1:" give -1. The cast matters because isalpha is
  // undefined for negative char values.
  if (!name || !std::isalpha(static_cast<unsigned char>(name[0]))) return -1;
  if (name[1] != 0 && !(name[1] == ':' && name[2] == 0)) return -1;
  return std::toupper(static_cast<unsigned char>(name[0])) - 'A';
}

}  // namespace

CDriveManager* GetDriveManager() { return CSingleton<CDriveManager>::GetInstance(); }

// Names that differ only in case count as the same key in a map ordered by this.
bool CDriveManager::NoCaseLess::operator()(const CString& a, const CString& b) const {
  return a.CompareNoCase(b) < 0;
}

CDriveManager::CDriveManager(CDriveAlloc* alloc) {
  for (auto& slot : m_drives) {
    slot = alloc ? alloc->CreateDrive() : new CManagedDrive;
    // The manager's own reference, given back in the destructor.
    slot->AddRef();
  }
  const DWORD mask = GetLogicalDrives();
  // Bit i of the mask stands for letter i: with mask 0x0C only C and D start as present.
  for (int i = 0; i < 26; ++i) m_drives[i]->Init(i, (mask >> i) & 1u);
  m_logicalDrives = GetLogicalDrives();
  // Comes last, since a notification walks m_drives and needs each slot filled.
  GetFSNotificationMgr()->AddListener(this);
}

CDriveManager::~CDriveManager() {
  // Comes first, so that no new notification reaches drives that are being released.
  GetFSNotificationMgr()->RemoveListener(this);
  {
    std::lock_guard lock(m_remoteLock);
    for (auto& [name, drive] : m_remote) drive->Release();
    m_remote.clear();
  }
  for (auto& slot : m_drives) {
    slot->Release();
    slot = nullptr;
  }
}

void CDriveManager::RefreshLogicalDrives() { m_logicalDrives.exchange(GetLogicalDrives()); }

// A 0 means a bad index or a poll that did not report the drive as read. In the second case the
// pointer still holds the drive, which FillRecordVolume relies on.
int CDriveManager::GetDrive(int index, CLockedDrivePtr<CManagedDrive>& drive) {
  if (!ValidIndex(index)) return 0;
  RefreshLogicalDrives();
  drive = m_drives[index];
  return CheckDrive(drive);
}

int CDriveManager::GetDriveOfPath(const char* path, CLockedDrivePtr<CManagedDrive>& drive) {
  if (!path) return 0;
  return GetDrive(PathGetDriveNumberA(path), drive);
}

int CDriveManager::GetCheckedDrive(int index, CLockedDrivePtr<CManagedDrive>& drive) {
  if (!ValidIndex(index)) return 0;
  RefreshLogicalDrives();
  CLockedDrivePtr<CManagedDrive> own(m_drives[index]);
  drive = m_drives[index];
  return CheckDrive(own);
}

// Turns the poll's bits into messages and a result. The result is the PollRead bit itself, so test
// it for nonzero rather than for 1.
int CDriveManager::CheckDrive(CLockedDrivePtr<CManagedDrive>& drive) {
  if (!drive) return 0;
  const DWORD result = drive->Poll();
  if (result & CManagedDrive::PollArrived) PostDriveChange(KindArrived, drive->GetIndex());
  if (result & CManagedDrive::PollGone) PostDriveChange(KindGone, drive->GetIndex());
  return result & CManagedDrive::PollRead;
}

UINT CDriveManager::GetDriveTypeOfIndex(int index) {
  if (!ValidIndex(index)) return 0;
  // Asks the system directly, with no drive lock and no poll, so it can differ from the type the
  // drive object has stored.
  return GetDriveTypeA(DriveManagerRootOf(index));
}

UINT CDriveManager::GetDriveTypeOfPath(const char* path) { return path ? GetDriveTypeOfIndex(PathGetDriveNumberA(path)) : 0; }

BOOL CDriveManager::IsMediaPresent(int index) {
  CLockedDrivePtr<CManagedDrive> drive;
  return GetDrive(index, drive) ? drive->IsMediaPresent() : FALSE;
}

int CDriveManager::GetVolumeLabel(int index, CString& out) {
  CLockedDrivePtr<CManagedDrive> drive;
  if (!GetDrive(index, drive)) return 0;
  out = drive->GetVolumeLabel();
  return out.GetLength();
}

DWORD CDriveManager::GetVolumeSerial(int index) {
  CLockedDrivePtr<CManagedDrive> drive;
  // A drive that could not be read gives 0 as well, so 0 cannot serve as proof of a particular
  // volume.
  return GetDrive(index, drive) ? drive->GetVolumeSerial() : 0;
}

DWORD CDriveManager::GetVolumeSerialOfPath(const char* path) {
  return path ? GetVolumeSerial(PathGetDriveNumberA(path)) : 0;
}

BOOL CDriveManager::IsSameVolume(int index, DWORD serial, const char* label) {
  CLockedDrivePtr<CManagedDrive> drive;
  if (!GetDrive(index, drive)) return FALSE;
  if (drive->GetVolumeSerial() != serial) return FALSE;
  // Without a label the serial alone decides; with one, the comparison is case-sensitive.
  return !label || std::strcmp(drive->GetVolumeLabel(), label) == 0;
}

BOOL CDriveManager::GetUniversalNameOfPath(const char* path, CString& out) {
  CLockedDrivePtr<CManagedDrive> drive;
  if (!GetDriveOfPath(path, drive) || !drive->IsInfoValid() || drive->GetDriveType() != DRIVE_REMOTE) return FALSE;
  // Only the share's name is returned; the rest of the path is not appended.
  out = drive->GetUNCName();
  return TRUE;
}

BOOL CDriveManager::IsDriveConnected(int index) {
  CLockedDrivePtr<CManagedDrive> drive;
  if (!GetDrive(index, drive)) return FALSE;
  if (!drive->IsInfoValid()) return FALSE;
  // Done before Refresh, while the old type is still known: a drive that stops being remote must
  // also drop out of the share table.
  InvalidateTypeCache(drive->GetDriveType());
  return drive->Refresh();
}

BOOL CDriveManager::RefreshDriveOfPath(const char* path) {
  return path ? IsDriveConnected(PathGetDriveNumberA(path)) : FALSE;
}

void CDriveManager::RefreshRemoteCache() {
  std::lock_guard lock(m_remoteLock);
  RefreshLogicalDrives();
  // The signed difference survives the tick counter's wrap: with the refresh due at 0xFFFFFFF0 and
  // the counter at 0x10, it is 32, so the rebuild runs. A plain comparison would see the time as
  // not yet reached.
  if (m_remoteValid && static_cast<LONG>(GetTickCount() - m_remoteNextRefresh) < 0) return;
  // Marked valid before the rebuild, so that a drive invalidating it
  // meanwhile makes the next call rebuild again.
  m_remoteValid = true;
  DWORD next = 0xFFFFFFFFu;
  for (auto it = m_remote.begin(); it != m_remote.end();) {
    CLockedDrivePtr<CManagedDrive> drive(it->second);
    // An entry stays only while its drive is still remote under the same share name; otherwise the
    // table's reference is dropped.
    if (drive->IsInfoValid() && drive->GetDriveType() == DRIVE_REMOTE && drive->GetUNCName() == it->first) {
      next = std::min(next, drive->GetNextPollTick());
      ++it;
    } else {
      // Lets go of the lock before the table gives up its reference to the drive.
      drive = nullptr;
      it->second->Release();
      it = m_remote.erase(it);
    }
  }
  for (int i = 0; i < 26; ++i) {
    // Skips local drives before GetDrive would lock and poll them.
    if (GetDriveTypeOfIndex(i) != DRIVE_REMOTE) continue;
    CLockedDrivePtr<CManagedDrive> drive;
    if (!GetDrive(i, drive)) continue;
    // If two letters map to the same share, the entry already there wins. AddRef runs only for a
    // real insertion, so the table holds one reference per entry.
    if (m_remote.emplace(drive->GetUNCName(), drive.Get()).second) drive->AddRef();
    next = std::min(next, drive->GetNextPollTick());
  }
  m_remoteNextRefresh = next;
}

int CDriveManager::FindRemoteDrive(const char* uncName, CLockedDrivePtr<CManagedDrive>& drive) {
  if (!uncName) return 0;
  std::lock_guard lock(m_remoteLock);
  // Takes m_remoteLock a second time on this thread, so that lock has to be recursive. Holding it
  // throughout keeps the iterator valid until the drive is handed over.
  RefreshRemoteCache();
  auto it = m_remote.find(CString(uncName));
  if (it == m_remote.end()) return 0;
  drive = it->second;
  return CheckDrive(drive);
}

int CDriveManager::HasRemoteDrive(const char* uncName) {
  CLockedDrivePtr<CManagedDrive> drive;
  return FindRemoteDrive(uncName, drive);
}

BOOL CDriveManager::IsFloppyDrive(int index) {
  CLockedDrivePtr<CManagedDrive> drive;
  if (!GetDrive(index, drive)) return FALSE;
  return drive->IsFloppy();
}

int CDriveManager::AddDriveUse(const char* name) {
  const int index = LetterOfName(name);
  // Goes straight to the slot without locking or polling, so a use can be counted for a letter
  // that has no drive at present.
  return ValidIndex(index) ? m_drives[index]->AddUse() : 0;
}

int CDriveManager::ReleaseDriveUse(const char* name) {
  const int index = LetterOfName(name);
  return ValidIndex(index) ? m_drives[index]->ReleaseUse() : 0;
}

int CDriveManager::GetDriveUseCount(int index) { return ValidIndex(index) ? m_drives[index]->GetUseCount() : 0; }

// A bare pointer: neither locked nor given an extra reference.
CManagedDrive* CDriveManager::GetDriveObject(int index) { return ValidIndex(index) ? m_drives[index] : nullptr; }

void CDriveManager::InvalidateTypeCache(UINT driveType) {
  // Called with a drive lock held: taking the cache lock here would invert
  // the order RefreshRemoteCache takes them in.
  if (driveType == DRIVE_REMOTE) m_remoteValid = false;
}

void CDriveManager::PostDriveChange(int kind, int index) {
  CWinApp* app = AfxGetApp();
  CWnd* main = app ? app->GetMainWnd() : nullptr;
  // Without a main window the change is dropped. Posting returns at once, so callers that hold a
  // drive lock do not wait for the window; the cast through intptr_t carries index -1 over with
  // its sign.
  if (main && main->m_hWnd)
    ::PostMessage(main->m_hWnd, DriveChangeMessage, static_cast<WPARAM>(static_cast<intptr_t>(index)),
                  static_cast<LPARAM>(kind));
}

int CDriveManager::OnDeviceChange(WPARAM event, LPARAM data) {
  int index = -1;
  // For other events data is not treated as a pointer, and the index stays -1.
  if ((event >= DBT_DEVICEARRIVAL && event <= DBT_DEVICETYPESPECIFIC) || event == 0xFFFF) {
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
    if (header && header->dbch_devicetype == DBT_DEVTYP_VOLUME) {
      const DWORD mask = reinterpret_cast<const DEV_BROADCAST_VOLUME*>(data)->dbcv_unitmask;
      for (int bit = 0; bit < 32; ++bit) {
        if (mask & (1u << bit)) {
          // Only the lowest set bit counts: a mask of 0x0C yields 2, drive C. A bit beyond Z
          // yields -1.
          index = bit < 26 ? bit : -1;
          break;
        }
      }
    }
  }
  if (event == DBT_DEVICEARRIVAL) {
    if (index != -1) {
      CLockedDrivePtr<CManagedDrive> drive;
      if (GetDrive(index, drive)) {
        if (drive->IsInfoValid()) InvalidateTypeCache(drive->GetDriveType());
        // The type is checked twice because either the drive known before or the one just arrived
        // may be the remote one.
        InvalidateTypeCache(GetDriveTypeOfIndex(index));
        drive->Invalidate(TRUE);
      }
    }
    // Posted even with index -1, for devices that are not volumes or have no usable letter.
    PostDriveChange(KindArrived, index);
  } else if (event == DBT_DEVICEREMOVECOMPLETE) {
    if (index != -1) {
      CLockedDrivePtr<CManagedDrive> drive;
      if (GetDrive(index, drive)) {
        if (drive->IsInfoValid()) InvalidateTypeCache(drive->GetDriveType());
        drive->Invalidate(FALSE);
      }
    }
    PostDriveChange(KindGone, index);
  } else if (event == DBT_CONFIGCHANGED) {
    PostDriveChange(KindConfiguration, -1);
  }
  RefreshLogicalDrives();
  return 1;
}

void CDriveManager::OnFSNotification(CFSNotificationItem* item) {
  if (!item) return;
  // The notification manager calls back with its own copy of the item, so
  // the drive is the one that holds the item's handle.
  CManagedDrive* managed = dynamic_cast<CManagedDrive*>(item);
  // A null handle is excluded, since it would match a drive that has no change handle either.
  for (int i = 0; i < 26 && !managed; ++i)
    if (item->m_hChange && m_drives[i]->m_hChange == item->m_hChange) managed = m_drives[i];
  if (!managed) return;
  CLockedDrivePtr<CManagedDrive> drive(managed);
  // A drive whose data has not been read yet has nothing to renew; the next GetDrive polls it.
  if (!drive->IsInfoValid()) return;
  InvalidateTypeCache(drive->GetDriveType());
  drive->Refresh();
}

void CDriveManager::FillVolumeInfo(CFileInfo* record) {
  if (!record) return;
  const int number = GetPathDriveNumber(record->GetPath());
  // This number marks the path as a network one: only the type is set, and the other volume fields
  // keep their values.
  if (number == 100) {
    record->m_driveType = DRIVE_REMOTE;
    return;
  }
  CLockedDrivePtr<CManagedDrive> drive;
  if (!GetDrive(number, drive)) return;
  // Cleared only once the drive has been read, so a failure leaves the record's earlier volume
  // data in place.
  record->ClearVolume();
  record->m_volumeSerial = drive->GetVolumeSerial();
  record->m_volumeLabel = drive->GetVolumeLabel();
  record->m_fileSystemName = drive->GetFileSystemName();
  record->m_driveType = static_cast<LONG>(drive->GetDriveType());
  if (drive->GetDriveType() == DRIVE_REMOTE) record->m_driveText = drive->GetUNCName();
  if (drive->IsMediaPresent())
    record->m_volumeFlags &= ~1u;
  else
    record->m_volumeFlags |= 1u;
}

void CDriveManager::FillRecordVolume(BYTE* record) {
  if (!record) return;
  char path[PlayerFileRecord::PathSize] = {};
  // Copies one byte less than the zeroed buffer holds, so the path is terminated even if the
  // record's field is full.
  std::memcpy(path, record + PlayerFileRecord::PhysicalPath, sizeof path - 1);
  const int number = PathGetDriveNumberA(path);
  if (!ValidIndex(number)) return;
  CLockedDrivePtr<CManagedDrive> drive;
  // The result is ignored on purpose of the layout below: the index is valid, so the pointer is
  // set, and the fields are filled from whatever the drive object holds.
  GetDrive(number, drive);
  char* fileSystem = reinterpret_cast<char*>(record + PlayerFileRecord::FileSystemName);
  // strncpy pads short names with zeros but does not terminate long ones, hence the explicit zero
  // after it; names are cut to 7 characters here and labels to 31.
  std::strncpy(fileSystem, drive->GetFileSystemName(), 7);
  fileSystem[7] = 0;
  char* label = reinterpret_cast<char*>(record + PlayerFileRecord::VolumeLabel);
  std::strncpy(label, drive->GetVolumeLabel(), 31);
  label[31] = 0;
  const DWORD serial = drive->GetVolumeSerial();
  // Lowest byte first, whatever the machine's order: 0x1234ABCD is stored as CD AB 34 12.
  for (int i = 0; i < 4; ++i) record[PlayerFileRecord::VolumeSerial + i] = static_cast<BYTE>(serial >> (8 * i));
  DWORD flags = 0;
  le::Get(record, PlayerFileRecord::Size, PlayerFileRecord::MediumFlags, flags);
  const UINT type = drive->GetDriveType();
  // Only bit 0 changes, set for removable and CD drives; the other flags read from the record are
  // written back as they were.
  flags = (type == DRIVE_REMOVABLE || type == DRIVE_CDROM) ? (flags | 1u) : (flags & ~1u);
  for (int i = 0; i < 4; ++i) record[PlayerFileRecord::MediumFlags + i] = static_cast<BYTE>(flags >> (8 * i));
}
