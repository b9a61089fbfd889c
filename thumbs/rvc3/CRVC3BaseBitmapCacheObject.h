#pragma once
// A bitmap kept as a JPEG stream behind a 4-byte header (header size 4,
// format version): thumbnails and photo previews. Version 2 bitmaps show
// mirrored photos (orientations 2, 4, 5, 7) as the camera saw them; the
// stream is the same, so that earlier programs read them too.

#include "thumbs/rvc3/CRVC3EntryFile.h"

class IBitmapAbstraction;
class IBitmapAllocator;

class CRVC3BaseBitmapCacheObject : public CRVC3EntryFile {
 public:
  CRVC3BaseBitmapCacheObject() = default;
  CRVC3BaseBitmapCacheObject(const RvOSAL::RvPath& path, int kind, UINT driveType, DWORD serial, int quality,
                             int sizeX, int sizeY);

  // 1 with a new bitmap made by `allocator` (or with none for an object of
  // 4 bytes or less), 7 for data that does not decode, 13 for an object
  // shorter than its header, else the cache's code.
  int GetBitmap(IBitmapAbstraction** out, IBitmapAllocator* allocator);
  // Stores the bitmap with the later of the two times; 2 when it cannot be
  // compressed.
  int SetBitmap(IBitmapAbstraction* bitmap, uint64_t sourceSize, const FILETIME& time1, const FILETIME& time2);

  // The format version of the object GetBitmap last read.
  int GetStoredVersion() const { return m_storedVersion; }
  // Marks the stored object as of the current version, its bitmap and
  // times as they are: for one found right as an earlier program stored it.
  int StampCurrentVersion();
  static constexpr int kMirroredPhotosShownVersion = 2;

  int GetQuality() const { return m_quality; }
  int GetSizeX() const { return m_sizeX; }
  int GetSizeY() const { return m_sizeY; }

 private:
  int m_version = kMirroredPhotosShownVersion;
  int m_storedVersion = 0;
  int m_sizeX = 0;
  int m_sizeY = 0;
  int m_quality = 75;
};
