/*
 * Ties a selected path to a borrowed cache object and reads thumbnails only while both are usable.
 * SelectFile has to come first; it remembers the path even when the cache refuses it.
 */
#include "thumbs/thumbnail/CRvExtendedThumbnailInfoObject.h"

#include "files/cache/CFileRelatedCacheObject.h"

CRvExtendedThumbnailInfoObject::CRvExtendedThumbnailInfoObject(CFileRelatedCacheObject* cache) : m_cache(cache) {}

void CRvExtendedThumbnailInfoObject::Reset() {
  m_selectedPath.Empty();
  m_storedStamp = {};
  m_currentStamp = {};
}

BOOL CRvExtendedThumbnailInfoObject::SelectFile(const char* path, const DWORD* volumeSerial) {
  // Reset is virtual, so a subclass drops its own fields here too and no stamp of the previous
  // file survives.
  Reset();
  m_selectedPath = path ? path : "";
  return m_cache && m_cache->SelectFile(path, volumeSerial);
}

bool CRvExtendedThumbnailInfoObject::CanUseCache() const {
  return IsEnabled() && m_cache && !m_selectedPath.IsEmpty() && m_cache->IsOpen();
}

BOOL CRvExtendedThumbnailInfoObject::ReadThumbnail(BITMAPINFOHEADER** block, unsigned* size, BOOL anySize) {
  *block = nullptr;
  *size = 0;
  if (!CanUseCache()) return FALSE;
  return ReadThumbnail(m_cache, block, size, anySize);
}
