#pragma once
// One media file's row from a read: a typed getter per predefined column.
// A column the read did not select is fetched on demand by file id, at the
// cost of one query. Getters return 0, RVDB_E_FAIL for a null value, or
// RVDB_E_INVALIDARG for a column that can neither be read from the row nor
// by file id.

#include <cstdint>

#include "platform/base/WinTypes.h"
#include "rvdba/frame/IRVDBA.h"

class CString;
namespace RvOSAL {
class RvPath;
}

namespace rvdba {

class IRVDBCategoryList;

class IRVDBDataSet : public IRVDBA {
 public:
  virtual uint32_t GetFileID(int* id) = 0;
  virtual uint32_t GetFilename(CString* name) = 0;
  virtual uint32_t GetDirectory(CString* directory) = 0;
  // The root the file's volume is mounted under now.
  virtual uint32_t GetDriveRoot(RvOSAL::RvPath* root) = 0;
  virtual uint32_t GetDrive(CString* drive) = 0;
  virtual uint32_t GetExtension(CString* extension) = 0;
  virtual uint32_t GetPath(RvOSAL::RvPath* path) = 0;
  virtual uint32_t GetPath(CString* path) = 0;
  virtual uint32_t GetVolumeName(CString* name) = 0;
  virtual uint32_t GetFilesystemName(CString* name) = 0;
  virtual uint32_t GetVolumeSerial(int* serial) = 0;
  virtual uint32_t GetLocation(int* location) = 0;
  virtual uint32_t GetDirectoryID(int* id) = 0;
  // RVDB_E_NOT_NETWORK unless the volume is a network share.
  virtual uint32_t GetShare(RvOSAL::RvPath* share) = 0;
  virtual uint32_t GetShare(CString* share) = 0;
  virtual uint32_t GetVolumeID(int* id) = 0;
  virtual uint32_t GetFilesize(int64_t* size) = 0;
  virtual uint32_t GetLastWriteTime(FILETIME* time) = 0;
  virtual uint32_t GetJpxLastWrite(FILETIME* time) = 0;
  virtual uint32_t GetCreationTime(FILETIME* time) = 0;
  virtual uint32_t GetLastDBWriteTime(SYSTEMTIME* time) = 0;
  virtual uint32_t GetDirectoryType(int* type) = 0;
  virtual uint32_t GetDirectoryFlags(int* flags) = 0;
  virtual uint32_t GetUserSort(int* sort) = 0;
  virtual uint32_t GetFolderCreationTime(FILETIME* time) = 0;
  virtual uint32_t GetFileFlags(int* flags) = 0;
  virtual uint32_t GetFACFlags(int* flags) = 0;
  virtual uint32_t GetMediatypeFlags(int* flags) = 0;
  virtual uint32_t GetArtist(CString* artist) = 0;
  virtual uint32_t GetAlbum(CString* album) = 0;
  virtual uint32_t GetGenre(CString* genre) = 0;
  virtual uint32_t GetComment(CString* comment) = 0;
  virtual uint32_t GetTitle(CString* title) = 0;
  virtual uint32_t GetTrackNr(int16_t* track) = 0;
  virtual uint32_t GetMediaCreationTime(SYSTEMTIME* time) = 0;
  virtual uint32_t GetYear(int* year) = 0;
  virtual uint32_t GetArtistID(int* id) = 0;
  virtual uint32_t GetAlbumID(int* id) = 0;
  virtual uint32_t GetGenreID(int* id) = 0;
  virtual uint32_t GetSPInstr(CString* name) = 0;
  virtual uint32_t GetSPInstrGroup(CString* name) = 0;
  virtual uint32_t GetSPStyle(CString* name) = 0;
  virtual uint32_t GetSPStyleGroup(CString* name) = 0;
  virtual uint32_t GetSPInstrID(int* id) = 0;
  virtual uint32_t GetSPInstrGroupID(int* id) = 0;
  virtual uint32_t GetSPStyleID(int* id) = 0;
  virtual uint32_t GetSPStyleGroupID(int* id) = 0;
  virtual uint32_t GetUsageCounter(int* count) = 0;
  virtual uint32_t GetUserRating(BYTE* rating) = 0;
  // Always 0; the source is 0 when it cannot be read.
  virtual uint32_t GetMetaDataSource(int* source) = 0;
  virtual uint32_t GetStreamlen(int64_t* length) = 0;
  virtual uint32_t GetTempo(float* tempo) = 0;
  virtual uint32_t GetAutoLoudness(float* loudness) = 0;
  virtual uint32_t GetInMarker(int64_t* position) = 0;
  virtual uint32_t GetOutMarker(int64_t* position) = 0;
  virtual uint32_t GetStreamStart(int64_t* position) = 0;
  virtual uint32_t GetStreamEnd(int64_t* position) = 0;
  virtual uint32_t GetBitrate(float* bitrate) = 0;
  virtual uint32_t GetBitrateType(int* type) = 0;
  virtual uint32_t GetResolution(int* horizontal, int* vertical) = 0;
  virtual uint32_t GetAspectRatio(float* ratio) = 0;
  virtual uint32_t GetBackupTime(FILETIME* time) = 0;
  virtual uint32_t IsOwnFile(int* own) = 0;
  virtual uint32_t GetUser(CString* user) = 0;
  virtual uint32_t GetCatAssignCount(int16_t* count) = 0;
  // The file's categories with their face regions (needs C_FileID); the list
  // comes with one reference, and only when it could be read.
  virtual uint32_t GetCategories(IRVDBCategoryList** list) = 0;
  virtual uint32_t GetCount(int* count) = 0;
  virtual uint32_t GetLocSonvex(int64_t* id) = 0;

 protected:
  ~IRVDBDataSet() = default;
};

// The packed media time YYYYMMDDhhmmssmmmW as a SYSTEMTIME.
SYSTEMTIME UnpackMediaTime(int64_t packed);

}  // namespace rvdba
