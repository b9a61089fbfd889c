#pragma once
// The thumbnail of one file in its folder's cache, read through a cache
// object the caller holds (normally the process's shared one).

#include "platform/base/CString.h"
#include "thumbs/thumbnail/CRvFileDateSizeInfoObject.h"
#include "thumbs/thumbnail/CThumbnailCacheObjectBase.h"

class CFileRelatedCacheObject;

class CRvExtendedThumbnailInfoObject : public CThumbnailCacheObjectBase, public CRvFileDateSizeInfoObject {
 public:
  // `cache` is not owned.
  explicit CRvExtendedThumbnailInfoObject(CFileRelatedCacheObject* cache);

  // Forgets the last selection, then selects `path` in the cache.
  BOOL SelectFile(const char* path, const DWORD* volumeSerial);
  virtual void Reset();

  using CThumbnailCacheObjectBase::ReadThumbnail;
  BOOL ReadThumbnail(BITMAPINFOHEADER** block, unsigned* size, BOOL anySize);

 protected:
  // Enabled, with a cache whose file is open and a selection.
  bool CanUseCache() const;

  CFileRelatedCacheObject* m_cache;
  CString m_selectedPath;
  TFileDateSizeStamp m_currentStamp;
};

class CTessoExtendedThumbnailInfoObject final : public WithThumbnailMemory<CRvExtendedThumbnailInfoObject> {
 public:
  using WithThumbnailMemory<CRvExtendedThumbnailInfoObject>::WithThumbnailMemory;
};
