/*
 * Binds the thumbnail and photo preview objects to their cache kinds and gives them quality and
 * size when they are constructed. The values come from CRVC3Manager, or are fixed ones when the
 * object has no path and no manager exists yet. Get and Set only add a time measurement around the
 * bitmap methods of the shared base class.
 */
#include "thumbs/rvc3/CRVC3File.h"
#include "thumbs/rvc3/CRVC3Manager.h"
#include "thumbs/rvc3/CRVC3ObjectPhotoPreview.h"
#include "thumbs/rvc3/CRVC3ObjectThumbnail.h"
#include "thumbs/rvc3/CSharedPerformanceMeter.h"
#include "thumbs/rvc3/RVC3Usage.h"

namespace {

struct BitmapSettings {
  int quality, x, y;
};

// Without a manager, thumbnails keep the smaller size of earlier versions.
// A bound object makes the manager when it binds.
BitmapSettings ThumbnailSettings(bool bound) {
  // An unbound object must not bring the manager, and with it the registry load, to life just for
  // its sizes. It gets 100 x 100 here, against the manager's initial 150 x 150.
  if (!bound && !CRVC3Manager::HasInstance()) return {75, 100, 100};
  BitmapSettings s{};
  CRVC3Manager::GetInstance()->GetThumbnailSize(s.x, s.y);
  s.quality = CRVC3Manager::GetInstance()->GetThumbnailQuality();
  return s;
}

BitmapSettings PreviewSettings(bool bound) {
  // The same numbers the manager starts with, so an unbound preview differs only once the user's
  // settings do.
  if (!bound && !CRVC3Manager::HasInstance()) return {80, 1024, 768};
  BitmapSettings s{};
  CRVC3Manager::GetInstance()->GetPreviewSize(s.x, s.y);
  s.quality = CRVC3Manager::GetInstance()->GetPreviewQuality();
  return s;
}

}  // namespace

// An empty path means unbound. The settings are fetched once for each argument and fixed at
// construction, so a manager whose values change later does not alter this object.
CRVC3ObjectThumbnail::CRVC3ObjectThumbnail(const RvOSAL::RvPath& path, UINT driveType, DWORD serial)
    : CRVC3BaseBitmapCacheObject(path, CRVC3File::kThumbnail, driveType, serial,
                                 ThumbnailSettings(!path.IsEmpty()).quality, ThumbnailSettings(!path.IsEmpty()).x,
                                 ThumbnailSettings(!path.IsEmpty()).y) {}

CRVC3ObjectPhotoPreview::CRVC3ObjectPhotoPreview(const RvOSAL::RvPath& path, UINT driveType, DWORD serial)
    : CRVC3BaseBitmapCacheObject(path, CRVC3File::kPhotoPreview, driveType, serial,
                                 PreviewSettings(!path.IsEmpty()).quality, PreviewSettings(!path.IsEmpty()).x,
                                 PreviewSettings(!path.IsEmpty()).y) {}

int CRVC3ObjectThumbnail::Get(IBitmapAbstraction** out, IBitmapAllocator* allocator) {
  // The scope object lives until the return value has been computed, so the whole of GetBitmap is
  // timed, failures included.
  CSharedPerformanceMeterScope timing(GetRVC3Meter(RVC3Meter::ThumbnailGet));
  return GetBitmap(out, allocator);
}

int CRVC3ObjectThumbnail::Set(IBitmapAbstraction* bitmap, uint64_t sourceSize, const FILETIME& time1,
                              const FILETIME& time2) {
  CSharedPerformanceMeterScope timing(GetRVC3Meter(RVC3Meter::ThumbnailSet));
  return SetBitmap(bitmap, sourceSize, time1, time2);
}

int CRVC3ObjectPhotoPreview::Get(IBitmapAbstraction** out, IBitmapAllocator* allocator) {
  CSharedPerformanceMeterScope timing(GetRVC3Meter(RVC3Meter::PhotoPreviewGet));
  return GetBitmap(out, allocator);
}

int CRVC3ObjectPhotoPreview::Set(IBitmapAbstraction* bitmap, uint64_t sourceSize, const FILETIME& time1,
                                 const FILETIME& time2) {
  CSharedPerformanceMeterScope timing(GetRVC3Meter(RVC3Meter::PhotoPreviewSet));
  return SetBitmap(bitmap, sourceSize, time1, time2);
}
