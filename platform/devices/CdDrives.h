#pragma once
// The CD drive access library as the program uses it: a map of the CD
// drives (one drive-information record each) and a device object on a
// record for door, speed and track queries. Backed by libcdio. A drive's
// address is the index of its letter (the drive map gives every optical
// drive a letter), so drives are matched to letters by address. A record's
// device may also name a CUE sheet, which libcdio reads as a disc image.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

// How a drive reads audio, as the application keeps it per drive.
struct CDREADSETTINGS {
  int maxSectors = 26;
  int syncSectors = 1;
  int mode = 0;
  int digitalAudioTest = 1;
  int spinUpMode = 0;
  int spinUpTime = 0;
  int useLastReadable = 0;
  int useC2 = 0;
  int spinDown = 0;
  int useParanoid = 0;
  int minParanoid = 0;
  int maxParanoid = 0;
  int cdText = 1;
  int standardToc = 1;
  int extendedTocFormat = 0;
};

struct CDDRIVEINFO {
  int target = -1;  // the address: the drive letter's index
  int lun = 0;
  int adapter = 0;
  int type = 5;
  // Door handling on reads: 0 leaves the door alone; the program sets 27
  // before unlocking, which marks the drive as one whose door it unlocks.
  int doorMode = 0;
  char device[260] = {};
  CDREADSETTINGS reading;
};

struct CDTRACKENTRY {
  BYTE number = 0;  // 1-based track number, set by the caller
  BYTE reserved[3] = {};
  int kind = 0;  // 0 audio, 1 data
  DWORD startSector = 0;
  DWORD sectorCount = 0;
};

// The access layer has nothing to load here; both succeed.
BOOL CdLoadAccessLayer();
void CdFreeAccessLayer();

class CdDriveMap {
 public:
  // `flags` as the library takes it (1: every drive); the drives are the
  // optical drives of the drive map at this moment.
  explicit CdDriveMap(int flags);
  int GetDriveCount() const { return static_cast<int>(drives_.size()); }
  // Null when there is no n-th drive.
  CDDRIVEINFO* GetDriveInfo(int n);
  // Takes the settings of a modified record for the n-th drive.
  BOOL SetDriveInfo(int n, const CDDRIVEINFO& info);

 private:
  std::vector<CDDRIVEINFO> drives_;
};

class CdDevice {
 public:
  explicit CdDevice(const CDDRIVEINFO& info);
  ~CdDevice();
  CdDevice(const CdDevice&) = delete;
  CdDevice& operator=(const CdDevice&) = delete;

  // Fills the record's address and device from the drive.
  BOOL ReadDriveInfo(CDDRIVEINFO& info);
  // 0 unlocks the door.
  BOOL LockDoor(BOOL lock);
  // The reading speed last set (-1 until set).
  int GetSpeed() const { return speed_; }
  BOOL SetSpeed(int speed);
  // 0 when no disc can be read.
  int GetTrackCount();
  // Fills the entry of track `entry.number`; false when there is none.
  BOOL ReadTrackEntry(CDTRACKENTRY& entry);
  // The disc's text of a track (title and performer) and of the disc
  // (its title); empty where the disc has none.
  BOOL ReadTrackText(int number, std::string& title, std::string& performer);
  std::string GetDiscName();

  // Audio reading keeps the drive open from Begin to End; reads of 2,352
  // bytes a sector answer the sectors read. The calls of every thread
  // take turns on the drive.
  BOOL BeginAudioReading();
  int ReadAudioSectors(DWORD firstSector, int count, void* destination);
  void EndAudioReading();
  // Most sectors one read request takes.
  int GetMaxSectorsPerRead() const { return info_.reading.maxSectors > 0 ? info_.reading.maxSectors : 26; }

 private:
  bool Open();
  void Close();

  CDDRIVEINFO info_;
  std::recursive_mutex lock_;
  int readers_ = 0;
  void* cdio_ = nullptr;
  int speed_ = -1;
};
