/*
 * Caches what the system tells about one drive letter and reports changes as bits returned by
 * Poll. While the cache is invalid, Poll makes a full first read; otherwise it makes a re-read,
 * which the back-off tick can put off. Refresh and Invalidate do not read the volume: they clear
 * m_infoValid, so that the next Poll takes the full way. The methods take no lock themselves and
 * count on the caller holding the drive's.
 */
#include "files/drives/CManagedDrive.h"

#include "platform/base/WinError.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Time.h"

namespace {

// Bit 0 of the mask is A:, so a mask of 0xC holds C: and D:, and index 3 gives 1. The range test
// comes first to keep the shift count valid.
bool LetterInMask(int index) { return index >= 0 && index < 26 && (GetLogicalDrives() >> index) & 1u; }

}  // namespace

CManagedDrive::CManagedDrive() {
  m_filter = WatchFilter;
  m_watchSubtree = TRUE;
}

CManagedDrive::~CManagedDrive() = default;

LONG CManagedDrive::AddRef() const { return ++m_refCount; }

// The mutex is a member, so the lock must be left before the last Release, as CLockedDrivePtr
// does.
LONG CManagedDrive::Release() const {
  const LONG left = --m_refCount;
  if (left == 0) delete this;
  return left;
}

void CManagedDrive::Init(int index, BOOL letterPresent) {
  m_index = index;
  m_rootPath = RvOSAL::RvPath::RvPathDrive(index);
  m_letterPresent = letterPresent;
  m_path = m_rootPath.GetFullPath();
}

void CManagedDrive::SetSCSIAddress(int target, int lun, DWORD autoInsert) {
  m_scsiTarget = static_cast<signed char>(target);
  m_scsiLun = static_cast<signed char>(lun);
  m_autoInsert = autoInsert;
}

DWORD CManagedDrive::GetMediaType() { return m_mediaType; }

BOOL CManagedDrive::IsFloppy() {
  const DWORD type = GetMediaType();
  return (type >= 1 && type <= 10) || (type >= 13 && type <= 22);
}

int CManagedDrive::Refresh() {
  m_letterPresent = m_index != -1 && LetterInMask(m_index);
  m_infoValid = FALSE;
  return m_letterPresent;
}

void CManagedDrive::Invalidate(BOOL letterPresent) {
  m_infoValid = FALSE;
  m_letterPresent = letterPresent;
}

// A slow drive is asked less often: a read from tick 1000 to 1030 sets 1030 + 100 * 30 + 1 = 4031,
// and ReRead answers from the cache up to and including that tick.
void CManagedDrive::SetNextPollTick(DWORD start) {
  const DWORD now = GetTickCount();
  m_nextPollTick = now + 100 * (now - start) + 1;
}

DWORD CManagedDrive::Poll() { return m_infoValid ? ReRead() : FirstRead(); }

DWORD CManagedDrive::FirstRead() {
  const DWORD start = GetTickCount();
  if (m_index == -1) return 0;
  DWORD result = 0;
  if (!m_letterPresent) {
    if (!LetterInMask(m_index)) return 0;
    m_letterPresent = TRUE;
    result = PollArrived;
  }
  const CString root = m_rootPath.GetFullPath();
  m_driveType = GetDriveTypeA(root);
  char label[256] = {};
  char fileSystem[256] = {};
  if (GetVolumeInformationA(root, label, sizeof label, &m_volumeSerial, &m_maxComponentLength, &m_fileSystemFlags,
                            fileSystem, sizeof fileSystem)) {
    m_volumeLabel = label;
    m_fileSystemName = fileSystem;
    result |= PollRead;
    // m_mediaPresent starts as TRUE, so a medium found by the very first read is not reported as
    // an arrival on this account.
    if (!m_mediaPresent) result |= PollArrived;
    m_mediaPresent = TRUE;
  } else {
    // The read also fails for an empty drive, so only a missing letter counts as gone.
    if (!LetterInMask(m_index)) result |= PollGone;
    m_mediaPresent = FALSE;
  }
  m_driveType = GetDriveTypeA(root);
  m_infoValid = TRUE;
  if (m_driveType == DRIVE_REMOTE) {
    char buffer[1000] = {};
    DWORD size = sizeof buffer;
    if (WNetGetUniversalNameA(root, UNIVERSAL_NAME_INFO_LEVEL, buffer, &size) == NO_ERROR) {
      // The name of the root ends in a backslash; the share is named without.
      m_uncName = reinterpret_cast<UNIVERSAL_NAME_INFO*>(buffer)->lpUniversalName;
      m_uncName.TrimRight('\\');
    } else {
      // Without the share name the cache stays invalid, so the next Poll makes the full read again
      // and does not wait for the back-off.
      m_infoValid = FALSE;
    }
  }
  SetNextPollTick(start);
  return result;
}

DWORD CManagedDrive::ReRead() {
  const DWORD start = GetTickCount();
  // Signed distance, so that the 49.7-day wrap of the tick count is harmless.
  if (static_cast<LONG>(start - m_nextPollTick) <= 0 || IsFloppy()) return PollRead;
  DWORD result = 0;
  if (!LetterInMask(m_index)) {
    result = m_letterPresent ? PollGone : 0;
    m_letterPresent = FALSE;
    m_mediaPresent = FALSE;
  } else {
    if (!m_letterPresent) {
      m_letterPresent = TRUE;
      result = PollArrived;
    }
    // A fixed disk whose volume is present is not read again; a changed label shows only after
    // Refresh or Invalidate.
    if (!(m_mediaPresent && m_driveType == DRIVE_FIXED)) {
      char label[256] = {};
      char fileSystem[256] = {};
      // Locals, so that a failed call leaves the cached serial and flags as they were.
      DWORD serial = 0, maxLength = 0, flags = 0;
      if (GetVolumeInformationA(m_rootPath.GetFullPath(), label, sizeof label, &serial, &maxLength, &flags, fileSystem,
                                sizeof fileSystem)) {
        // A different serial tells of a disc swapped between two polls, when no poll saw the drive
        // empty.
        if (!m_mediaPresent || serial != m_volumeSerial) result |= PollArrived;
        m_volumeLabel = label;
        m_volumeSerial = serial;
        m_maxComponentLength = maxLength;
        m_fileSystemFlags = flags;
        m_fileSystemName = fileSystem;
        m_mediaPresent = TRUE;
      } else if (m_mediaPresent) {
        m_mediaPresent = FALSE;
        result |= PollGone;
      }
    }
  }
  m_infoValid = TRUE;
  result |= PollRead;
  SetNextPollTick(start);
  return result;
}
