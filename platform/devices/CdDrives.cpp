/*
 * Lists the optical drives and carries out door, speed, track, text and audio requests through
 * libcdio. CdDriveMap copies the drive records once, when it is built, and a CdDevice works on its
 * own copy of one record. Requests that need the disc take the lock, open the handle if necessary
 * and then call Close, which does nothing while an audio reading is in progress. Such requests
 * therefore share the handle of a running reading. ReadAudioSectors works only between
 * BeginAudioReading and EndAudioReading.
 */
#include "platform/devices/CdDrives.h"

#include <cdio/cdio.h>
#include <cdio/mmc.h>
#include <cdio/mmc_ll_cmds.h>

#include <strings.h>

#include <cstring>
#include <string>

#include "platform/files/DriveMap.h"

namespace {

// Case is ignored and something must precede the extension: "a.CUE" has five characters and
// matches, while ".cue" alone has four and does not.
bool IsCueSheet(const char* device) {
  const size_t n = std::strlen(device);
  return n > 4 && strcasecmp(device + n - 4, ".cue") == 0;
}

}  // namespace

BOOL CdLoadAccessLayer() { return TRUE; }
void CdFreeAccessLayer() {}

CdDriveMap::CdDriveMap(int /*flags*/) {
  for (const platform::DriveInfo& d : platform::DriveMap::Instance().Drives()) {
    if (!d.optical) continue;
    CDDRIVEINFO info;
    // Letter D gives address 3.
    info.target = d.letter - 'A';
    // Copies at most 259 characters, so the last byte keeps the zero from the record's initialiser
    // and ends the string.
    std::strncpy(info.device, d.device.c_str(), sizeof info.device - 1);
    drives_.push_back(info);
  }
}

// The pointer leads into the map's own vector, which does not grow after construction, so it stays
// valid as long as the map does.
CDDRIVEINFO* CdDriveMap::GetDriveInfo(int n) {
  return n >= 0 && n < GetDriveCount() ? &drives_[static_cast<size_t>(n)] : nullptr;
}

// The work is done on a copy, so the caller may pass the very record that GetDriveInfo returned.
BOOL CdDriveMap::SetDriveInfo(int n, const CDDRIVEINFO& info) {
  CDDRIVEINFO* own = GetDriveInfo(n);
  if (!own) return FALSE;
  // The address and device stay the drive's own.
  CDDRIVEINFO copy = info;
  copy.target = own->target;
  copy.lun = own->lun;
  std::memcpy(copy.device, own->device, sizeof copy.device);
  *own = copy;
  return TRUE;
}

// The caller's array may be filled to its end, so the terminator is forced before strlen or
// libcdio reads the name.
CdDevice::CdDevice(const CDDRIVEINFO& info) : info_(info) { info_.device[sizeof info_.device - 1] = '\0'; }

CdDevice::~CdDevice() {
  // Clears readings that were never ended; otherwise Close would return early and leave the handle
  // open.
  readers_ = 0;
  Close();
}

// Callers hold the lock. An open handle is reused, and a record without a device name fails here.
bool CdDevice::Open() {
  if (cdio_) return true;
  if (!info_.device[0]) return false;
  cdio_ = cdio_open(info_.device, IsCueSheet(info_.device) ? DRIVER_BINCUE : DRIVER_DEVICE);
  return cdio_ != nullptr;
}

void CdDevice::Close() {
  // An audio reading holds the drive open until it ends.
  if (readers_ > 0) return;
  if (cdio_) cdio_destroy(static_cast<CdIo_t*>(cdio_));
  cdio_ = nullptr;
}

BOOL CdDevice::ReadDriveInfo(CDDRIVEINFO& info) {
  std::lock_guard hold(lock_);
  info.target = info_.target;
  info.lun = info_.lun;
  std::memcpy(info.device, info_.device, sizeof info.device);
  return info_.device[0] != '\0';
}

BOOL CdDevice::LockDoor(BOOL lock) {
  std::lock_guard hold(lock_);
  if (!Open()) return FALSE;
  const driver_return_code_t rc =
      mmc_prevent_allow_medium_removal(static_cast<CdIo_t*>(cdio_), lock != 0, false, mmc_timeout_ms);
  Close();
  return rc == DRIVER_OP_SUCCESS;
}

