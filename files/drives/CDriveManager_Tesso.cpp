/*
 * Hands the CD drive library's records to the drives of optical letters and answers track, door
 * and re-read requests through them. Construction gives each CD-ROM letter an address, loads the
 * access layer, builds the drive map and then matches records to letters. Requests work on a drive
 * under its lock, held by a CLockedDrivePtr, and skip or refuse one that is not CD-capable. The
 * drives only point at records of the map, so the destructor clears those pointers before it frees
 * the map.
 */
#include "files/drives/CDriveManager_Tesso.h"

#include "platform/files/Volumes.h"

namespace {

CDriveManager_Tesso::CDriveAlloc_Tesso g_allocTesso;

}  // namespace

CDriveManager_Tesso* GetCDDriveManager() { return dynamic_cast<CDriveManager_Tesso*>(GetDriveManager()); }

// The new drive has a reference count of 0: whoever keeps it must call AddRef before a
// CLockedDrivePtr comes and goes, or that pointer's Release deletes it.
CManagedDrive* CDriveManager_Tesso::CDriveAlloc_Tesso::CreateDrive() { return new CManagedDrive_Tesso; }

// The order counts: MapCDDrives compares the addresses that DetectCDAddresses sets, and it needs
// the map, which exists only when the access layer has loaded.
CDriveManager_Tesso::CDriveManager_Tesso() : CDriveManager(&g_allocTesso) {
  DetectCDAddresses();
  m_aspiAvailable = CdLoadAccessLayer();
  if (m_aspiAvailable) {
    m_driveMap = std::make_unique<CdDriveMap>(1);
    m_cdDriveCount = m_driveMap->GetDriveCount();
  }
  MapCDDrives();
}

CDriveManager_Tesso::~CDriveManager_Tesso() {
  CdFreeAccessLayer();
  FreeUnusedCDDevices();
  // The drives outlive the map only as long as this manager holds them;
  // their records must not dangle meanwhile.
  for (int i = 0; i < 26; ++i)
    if (auto* drive = dynamic_cast<CManagedDrive_Tesso*>(GetDriveObject(i))) {
      CLockedDrivePtr<CManagedDrive> lock(drive);
      drive->SetDriveInfo(nullptr);
    }
  m_driveMap.reset();
}

// Null for an empty pointer as well as for a plain drive, so a caller may ignore the result of
// GetDrive and test this one instead.
CManagedDrive_Tesso* CDriveManager_Tesso::TessoDrive(CLockedDrivePtr<CManagedDrive>& drive) const {
  return dynamic_cast<CManagedDrive_Tesso*>(drive.Get());
}

void CDriveManager_Tesso::DetectCDAddresses() {
  // The drive map gives each optical drive a letter, and the library knows
  // drives by that letter's index.
  m_addressesKnown = TRUE;
  for (int i = 0; i < 26; ++i) {
    // Asks the system, because the cached type reads 0 until the drive has been polled.
    if (GetDriveTypeOfIndex(i) != DRIVE_CDROM) continue;
    CLockedDrivePtr<CManagedDrive> drive(GetDriveObject(i));
    // D: has index 3 and so gets target 3, LUN 0; MapCDDrives looks for the record with the same
    // pair.
    drive->SetSCSIAddress(i, 0, 0);
  }
}

void CDriveManager_Tesso::MapCDDrives() {
  if (!m_driveMap) return;
  const int count = m_driveMap->GetDriveCount();
  if (m_addressesKnown) {
    for (int i = 0; i < count; ++i) {
      CDDRIVEINFO* info = m_driveMap->GetDriveInfo(i);
      if (!info) continue;
      for (int letter = 0; letter < 26; ++letter) {
        if (GetDriveTypeOfIndex(letter) != DRIVE_CDROM) continue;
        CLockedDrivePtr<CManagedDrive> drive(GetDriveObject(letter));
        auto* cd = TessoDrive(drive);
        if (!cd || drive->GetSCSITarget() != static_cast<signed char>(info->target) ||
            drive->GetSCSILun() != static_cast<signed char>(info->lun))
          continue;
        cd->SetDriveInfo(info);
        if (!cd->RestoreDriveSettings(i, letter - 1, m_driveMap.get())) cd->SaveDriveSettings(i, letter - 1);
        break;
      }
    }
    // m_cdDriveCount keeps the map's own count here, including records that matched no letter.
    return;
  }
  int handled = 0;
  int letter = 0;
  for (int i = 0; i < count; ++i) {
    while (letter < 26 && GetDriveTypeOfIndex(letter) != DRIVE_CDROM) ++letter;
    if (letter >= 26) break;
    CDDRIVEINFO* info = m_driveMap->GetDriveInfo(i);
    CLockedDrivePtr<CManagedDrive> drive(GetDriveObject(letter));
    if (auto* cd = TessoDrive(drive); cd && info) {
      cd->SetDriveInfo(info);
      if (!cd->RestoreDriveSettings(i, letter, m_driveMap.get())) cd->SaveDriveSettings(i, letter);
    }
    ++handled;
    ++letter;
  }
  m_cdDriveCount = handled;
}

