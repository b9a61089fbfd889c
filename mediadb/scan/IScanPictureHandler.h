#pragma once
// What the media scan does with a picture it has read, beyond the database
// row: a thumbnail for the progress window and the examination of the
// photo's faces; and the check of a folder's thumbnail cache. Both belong to subsystems above the database (thumbnails,
// photo identification), which register their handler at start; without
// one the scan reads and writes the rows alone and shows no thumbnail.

class CFileInfo;

// A thumbnail made during the scan, counted: the engine's display slot
// holds one reference until the next file replaces it.
class IScanThumbnail {
 public:
  virtual void AddRef() = 0;
  virtual void Release() = 0;

 protected:
  virtual ~IScanThumbnail() = default;
};

class IScanPictureHandler {
 public:
  // Called on the engine's thread for every picture read; the result
  // carries one reference for the caller, null when none could be made.
  // The picture may be made afterwards on other threads: a result then
  // stands for a picture on its way, which may still fail.
  virtual IScanThumbnail* CreateThumbnail(CFileInfo* record, int edge) = 0;
  virtual void ExaminePicture(const char* path) = 0;
  // Before a folder the user asked for is walked: the folder's thumbnail
  // cache drops the entries of files that are gone, while the global cache
  // holds still.
  virtual void CheckFolderCache(const char* folder) = 0;

 protected:
  virtual ~IScanPictureHandler() = default;
};

// Set once at start, before the first scan; null removes it.
void SetScanPictureHandler(IScanPictureHandler* handler);
IScanPictureHandler* GetScanPictureHandler();
