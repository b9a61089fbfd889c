#pragma once
// How the program stores what it knows about one media file: set the values
// that are known, Execute. The statement finds or creates the volume,
// folder, file-name and file rows and writes exactly the columns that were
// set; afterwards it forgets the values and keeps only the file id it wrote.
// One transaction and one statement serve all executions until Commit.

#include <cstdint>

#include "platform/base/WinTypes.h"
#include "rvdba/frame/IRVDBA.h"

namespace rvdba {

class IRVDBCondition;

enum ERVDBVolumeLocation {
  rvdbvlLocalFixedHD = 1,
  rvdbvlLocalRemoveable = 2,
  rvdbvlLocalCDROM = 3,
  rvdbvlNetworkDrive = 4,
};

class IRVDBWrite : public IRVDBA {
 public:
  // 0, RVDB_S_NO_TRANSACTION when nothing was written yet, or the scope's code.
  virtual uint32_t Commit() = 0;
  virtual uint32_t Execute() = 0;
  // Forgets the values and the last file id.
  virtual uint32_t Reset() = 0;
  // Writes the values files can share to every file the condition selects.
  virtual uint32_t ExecuteToAllMatchingFiles(IRVDBCondition* condition) = 0;
  // The file id of the last Execute; RVDB_E_FAIL (and `id` untouched) when none.
  virtual uint32_t GetFileID(int* id) = 0;
  virtual uint32_t SetFileID(int id) = 0;
  virtual uint32_t SetPath(const char* path) = 0;
  virtual uint32_t SetFileName(const char* name) = 0;
  virtual uint32_t SetDirectory(const char* directory) = 0;
  virtual uint32_t SetDrive(const char* drive) = 0;
  virtual uint32_t SetVolumeSerial(int serial) = 0;
  // RVDB_E_INVALIDARG (and kind 0) outside 1 to 4.
  virtual uint32_t SetLocation(int location) = 0;
  virtual uint32_t SetDirectoryType(int type) = 0;
  virtual uint32_t SetVolumeName(const char* name) = 0;
  virtual uint32_t SetFilesystemName(const char* name) = 0;
  virtual uint32_t SetDirFlags(int flags) = 0;
  virtual uint32_t ClearDirFlags(int flags) = 0;
  virtual uint32_t SetHardLinkTarget(const char* path) = 0;
  virtual uint32_t SetFilesize(int64_t size) = 0;
  virtual uint32_t SetLastWriteTime(const FILETIME* time) = 0;
  virtual uint32_t SetCreationTime(const FILETIME* time) = 0;
  virtual uint32_t SetJpxLastWrite(const FILETIME* time) = 0;
  virtual uint32_t SetUserSort(int sort) = 0;
  // The texts: RVDB_E_FAIL and no change for null.
  virtual uint32_t SetArtist(const char* artist) = 0;
  virtual uint32_t SetAlbum(const char* album) = 0;
  virtual uint32_t SetGenre(const char* genre) = 0;
  // Null sets the comment to null and returns RVDB_E_FAIL.
  virtual uint32_t SetComment(const char* comment) = 0;
  virtual uint32_t SetTitle(const char* title) = 0;
  virtual uint32_t SetTrackNr(int16_t track) = 0;
  virtual uint32_t AddUsageCount(int amount) = 0;
  // Null asks for an explicit null; an invalid time gives RVDB_E_INVALIDARG.
  virtual uint32_t SetMediaCreationTime(const SYSTEMTIME* time) = 0;
  // Null writes null.
  virtual uint32_t SetUserRating(const BYTE* rating) = 0;
  virtual uint32_t SetMetaDataSource(int source) = 0;
  virtual uint32_t SetStreamlen(int64_t length) = 0;
  virtual uint32_t SetTempo(float tempo) = 0;
  virtual uint32_t SetAutoLoudness(float loudness) = 0;
  virtual uint32_t SetStreamStart(int64_t position) = 0;
  virtual uint32_t SetStreamEnd(int64_t position) = 0;
  virtual uint32_t SetInMarker(int64_t position) = 0;
  virtual uint32_t SetOutMarker(int64_t position) = 0;
  virtual uint32_t SetBitrate(float bitrate) = 0;
  virtual uint32_t SetBitrateType(int type) = 0;
  virtual uint32_t SetSPInstr(const char* name, const char* group) = 0;
  virtual uint32_t SetSPStyle(const char* name, const char* group) = 0;
  virtual uint32_t SetResolution(int horizontal, int vertical) = 0;
  virtual uint32_t SetAspectRatio(float ratio) = 0;
  virtual uint32_t ClearFileFlags(int flags) = 0;
  virtual uint32_t SetFileFlags(int flags) = 0;
  virtual uint32_t AddFACFlags(int flags) = 0;
  virtual uint32_t SetBackupOf(const char* sourcePath, int copy) = 0;
  virtual uint32_t MarkBackupTime() = 0;
  virtual uint32_t SetUser(int toCurrentUser) = 0;
  // Null asks for an explicit null.
  virtual uint32_t SetLocSonvex(const int64_t* id) = 0;

 protected:
  ~IRVDBWrite() = default;
};

uint32_t RVDBCreateWrite(IRVDBWrite** out);

// The packed media time YYYYMMDDhhmmssmmmW; false for an invalid time.
bool PackMediaTime(const SYSTEMTIME& time, int64_t& packed);

}  // namespace rvdba