BOOL CDriveManager_Tesso::GetCDInfo(int letter, CCDInfo& out) {
  CLockedDrivePtr<CManagedDrive> drive;
  if (!GetDrive(letter, drive)) return FALSE;
  auto* cd = TessoDrive(drive);
  if (!cd || !cd->GetDriveInfo()) return FALSE;
  // Copies only the CCDInfo part of the drive, while its lock is still held.
  out = *cd;
  return TRUE;
}

BOOL CDriveManager_Tesso::FindCDDrive(int n, int& letter, CCDInfo& out) {
  int found = -1;
  for (int i = 0; i < 26; ++i) {
    CLockedDrivePtr<CManagedDrive> drive(GetDriveObject(i));
    auto* cd = TessoDrive(drive);
    if (!cd || !cd->GetDriveInfo()) continue;
    // With records on D: and F:, n = 1 passes D: (found is 0) and answers letter 5. A negative n
    // matches nothing, and on FALSE both outputs stay untouched.
    if (++found == n) {
      letter = i;
      out = *cd;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CDriveManager_Tesso::GetTrackCount(int letter, int& count) {
  count = 0;
  CLockedDrivePtr<CManagedDrive> drive;
  GetDrive(letter, drive);
  auto* cd = TessoDrive(drive);
  if (!cd) return FALSE;
  // Declared after the locked drive, so it is destroyed first, while the drive's lock is still
  // held.
  CCDDeviceRef ref(letter, cd->GetDriveInfo());
  CdDevice* device = ref.GetDevice();
  if (!drive->IsMediaPresent() || !device) return FALSE;
  count = device->GetTrackCount();
  return TRUE;
}

BOOL CDriveManager_Tesso::IsAudioTrack(int letter, int trackIndex) {
  CLockedDrivePtr<CManagedDrive> drive;
  GetDrive(letter, drive);
  auto* cd = TessoDrive(drive);
  // The entry takes a 1-based number in a BYTE: index 254 becomes 255, but 255 would wrap to 0.
  if (!cd || trackIndex < 0 || trackIndex > 254) return FALSE;
  CCDDeviceRef ref(letter, cd->GetDriveInfo());
  CdDevice* device = ref.GetDevice();
  if (!drive->IsMediaPresent() || !device) return FALSE;
  CDTRACKENTRY entry;
  entry.number = static_cast<BYTE>(trackIndex + 1);
  return device->ReadTrackEntry(entry) && entry.kind == 0;
}

void CDriveManager_Tesso::UnlockAllDoors() {
  for (int i = 0; i < 26; ++i) {
    if (GetDriveTypeOfIndex(i) != DRIVE_CDROM) continue;
    CLockedDrivePtr<CManagedDrive> drive;
    GetDrive(i, drive);
    if (auto* cd = TessoDrive(drive)) cd->UnlockDoor();
  }
}

int CDriveManager_Tesso::InvalidateCDDrives() {
  for (int i = 0; i < 26; ++i) {
    if (GetDriveTypeOfIndex(i) != DRIVE_CDROM) continue;
    CLockedDrivePtr<CManagedDrive> drive(GetDriveObject(i));
    auto* cd = TessoDrive(drive);
    if (!cd || !cd->GetDriveInfo()) continue;
    // Must come before Invalidate, since GetDriveType answers 0 once the info is marked invalid.
    InvalidateTypeCache(drive->GetDriveType());
    // TRUE because the system has just reported the letter; the next Poll then reads in full
    // without announcing the letter as new.
    drive->Invalidate(TRUE);
  }
  return 1;
}
