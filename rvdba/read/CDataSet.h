/*
 * Declares the row object that a read hands out, with getters for its columns and for values
 * derived from them. While attached, the row holds a counted reference on its read, and the read
 * points back at the row without counting; Detach or the destructor ends that link. A caller may
 * keep a row beyond the next fetch, but each column then costs a query of its own. Derived classes
 * can replace two raw values without touching the public getters.
 */
#pragma once
// One fetched row of a read. While attached it reads the read's current
// row; detached (by the read's next fetch) it reads by its file id.

#include <cstdint>
#include <string>

#include "rvdba/frame/CRVDBFlag.h"
#include "rvdba/frame/CRVDBObject.h"
#include "rvdba/read/IRVDBDataSet.h"

namespace rvdba {

class CRead;

class CDataSet : public CRVDBObject<IRVDBDataSet> {
 public:
  // The read must stand on a fetched row, since the constructor takes the file id from it.
  explicit CDataSet(CRead& read);
  ~CDataSet() override;

  // Drops the read; later getters read by file id.
  void Detach();

  uint32_t GetFileID(int* id) override;
  uint32_t GetFilename(CString* name) override;
  uint32_t GetDirectory(CString* directory) override;
  // For a network volume without a mapped letter this gives the share itself, while GetDrive
  // returns the code of the failed lookup.
  uint32_t GetDriveRoot(RvOSAL::RvPath* root) override;
  uint32_t GetDrive(CString* drive) override;
  uint32_t GetExtension(CString* extension) override;
  uint32_t GetPath(RvOSAL::RvPath* path) override;
  uint32_t GetPath(CString* path) override;
  uint32_t GetVolumeName(CString* name) override;
  uint32_t GetFilesystemName(CString* name) override;
  uint32_t GetVolumeSerial(int* serial) override;
  uint32_t GetLocation(int* location) override;
  uint32_t GetDirectoryID(int* id) override;
  uint32_t GetShare(RvOSAL::RvPath* share) override;
  uint32_t GetShare(CString* share) override;
  uint32_t GetVolumeID(int* id) override;
  uint32_t GetFilesize(int64_t* size) override;
  uint32_t GetLastWriteTime(FILETIME* time) override;
  uint32_t GetJpxLastWrite(FILETIME* time) override;
  uint32_t GetCreationTime(FILETIME* time) override;
  uint32_t GetLastDBWriteTime(SYSTEMTIME* time) override;
  uint32_t GetDirectoryType(int* type) override;
  uint32_t GetDirectoryFlags(int* flags) override;
  uint32_t GetUserSort(int* sort) override;
  uint32_t GetFolderCreationTime(FILETIME* time) override;
  uint32_t GetFileFlags(int* flags) override;
  uint32_t GetFACFlags(int* flags) override;
  uint32_t GetMediatypeFlags(int* flags) override;
  uint32_t GetArtist(CString* artist) override;
  uint32_t GetAlbum(CString* album) override;
  uint32_t GetGenre(CString* genre) override;
  uint32_t GetComment(CString* comment) override;
  uint32_t GetTitle(CString* title) override;
  uint32_t GetTrackNr(int16_t* track) override;
  uint32_t GetMediaCreationTime(SYSTEMTIME* time) override;
  uint32_t GetYear(int* year) override;
  uint32_t GetArtistID(int* id) override;
  uint32_t GetAlbumID(int* id) override;
  uint32_t GetGenreID(int* id) override;
  uint32_t GetSPInstr(CString* name) override;
  uint32_t GetSPInstrGroup(CString* name) override;
  uint32_t GetSPStyle(CString* name) override;
  uint32_t GetSPStyleGroup(CString* name) override;
  uint32_t GetSPInstrID(int* id) override;
  uint32_t GetSPInstrGroupID(int* id) override;
  uint32_t GetSPStyleID(int* id) override;
  uint32_t GetSPStyleGroupID(int* id) override;
  uint32_t GetUsageCounter(int* count) override;
  uint32_t GetUserRating(BYTE* rating) override;
  uint32_t GetMetaDataSource(int* source) override;
  uint32_t GetStreamlen(int64_t* length) override;
  uint32_t GetTempo(float* tempo) override;
  uint32_t GetAutoLoudness(float* loudness) override;
  uint32_t GetInMarker(int64_t* position) override;
  uint32_t GetOutMarker(int64_t* position) override;
  uint32_t GetStreamStart(int64_t* position) override;
  uint32_t GetStreamEnd(int64_t* position) override;
  uint32_t GetBitrate(float* bitrate) override;
  uint32_t GetBitrateType(int* type) override;
  uint32_t GetResolution(int* horizontal, int* vertical) override;
  uint32_t GetAspectRatio(float* ratio) override;
  uint32_t GetBackupTime(FILETIME* time) override;
  // Writes 1 if the row's user id is that of the current user, otherwise 0.
  uint32_t IsOwnFile(int* own) override;
  uint32_t GetUser(CString* user) override;
  uint32_t GetCatAssignCount(int16_t* count) override;
  // On success the list carries a reference that the caller must release.
  uint32_t GetCategories(IRVDBCategoryList** list) override;
  uint32_t GetCount(int* count) override;
  uint32_t GetLocSonvex(int64_t* id) override;

 protected:
  // GetDirectoryType and GetMediaCreationTime go through these two virtual reads, so a derived
  // class that supplies another raw value keeps the conversion and the error handling.
  virtual uint32_t ReadDirectoryType(int* type);
  virtual uint32_t ReadMediaCreationValue(int64_t* value);

  // The typed read of one column (see IRVDBDataSet).
  template <typename T>
  uint32_t GetValue(const CRVDBCol& column, T& value);

 private:
  uint32_t GetText(const CRVDBCol& column, CString* text);
  uint32_t GetFileTime(const CRVDBCol& column, FILETIME* time);
  // The root must have a drive part. The path is left alone until file name and folder have both
  // been read.
  uint32_t ComposePath(const CString& root, RvOSAL::RvPath& path);

  // Holds a reference while set; null once detached, which is what getters test to choose their
  // source.
  CRead* read_;
  // fileId_ means something only when this is true. Without it, a detached row has nothing to read
  // by.
  bool hasFileId_ = false;
  int32_t fileId_ = 0;
};

}  // namespace rvdba
