/*
 * Moves the stamp between its field and a fixed-size byte form in the cache, under the object type
 * the caller names.
 */
#include "thumbs/thumbnail/CRvFileDateSizeInfoObject.h"

#include "files/cache/IFileRelatedCacheObject.h"

BOOL CRvFileDateSizeInfoObject::ReadStoredStamp(IFileRelatedCacheObjectData* data, LONG type) {
  // Cleared first, so that a failed read does not leave an earlier stamp behind.
  m_storedStamp = {};
  uint8_t bytes[TFileDateSizeStamp::Size] = {};
  if (!data || !data->ReadObject(type, bytes, sizeof(bytes), 0)) return FALSE;
  m_storedStamp = TFileDateSizeStamp::FromBytes(bytes);
  return TRUE;
}

BOOL CRvFileDateSizeInfoObject::WriteStoredStamp(IFileRelatedCacheObjectData* data, LONG type) {
  if (!data) return FALSE;
  const auto bytes = m_storedStamp.ToBytes();
  return data->WriteObject(type, bytes.data(), TFileDateSizeStamp::Size, 0, TFileDateSizeStamp::Size);
}
