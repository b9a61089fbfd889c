#pragma once
// The thumbnail of a picture in the RVC3 cache (kind 1), at the manager's
// thumbnail quality and size.

#include "thumbs/rvc3/CRVC3BaseBitmapCacheObject.h"

class CRVC3ObjectThumbnail : public CRVC3BaseBitmapCacheObject {
 public:
  // Unbound, for a directory's enumeration.
  CRVC3ObjectThumbnail() = default;
  CRVC3ObjectThumbnail(const RvOSAL::RvPath& path, UINT driveType, DWORD serial);

  int Get(IBitmapAbstraction** out, IBitmapAllocator* allocator);
  int Set(IBitmapAbstraction* bitmap, uint64_t sourceSize, const FILETIME& time1, const FILETIME& time2);
};
