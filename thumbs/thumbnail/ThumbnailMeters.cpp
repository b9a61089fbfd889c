#include "thumbs/thumbnail/ThumbnailMeters.h"

#include <iterator>

#include "thumbs/rvc3/CSharedPerformanceMeter.h"

CSharedPerformanceMeter& GetThumbnailMeter(ThumbnailMeter meter) {
  // In the order of the enumeration: the steps of making a thumbnail keep
  // running totals, the drawing and the folder steps a window of 10 calls.
  static CSharedPerformanceMeter meters[] = {
      {"Extract from cache", 20, "Thumbnail", true},
      {"Old cache", 20, "Thumbnail", true},
      {"Extract from EXIF", 20, "Thumbnail", true},
      {"Extract from file", 20, "Thumbnail", true},
      {"Write to cache", 20, "Thumbnail", true},
      {"Stretch", 20, "Thumbnail", true},
      {"Thumb Total", 20, "Thumbnail", true},
      {"Draw", 10, "Thumbnail"},
      {"FolderTotal", 10, "Thumbnail"},
      {"FolderUser", 10, "Thumbnail"},
      {"FolderCache", 10, "Thumbnail"},
      {"FolderOldCache", 10, "Thumbnail"},
  };
  static_assert(std::size(meters) == static_cast<size_t>(ThumbnailMeter::FolderOldCache) + 1,
                "one meter for each step");
  return meters[static_cast<size_t>(meter)];
}