BOOL CdDevice::SetSpeed(int speed) {
  std::lock_guard hold(lock_);
  // Stored before the drive is opened, so GetSpeed answers the requested speed even when the drive
  // does not take it.
  speed_ = speed;
  if (!Open()) return FALSE;
  const driver_return_code_t rc = cdio_set_speed(static_cast<CdIo_t*>(cdio_), speed);
  Close();
  return rc == DRIVER_OP_SUCCESS;
}

int CdDevice::GetTrackCount() {
  std::lock_guard hold(lock_);
  if (!Open()) return 0;
  const track_t count = cdio_get_num_tracks(static_cast<CdIo_t*>(cdio_));
  Close();
  // The invalid marker is a nonzero track number and would otherwise pass for a count.
  return count == CDIO_INVALID_TRACK ? 0 : count;
}

BOOL CdDevice::ReadTrackEntry(CDTRACKENTRY& entry) {
  std::lock_guard hold(lock_);
  if (!Open()) return FALSE;
  auto* cdio = static_cast<CdIo_t*>(cdio_);
  const track_t first = cdio_get_first_track_num(cdio);
  const track_t count = cdio_get_num_tracks(cdio);
  BOOL ok = FALSE;
  if (first != CDIO_INVALID_TRACK && count != CDIO_INVALID_TRACK && entry.number >= 1 && entry.number <= count) {
    // The entry counts from 1 whatever the disc's first track is: with first track 3, entry 2 is
    // track 4.
    const track_t track = static_cast<track_t>(first + entry.number - 1);
    entry.kind = cdio_get_track_format(cdio, track) == TRACK_FORMAT_AUDIO ? 0 : 1;
    entry.startSector = static_cast<DWORD>(cdio_get_track_lsn(cdio, track));
    entry.sectorCount = cdio_get_track_sec_count(cdio, track);
    ok = TRUE;
  }
  Close();
  return ok;
}

// TRUE means the disc could be opened, not that it has text; both strings are emptied first and
// stay so when nothing is found.
BOOL CdDevice::ReadTrackText(int number, std::string& title, std::string& performer) {
  std::lock_guard hold(lock_);
  title.clear();
  performer.clear();
  if (!Open()) return FALSE;
  auto* cdio = static_cast<CdIo_t*>(cdio_);
  const track_t first = cdio_get_first_track_num(cdio);
  if (const cdtext_t* text = cdio_get_cdtext(cdio); text && first != CDIO_INVALID_TRACK && number >= 1) {
    const auto track = static_cast<track_t>(first + number - 1);
    if (const char* t = cdtext_get_const(text, CDTEXT_FIELD_TITLE, track)) title = t;
    if (const char* p = cdtext_get_const(text, CDTEXT_FIELD_PERFORMER, track)) performer = p;
  }
  Close();
  return TRUE;
}

std::string CdDevice::GetDiscName() {
  std::lock_guard hold(lock_);
  std::string name;
  if (!Open()) return name;
  if (const cdtext_t* text = cdio_get_cdtext(static_cast<CdIo_t*>(cdio_)))
    if (const char* t = cdtext_get_const(text, CDTEXT_FIELD_TITLE, 0)) name = t;
  Close();
  return name;
}

// Returns without Close on purpose, leaving the handle open. A failed call counts no reader and
// must not be paired with EndAudioReading, which could end another caller's reading.
BOOL CdDevice::BeginAudioReading() {
  std::lock_guard hold(lock_);
  if (!Open()) return FALSE;
  ++readers_;
  return TRUE;
}

// Answers all or nothing: count on success, otherwise 0. The destination must hold 2,352 bytes for
// each sector, so 4,704 for two.
int CdDevice::ReadAudioSectors(DWORD firstSector, int count, void* destination) {
  std::lock_guard hold(lock_);
  if (!cdio_ || readers_ == 0 || count <= 0 || !destination) return 0;
  const driver_return_code_t rc = cdio_read_audio_sectors(static_cast<CdIo_t*>(cdio_), destination,
                                                          static_cast<lsn_t>(firstSector), static_cast<uint32_t>(count));
  return rc == DRIVER_OP_SUCCESS ? count : 0;
}

void CdDevice::EndAudioReading() {
  std::lock_guard hold(lock_);
  // With two readers the first End leaves the drive open and the second closes it; an End too many
  // is ignored.
  if (readers_ > 0 && --readers_ == 0) Close();
}
