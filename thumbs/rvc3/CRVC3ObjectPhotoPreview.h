#pragma once
// The photo preview of a picture in the RVC3 cache (kind 6), at the
// manager's preview quality and size.

#include "thumbs/rvc3/CRVC3BaseBitmapCacheObject.h"

class CRVC3ObjectPhotoPreview : public CRVC3BaseBitmapCacheObject {
 public:
  CRVC3ObjectPhotoPreview(const RvOSAL::RvPath& path, UINT driveType, DWORD serial);

  int Get(IBitmapAbstraction** out, IBitmapAllocator* allocator);
  int Set(IBitmapAbstraction* bitmap, uint64_t sourceSize, const FILETIME& time1, const FILETIME& time2);
};
