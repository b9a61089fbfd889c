#pragma once
// The per-folder cache as the thumbnail code uses it: it only opens cache
// files that already hold records, so reading thumbnails never leaves a new
// cache file behind in a user's folder.

#include "files/cache/CFileRelatedCacheObject.h"

class CFileRelatedCacheObjectTesso : public CFileRelatedCacheObject {
 public:
  using CFileRelatedCacheObject::CFileRelatedCacheObject;

  // FALSE, with the cache closed, when the folder's cache file did not hold
  // more than its header when it was first looked at in this run.
  BOOL SelectFile(const char* path, const DWORD* volumeSerial = nullptr) override;
};
